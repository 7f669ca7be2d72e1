// Camera::update driven through the key table and the fake layer's scripted cursor.
#include "camera/camera.h"

#include "platform/fake/fake_platform.h"

#include <cmath>
#include <gtest/gtest.h>
#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

namespace {

constexpr float Tolerance = 1e-5f;
// Sine and cosine of 45 degrees, used for the tilted start poses and for turns with a tangent of
// 1.
const float Half = std::sqrt(0.5f);

// Poses a case can begin from. StraightUp lies exactly on the pole, where forward no longer tells
// the heading and right and up have to carry it.
enum class Start { Initial, FortyFiveUp, FortyFiveDown, StraightUp };

// The expected camera state after the frame. The three directions are unit vectors at right angles
// to one another.
struct Pose {
    Vector3 position, forward, up, right;
};

// One row describes a single frame: start pose, held keys, cursor offset and frame rate, then the
// pose that must come out.
struct UpdateCase {
    const char* name;
    Start start;
    std::vector<int> keys;
    // 200 pixels make a tangent of 1, so 100 pixels turn the view by arctan 0.5, about 26.6
    // degrees. As y grows downwards, a negative cursorDy raises the view.
    int cursorDx, cursorDy; // displacement from the centre point, screen pixels (y down)
    // Sets the length of a step: 5 units per second, so 0.1 at 50 fps and 0.025 at 200 fps. With
    // Shift held it is 1 unit per second, or 0.02 at 50 fps.
    float frameRate;
    Pose expected;
    // Set where forward should be free of rounding, which also takes in the cases that leave it
    // untouched. expectNear alone would accept a view that stops just short of the pole.
    bool forwardExact; // the pole lock puts exact values
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name; without it a
// failure would show the raw bytes of the struct.
void PrintTo(const UpdateCase& c, std::ostream* out) {
    *out << c.name;
}

// Must stay above Cases, as must Half and NudgeAngle: objects in one source file are initialized
// in order of definition, and the table copies their values.
const Vector3 InitialPosition{0, 0, 1.5f};

// The forward vector at a given angle above the horizon, with the heading still along -z: 0 gives
// (0, 0, -1) and a quarter turn gives (0, 1, 0), up to rounding.
Vector3 elevated(float radians) {
    return {0, std::sin(radians), -std::cos(radians)};
}
// The up vector that belongs to elevated at the same angle, a quarter turn further on. At 0 it is
// (0, 1, 0), and as the view nears the zenith it leans back towards +z.
Vector3 upAt(float radians) {
    return {0, std::cos(radians), std::sin(radians)};
}

// Key turns are tangents too: 0.3 times 0.1 is 0.03, about 1.7 degrees. With mouse look the
// tangents are added before the arctangent, so Page Down with a 200 pixel pitch gives arctan 1.03,
// not the sum of two angles. Under Shift the step of 0.02 makes it 0.006.
const float NudgeAngle = std::atan(0.3f * 0.1f); // 0.3 * step at 50 fps

// clang-format off
const std::vector<UpdateCase> Cases = {
    {"StandingStill", Start::Initial, {}, 0, 0, 50,
     {InitialPosition, {0, 0, -1}, {0, 1, 0}, {1, 0, 0}}, true},
    {"UpAtFiftyFpsMovesTenth", Start::Initial, {vk::Up}, 0, 0, 50,
     {{0, 0, 1.4f}, {0, 0, -1}, {0, 1, 0}, {1, 0, 0}}, true},
    {"ShiftUpMovesFiftieth", Start::Initial, {vk::Shift, vk::Up}, 0, 0, 50,
     {{0, 0, 1.48f}, {0, 0, -1}, {0, 1, 0}, {1, 0, 0}}, true},
    {"UpAtTwoHundredFps", Start::Initial, {vk::Up}, 0, 0, 200,
     {{0, 0, 1.475f}, {0, 0, -1}, {0, 1, 0}, {1, 0, 0}}, true},
    {"UpAndDownCancel", Start::Initial, {vk::Up, vk::Down}, 0, 0, 50,
     {InitialPosition, {0, 0, -1}, {0, 1, 0}, {1, 0, 0}}, true},
    {"UpWithLeftButtonMovesOnce", Start::Initial, {vk::Up, vk::LeftButton}, 0, 0, 50,
     {{0, 0, 1.4f}, {0, 0, -1}, {0, 1, 0}, {1, 0, 0}}, true},
    {"LeftButtonAloneForward", Start::Initial, {vk::LeftButton}, 0, 0, 50,
     {{0, 0, 1.4f}, {0, 0, -1}, {0, 1, 0}, {1, 0, 0}}, true},
    {"RightButtonBack", Start::Initial, {vk::RightButton}, 0, 0, 50,
     {{0, 0, 1.6f}, {0, 0, -1}, {0, 1, 0}, {1, 0, 0}}, true},
    {"DownWithRightButtonMovesOnce", Start::Initial, {vk::Down, vk::RightButton}, 0, 0, 50,
     {{0, 0, 1.6f}, {0, 0, -1}, {0, 1, 0}, {1, 0, 0}}, true},
    {"HomeUp", Start::Initial, {vk::Home}, 0, 0, 50,
     {{0, 0.1f, 1.5f}, {0, 0, -1}, {0, 1, 0}, {1, 0, 0}}, true},
    {"EndDown", Start::Initial, {vk::End}, 0, 0, 50,
     {{0, -0.1f, 1.5f}, {0, 0, -1}, {0, 1, 0}, {1, 0, 0}}, true},
    {"InsertRight", Start::Initial, {vk::Insert}, 0, 0, 50,
     {{0.1f, 0, 1.5f}, {0, 0, -1}, {0, 1, 0}, {1, 0, 0}}, true},
    {"DeleteLeft", Start::Initial, {vk::Delete}, 0, 0, 50,
     {{-0.1f, 0, 1.5f}, {0, 0, -1}, {0, 1, 0}, {1, 0, 0}}, true},
    {"UpMovesAlongTurnedForward", Start::FortyFiveUp, {vk::Up}, 0, 0, 50,
     {{0, 0.1f * Half, 1.5f - 0.1f * Half}, {0, Half, -Half}, {0, Half, Half}, {1, 0, 0}}, false},
    {"CursorHundredRightTurnsByArctanHalf", Start::Initial, {}, 100, 0, 50,
     {InitialPosition, {std::sin(std::atan(0.5f)), 0, -std::cos(std::atan(0.5f))}, {0, 1, 0},
      {std::cos(std::atan(0.5f)), 0, std::sin(std::atan(0.5f))}}, false},
    {"YawOne", Start::Initial, {}, 200, 0, 50,
     {InitialPosition, {Half, 0, -Half}, {0, 1, 0}, {Half, 0, Half}}, false},
    {"YawMinusOne", Start::Initial, {}, -200, 0, 50,
     {InitialPosition, {-Half, 0, -Half}, {0, 1, 0}, {Half, 0, -Half}}, false},
    {"PitchOneFromCursorUp", Start::Initial, {}, 0, -200, 50,
     {InitialPosition, {0, Half, -Half}, {0, Half, Half}, {1, 0, 0}}, false},
    {"PoleLockFromFortyFiveUp", Start::FortyFiveUp, {}, 0, -300, 50,
     {InitialPosition, {0, 1, 0}, {0, 0, 1}, {1, 0, 0}}, true},
    {"HalfPitchFromFortyFiveUpReaches71Degrees", Start::FortyFiveUp, {}, 0, -100, 50,
     {InitialPosition, elevated(0.785398163f + std::atan(0.5f)), upAt(0.785398163f + std::atan(0.5f)),
      {1, 0, 0}}, false},
    {"PoleLockFromFortyFiveDown", Start::FortyFiveDown, {}, 0, 300, 50,
     {InitialPosition, {0, -1, 0}, {0, 0, -1}, {1, 0, 0}}, true},
    {"StraightUpStaysUpOnFurtherUpwardPitch", Start::StraightUp, {}, 0, -100, 50,
     {InitialPosition, {0, 1, 0}, {0, 0, 1}, {1, 0, 0}}, true},
    {"StraightUpThenPitchDownHalf", Start::StraightUp, {}, 0, 100, 50,
     {InitialPosition, {0, 1 / std::sqrt(1.25f), -0.5f / std::sqrt(1.25f)},
      {0, 0.5f / std::sqrt(1.25f), 1 / std::sqrt(1.25f)}, {1, 0, 0}}, false},
    {"YawWhileStraightUpTurnsRightAndUp", Start::StraightUp, {}, 200, 0, 50,
     {InitialPosition, {0, 1, 0}, {-Half, 0, Half}, {Half, 0, Half}}, true},
    {"PageDownRaisesTheView", Start::Initial, {vk::Next}, 0, 0, 50,
     {InitialPosition, elevated(NudgeAngle), upAt(NudgeAngle), {1, 0, 0}}, false},
    {"PageUpLowersTheView", Start::Initial, {vk::Prior}, 0, 0, 50,
     {InitialPosition, elevated(-NudgeAngle), upAt(-NudgeAngle), {1, 0, 0}}, false},
    {"PageDownWinsOverPageUp", Start::Initial, {vk::Next, vk::Prior}, 0, 0, 50,
     {InitialPosition, elevated(NudgeAngle), upAt(NudgeAngle), {1, 0, 0}}, false},
    {"RightArrowTurnsRight", Start::Initial, {vk::Right}, 0, 0, 50,
     {InitialPosition, {std::sin(NudgeAngle), 0, -std::cos(NudgeAngle)}, {0, 1, 0},
      {std::cos(NudgeAngle), 0, std::sin(NudgeAngle)}}, false},
    {"LeftArrowTurnsLeft", Start::Initial, {vk::Left}, 0, 0, 50,
     {InitialPosition, {-std::sin(NudgeAngle), 0, -std::cos(NudgeAngle)}, {0, 1, 0},
      {std::cos(NudgeAngle), 0, -std::sin(NudgeAngle)}}, false},
    {"RightArrowWinsOverLeft", Start::Initial, {vk::Right, vk::Left}, 0, 0, 50,
     {InitialPosition, {std::sin(NudgeAngle), 0, -std::cos(NudgeAngle)}, {0, 1, 0},
      {std::cos(NudgeAngle), 0, std::sin(NudgeAngle)}}, false},
    {"PageDownAddsToMouseLook", Start::Initial, {vk::Next}, 0, -200, 50,
     {InitialPosition, elevated(std::atan(1.03f)), upAt(std::atan(1.03f)), {1, 0, 0}}, false},
    {"ShiftSlowsKeyTurns", Start::Initial, {vk::Shift, vk::Right}, 0, 0, 50,
     {InitialPosition, {std::sin(std::atan(0.006f)), 0, -std::cos(std::atan(0.006f))}, {0, 1, 0},
      {std::cos(std::atan(0.006f)), 0, std::sin(std::atan(0.006f))}}, false},
};
// clang-format on

void placeAt(Camera& camera, Start start) {
    // The tilted poses set forward and up but leave right at (1, 0, 0). Tilting about that axis
    // does not change it, so the three vectors stay at right angles. Setting only one of the pair
    // would start a case from a skewed pose.
    switch (start) {
    case Start::Initial:
        break;
    case Start::FortyFiveUp:
        camera.forward = {0, Half, -Half};
        camera.up = {0, Half, Half};
        break;
    case Start::FortyFiveDown:
        // Looking down, up leans forwards, towards -z, where it leaned backwards in the pose
        // above.
        camera.forward = {0, -Half, -Half};
        camera.up = {0, Half, -Half};
        break;
    case Start::StraightUp:
        // The same pose that the pole lock produces, so these cases show how the camera leaves the
        // pole or turns on it.
        camera.forward = {0, 1, 0};
        camera.up = {0, 0, 1};
        break;
    }
}

void expectNear(const Vector3& actual, const Vector3& expected, const char* what) {
    SCOPED_TRACE(what);
    EXPECT_NEAR(actual.x, expected.x, Tolerance);
    EXPECT_NEAR(actual.y, expected.y, Tolerance);
    EXPECT_NEAR(actual.z, expected.z, Tolerance);
}

// Shared ground for the tests that drive a whole update. The usual order is to change settings,
// construct the camera, record the keys, call beginFrame, place the cursor and then update.
class CameraUpdate : public ::testing::Test {
  protected:
    // Clears the recorded calls and the scripted cursor and window values that an earlier test
    // left in the fake platform.
    void SetUp() override { platform::fake::reset(); }

    // Places the cursor relative to the centre point, using the same rounded-down halves as the
    // camera, so an offset of 0 means no movement at all. Call it after constructing the camera,
    // which moves the cursor to the centre itself, and before update, which reads it. It knows
    // nothing of windows: the windowed test sets screen coordinates directly.
    void cursorAt(int dx, int dy) {
        platform::fake::script.cursorX = settings.width / 2 + dx;
        platform::fake::script.cursorY = settings.height / 2 + dy;
    }

    Settings settings;
    KeyTable keyTable;
};

// Adds parameters through WithParamInterface because CameraUpdate already derives from Test;
// TestWithParam would bring in a second copy of that base.
class CameraUpdateCases : public CameraUpdate, public ::testing::WithParamInterface<UpdateCase> {};

// Plays one row through a full update. The table also settles conflicts between keys: Up and Down
// cancel, a mouse button with its matching arrow moves once, Page Down wins over Page Up and the
// right arrow over the left. Yaw on the pole leaves forward alone and turns right and up about the
// vertical.
TEST_P(CameraUpdateCases, OneFrame) {
    const UpdateCase& c = GetParam();
    Camera camera(settings);
    placeAt(camera, c.start);
    for (int key : c.keys) keyTable.keyDown(key);
    // Key-downs are taken over into the frame here, so they have to be recorded before this call.
    keyTable.beginFrame();
    cursorAt(c.cursorDx, c.cursorDy);

    camera.update(c.frameRate, keyTable);

    expectNear(camera.position, c.expected.position, "position");
    expectNear(camera.forward, c.expected.forward, "forward");
    expectNear(camera.up, c.expected.up, "up");
    expectNear(camera.right, c.expected.right, "right");
    // Checked without tolerance, because even a small tilt would let the horizon roll as turns add
    // up.
    EXPECT_EQ(camera.right.y, 0.0f) << "right stays horizontal";
    if (c.forwardExact) {
        EXPECT_EQ(camera.forward.x, c.expected.forward.x);
        EXPECT_EQ(camera.forward.y, c.expected.forward.y);
        EXPECT_EQ(camera.forward.z, c.expected.forward.z);
    }
    // Update reads the keys but must not use them up, or a held key would work for a single frame.
    for (int key : c.keys) EXPECT_TRUE(keyTable.held(key)) << "held keys stay held: " << key;
}

INSTANTIATE_TEST_SUITE_P(Table, CameraUpdateCases, ::testing::ValuesIn(Cases),
                         [](const ::testing::TestParamInfo<UpdateCase>& info) {
                             // The name becomes part of the test's name, so a row needs a unique
                             // one made of letters, digits or underscores.
                             return std::string(info.param.name);
                         });

TEST_F(CameraUpdate, CursorIsPutBackOnTheCentrePointEveryFrame) {
    // The odd sizes show the rounding down: 801 x 601 gives 400 300, and 1 x 1 gives 0 0.
    const int sizes[][2] = {{800, 600}, {801, 601}, {640, 480}, {1, 1}};
    for (const auto& size : sizes) {
        settings.width = size[0];
        settings.height = size[1];
        const std::string centre =
            "setCursorPos " + std::to_string(size[0] / 2) + " " + std::to_string(size[1] / 2);
        // Drops the calls of the size before, so the count at the end of the loop covers one
        // camera.
        platform::fake::reset();
        Camera camera(settings);
        for (int frame = 0; frame < 3; ++frame) {
            // Moves the cursor to another place in each frame, (7, -4), (2, -1) and (-3, 2), so
            // that putting it back is needed every time.
            cursorAt(7 - frame * 5, frame * 3 - 4);
            camera.update(60, keyTable);
            ASSERT_FALSE(platform::fake::calls.empty());
            EXPECT_EQ(platform::fake::calls.back(), centre);
        }
        // The construction and three updates make four, which also shows that update makes no
        // other recorded call.
        EXPECT_EQ(platform::fake::calls.size(), 4u) << "one placement at construction, one per frame";
    }
}

// The point the cursor is put on and the point offsets are measured from must be the same whole
// pixel. Measured from 400.5 at a width of 801, a cursor resting on 400 would turn the view by
// half a pixel per frame, and five frames would make that drift plain.
TEST_F(CameraUpdate, CursorLeftAtCentreGivesNoTurnWhateverTheSettingsSize) {
    const int sizes[][2] = {{801, 601}, {3, 5}, {1920, 1080}};
    for (const auto& size : sizes) {
        settings.width = size[0];
        settings.height = size[1];
        Camera camera(settings); // leaves the fake cursor on the centre point
        for (int frame = 0; frame < 5; ++frame) camera.update(50, keyTable);
        EXPECT_EQ(camera.forward.x, 0.0f);
        EXPECT_EQ(camera.forward.y, 0.0f);
        EXPECT_EQ(camera.forward.z, -1.0f);
        EXPECT_EQ(camera.up.y, 1.0f);
    }
}

TEST_F(CameraUpdate, MouseDisplacementIsReadAgainEachFrameFromTheCentre) {
    Camera camera(settings);
    cursorAt(100, 0);
    camera.update(50, keyTable);
    // Without the return to the centre this call would read the 100 pixels again and turn the view
    // further than arctan 0.5.
    camera.update(50, keyTable); // the cursor was put back: no further turn
    expectNear(camera.forward, {std::sin(std::atan(0.5f)), 0, -std::cos(std::atan(0.5f))}, "forward");
}

// A framed 640 x 480 window of the fake layer whose client area stands at (left, top).
platform::WindowHandle windowAt(int left, int top) {
    platform::fake::script.clientLeft = left;
    platform::fake::script.clientTop = top;
    return platform::createWindow("OpenGL", "Corvelle", platform::WindowStyle::Framed, 0, 0, 640, 480,
                                  platform::PixelFormat{16, 16, true, true});
}

// Searches backwards for the latest cursor placement, since window handling may put other calls on
// the record. rfind with position 0 tests for a prefix. If the cursor was not placed at all, the
// result is empty and the comparison in the test fails.
std::string lastCursorPlacement() {
    for (auto it = platform::fake::calls.rbegin(); it != platform::fake::calls.rend(); ++it)
        if (it->rfind("setCursorPos", 0) == 0) return *it;
    return "";
}

// Follows one window through being moved, resized and destroyed. The camera has to measure mouse
// movement from where it last put the cursor, and then place it on the centre as it is now.
TEST_F(CameraUpdate, InAWindowTheCursorIsHeldAtTheClientAreasCentreWhereverItStands) {
    settings.fullscreen = false;
    settings.width = 640;
    settings.height = 480;
    platform::WindowHandle window = windowAt(300, 200);
    Camera camera(settings, window);
    // Half of the 640 x 480 client area added to its corner: 300 + 320 and 200 + 240.
    EXPECT_EQ(lastCursorPlacement(), "setCursorPos 620 440");

    platform::fake::script.cursorX = 720; // 100 right of the centre
    platform::fake::script.cursorY = 440;
    camera.update(50, keyTable);
    expectNear(camera.forward, {std::sin(std::atan(0.5f)), 0, -std::cos(std::atan(0.5f))},
               "turned by the mouse");
    EXPECT_EQ(lastCursorPlacement(), "setCursorPos 620 440");

    // Moved and resized between frames: the cursor, still where the camera put it, is no mouse
    // movement; it goes to the new centre.
    const Vector3 before = camera.forward;
    // The cursor still stands at 620 440 while the new centre is 510 850. Measured from the new
    // centre, that would be an offset of 110 and -410 and would swing the view although nobody
    // touched the mouse.
    platform::fake::script.clientLeft = 10;
    platform::fake::script.clientTop = 700;
    platform::fake::script.clientWidth = 1001;
    platform::fake::script.clientHeight = 301;
    camera.update(50, keyTable);
    expectNear(camera.forward, before, "no turn from the move");
    // 10 + 1001 / 2 and 700 + 301 / 2, with both halves rounded down to 500 and 150.
    EXPECT_EQ(lastCursorPlacement(), "setCursorPos 510 850");
    // A second frame shows that the new centre has also become the point for measuring; a stale
    // one would turn the view now.
    camera.update(50, keyTable);
    expectNear(camera.forward, before, "still no turn");
    EXPECT_EQ(lastCursorPlacement(), "setCursorPos 510 850");

    // Once the window is gone, the Settings screen point.
    platform::destroyWindow(window);
    camera.update(50, keyTable);
    // Half of the Settings size, 640 x 480, with no window corner added.
    EXPECT_EQ(lastCursorPlacement(), "setCursorPos 320 240");
}

// Passes a window on purpose: in full screen it must have no influence. Going by its client area,
// the centre after the change would be 370 240 instead of 400 300.
TEST_F(CameraUpdate, InFullScreenTheCursorIsHeldAtTheSettingsScreenPoint) {
    settings.fullscreen = true;
    settings.width = 800;
    settings.height = 600;
    Camera camera(settings, windowAt(0, 0));
    EXPECT_EQ(lastCursorPlacement(), "setCursorPos 400 300");
    platform::fake::script.clientLeft = 50; // not asked in full screen
    camera.update(50, keyTable);
    EXPECT_EQ(lastCursorPlacement(), "setCursorPos 400 300");
}

// Tells a fresh key-down of R from R merely being held. Up stays held throughout, so the position
// shows in each frame whether a reset came first.
TEST_F(CameraUpdate, RResetsOncePerKeyDown) {
    Camera camera(settings);
    camera.position = {3, 4, 5};
    cursorAt(200, -200);
    // Turns the view away before the reset. It also brings the cursor back to the centre, so the
    // later frames contain no mouse turn.
    camera.update(50, keyTable);
    keyTable.keyDown('R');
    keyTable.keyDown(vk::Up);
    keyTable.beginFrame();

    camera.update(50, keyTable); // reset, then this frame's move from the initial pose
    EXPECT_TRUE(keyTable.held('R')) << "the camera lets R be";
    // The reset comes before the move: 1.5 - 0.1 = 1.4. In the other order the position would be
    // 1.5.
    expectNear(camera.position, {0, 0, 1.4f}, "after the reset frame");
    expectNear(camera.forward, {0, 0, -1}, "forward after reset");

    // Starts a frame with no new key event: R is still held, but its key-down belongs to the frame
    // before.
    keyTable.beginFrame();
    camera.update(50, keyTable); // R still held, but no new key-down: no second reset
    expectNear(camera.position, {0, 0, 1.3f}, "next frame moves on");

    // Comes without a keyUp in between, as a keyboard sends it while a key is held down.
    keyTable.keyDown('R'); // auto-repeat key-down
    keyTable.beginFrame();
    camera.update(50, keyTable);
    // Without the second reset this would be 1.2, one more step from 1.3.
    expectNear(camera.position, {0, 0, 1.4f}, "reset again on the next key-down");
}

// Moves and turns the camera for two frames, then resets it and compares without tolerance. A
// reset that undid the turns would leave rounding errors; the initial values must be put back.
TEST_F(CameraUpdate, ResetRestoresTheInitialLookAtArguments) {
    Camera camera(settings);
    cursorAt(-37, 55);
    keyTable.keyDown(vk::Home);
    keyTable.beginFrame();
    camera.update(30, keyTable);
    // Home has to be up by the reset frame, because update still applies movement after a reset
    // and would lift the eye off its starting point.
    keyTable.keyUp(vk::Home);
    keyTable.beginFrame(); // Home, down since the frame before, moves once more
    camera.update(30, keyTable);
    keyTable.keyDown('R');
    keyTable.beginFrame();
    camera.update(30, keyTable);
    const LookAtArguments a = camera.lookAtArguments();
    // Rows are eye, centre and up, the same values that the pose of a new camera gives.
    const double expected[3][3] = {{0, 0, 1.5}, {0, 0, 0.5}, {0, 1, 0}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(a.eye[i], expected[0][i]);
        EXPECT_EQ(a.centre[i], expected[1][i]);
        EXPECT_EQ(a.up[i], expected[2][i]);
    }
}

} // namespace
