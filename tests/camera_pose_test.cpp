// The camera's pose maths called directly: construction, normalize, move, the arguments of the
// view, and rotate at and around the poles.
#include "camera/camera.h"

#include "platform/fake/fake_platform.h"

#include <cmath>
#include <gtest/gtest.h>

namespace {

// Allowance for results that pass through roots and divisions in float. Values the camera should
// store unrounded are compared with expectExactly instead.
constexpr float Tolerance = 1e-5f;
// The square root of one half, about 0.7071, not 0.5: the sine and cosine of 45 degrees, and so
// the components of a unit vector halfway between two axes.
const float Half = std::sqrt(0.5f);

void expectNear(const Vector3& actual, float x, float y, float z, const char* what) {
    SCOPED_TRACE(what);
    EXPECT_NEAR(actual.x, x, Tolerance);
    EXPECT_NEAR(actual.y, y, Tolerance);
    EXPECT_NEAR(actual.z, z, Tolerance);
}

// Compares without tolerance, though 0 and -0 still count as equal.
void expectExactly(const Vector3& actual, float x, float y, float z, const char* what) {
    SCOPED_TRACE(what);
    EXPECT_EQ(actual.x, x);
    EXPECT_EQ(actual.y, y);
    EXPECT_EQ(actual.z, z);
}

class CameraPose : public ::testing::Test {
  protected:
    // The fake platform's record is shared between tests, and constructing a Camera adds to it, so
    // counting calls needs a fresh start.
    void SetUp() override { platform::fake::reset(); }

    Settings settings;
};

// Odd sizes show that the centre is rounded down: 1025 / 2 gives 512 and 767 / 2 gives 383.
TEST_F(CameraPose, ConstructionSetsInitialPoseAndCentresCursorOnSettingsPoint) {
    settings.width = 1025;
    settings.height = 767;
    Camera camera(settings);
    expectExactly(camera.position, 0, 0, 1.5f, "position");
    expectExactly(camera.forward, 0, 0, -1, "forward");
    expectExactly(camera.up, 0, 1, 0, "up");
    expectExactly(camera.right, 1, 0, 0, "right");
    ASSERT_EQ(platform::fake::calls.size(), 1u);
    EXPECT_EQ(platform::fake::calls[0], "setCursorPos 512 383");
}

TEST_F(CameraPose, LookAtArgumentsOfInitialPose) {
    Camera camera(settings);
    const LookAtArguments a = camera.lookAtArguments();
    EXPECT_EQ(a.eye[0], 0.0);
    EXPECT_EQ(a.eye[1], 0.0);
    EXPECT_EQ(a.eye[2], 1.5);
    EXPECT_EQ(a.centre[0], 0.0);
    EXPECT_EQ(a.centre[1], 0.0);
    // The centre is a point, not a direction: eye z 1.5 plus forward z -1 gives 0.5.
    EXPECT_EQ(a.centre[2], 0.5);
    EXPECT_EQ(a.up[0], 0.0);
    EXPECT_EQ(a.up[1], 1.0);
    EXPECT_EQ(a.up[2], 0.0);
}

// The sum must be made in float and widened afterwards; adding in double would give slightly
// different numbers. The forward used here has a squared length of 0.29, which also shows that it
// goes in as it stands, without being normalized.
TEST_F(CameraPose, LookAtArgumentsAreCentreOfEyePlusForwardInSinglePrecision) {
    Camera camera(settings);
    camera.position = {0.1f, -2.5f, 7.25f};
    camera.forward = {0.3f, 0.4f, -0.2f};
    camera.up = {-0.6f, 0.8f, 0};
    const LookAtArguments a = camera.lookAtArguments();
    EXPECT_EQ(a.eye[0], double(0.1f));
    EXPECT_EQ(a.centre[0], double(0.1f + 0.3f));
    EXPECT_EQ(a.centre[1], double(-2.5f + 0.4f));
    EXPECT_EQ(a.centre[2], double(7.25f - 0.2f));
    EXPECT_EQ(a.up[0], double(-0.6f));
    EXPECT_EQ(a.up[1], double(0.8f));
}

TEST_F(CameraPose, NormalizeScalesToUnitLengthAndKeepsZeroVectorZero) {
    // The length is 5, so the result is 3/5 and -4/5.
    Vector3 v{3, 0, -4};
    Camera::normalize(v);
    expectNear(v, 0.6f, 0, -0.8f, "3 0 -4");
    // Its square, 1e-40, lies below the smallest normal float of about 1.2e-38, so a length worked
    // out carelessly could lose its digits or become zero.
    Vector3 tiny{0, 1e-20f, 0};
    Camera::normalize(tiny);
    expectNear(tiny, 0, 1, 0, "tiny");
    // Dividing by a length of zero would fill the vector with NaN, which would then spread through
    // the pose.
    Vector3 zero{0, 0, 0};
    Camera::normalize(zero);
    expectExactly(zero, 0, 0, 0, "zero");
    EXPECT_FALSE(std::isnan(zero.x));
}

// The axes are swapped so that a move along world axes fails. The arguments go right, up, forward:
// 2 along right adds to z, 3 along up to y, and 5 along forward to x.
TEST_F(CameraPose, MoveGoesAlongTheCameraAxes) {
    Camera camera(settings);
    camera.right = {0, 0, 1};
    camera.up = {0, 1, 0};
    camera.forward = {1, 0, 0};
    camera.move(2, 3, 5);
    expectNear(camera.position, 5, 3, 1.5f + 2, "position");
}

TEST_F(CameraPose, RotateByNothingLeavesPoseUnchanged) {
    Camera camera(settings);
    camera.rotate(0, 0);
    expectExactly(camera.forward, 0, 0, -1, "forward");
    expectExactly(camera.up, 0, 1, 0, "up");
    expectExactly(camera.right, 1, 0, 0, "right");
}

// The argument is a tangent, not an angle: forward plus 1 times right is (1, 0, -1), and scaled to
// unit length that is 45 degrees to the right.
TEST_F(CameraPose, YawOfOneTurnsRightByAQuarterOfPi) {
    Camera camera(settings);
    camera.rotate(1, 0);
    expectNear(camera.forward, Half, 0, -Half, "forward");
    expectNear(camera.right, Half, 0, Half, "right");
    expectNear(camera.up, 0, 1, 0, "up");
}

// Pitch works the same way with up: forward plus up is (0, 1, -1). Right is the axis of the turn
// and must come through without rounding.
TEST_F(CameraPose, PitchOfOneTurnsUpByAQuarterOfPi) {
    Camera camera(settings);
    camera.rotate(0, 1);
    expectNear(camera.forward, 0, Half, -Half, "forward");
    expectNear(camera.up, 0, Half, Half, "up");
    expectExactly(camera.right, 1, 0, 0, "right");
}

// 45 degrees plus arctan 1.5, about 56, would reach 101 and tip the view over. The camera stops at
// 90 instead, with forward set to the exact axis and up lying level.
TEST_F(CameraPose, PitchPastStraightUpOrDownLocksExactlyOnThePole) {
    Camera camera(settings);
    camera.rotate(0, 1);
    camera.rotate(0, 1.5f);
    expectExactly(camera.forward, 0, 1, 0, "forward up");
    expectNear(camera.up, 0, 0, 1, "up at the top");

    camera.reset();
    camera.rotate(0, -1);
    camera.rotate(0, -1.5f);
    expectExactly(camera.forward, 0, -1, 0, "forward down");
    expectNear(camera.up, 0, 0, -1, "up at the bottom");
}

TEST_F(CameraPose, PitchAwayFromThePoleIsNotLocked) {
    // From 45 degrees up a long downward pitch passes the horizontal and stays below it.
    Camera camera(settings);
    camera.rotate(0, 1);
    camera.rotate(0, -3);
    const float elevation = std::asin(camera.forward.y);
    // 45 degrees minus arctan 3, about 71.6, leaves -26.6. A large pitch alone must not trigger
    // the lock.
    EXPECT_NEAR(elevation, std::atan(1.0f) - std::atan(3.0f), Tolerance);
}

// Checks the pose after every turn, as errors could build up: right exactly level, forward at
// right angles to up, and up not pointing below the horizon.
TEST_F(CameraPose, RightStaysHorizontalThroughMixedTurns) {
    Camera camera(settings);
    const float turns[][2] = {{0.3f, 0.7f}, {-1.2f, 0.4f}, {2.0f, -2.5f}, {0.1f, 5.0f}, {-0.8f, -0.2f}};
    for (const auto& turn : turns) {
        camera.rotate(turn[0], turn[1]);
        EXPECT_EQ(camera.right.y, 0.0f);
        EXPECT_NEAR(camera.forward.x * camera.up.x + camera.forward.y * camera.up.y +
                        camera.forward.z * camera.up.z,
                    0, Tolerance);
        EXPECT_GE(camera.up.y, -Tolerance) << "the view never tips over";
    }
}

} // namespace
