// The view the camera loads into the current matrix, read back from a real GL context.
#include "camera/camera.h"

#include "tests/support/gl_test_context.h"

#include <GL/gl.h>
#include <cmath>
#include <gtest/gtest.h>
#include <string>

namespace {

// Column-major 4x4, as glGetFloatv returns it.
struct Matrix {
    GLfloat m[16];
    // Elements run down each column first, so the x translation, row 0 and column 3, is read from
    // m[12].
    float at(int row, int column) const { return m[column * 4 + row]; }
};

// Asks for the modelview matrix by name, so the answer doesn't depend on the current matrix mode;
// it does need a current GL context.
Matrix modelview() {
    Matrix result{};
    glGetFloatv(GL_MODELVIEW_MATRIX, result.m);
    return result;
}

// A view matrix has the camera's right, up and backward axes as rows and moves the eye to the
// origin.
void expectViewOf(const Camera& camera, const Matrix& view) {
    // In eye space the camera looks along negative z, so the third row is the forward axis
    // negated.
    const Vector3 rows[3] = {
        camera.right, camera.up, {-camera.forward.x, -camera.forward.y, -camera.forward.z}};
    const Vector3& eye = camera.position;
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE("row " + std::to_string(row));
        const Vector3& axis = rows[row];
        EXPECT_NEAR(view.at(row, 0), axis.x, 1e-5f);
        EXPECT_NEAR(view.at(row, 1), axis.y, 1e-5f);
        EXPECT_NEAR(view.at(row, 2), axis.z, 1e-5f);
        // The last column is minus the eye's distance along each axis, which is what sends the eye
        // to the origin. With an eye of (0, 0, 1.5) and a backward axis of (0, 0, 1), row 2 ends
        // in -1.5.
        EXPECT_NEAR(view.at(row, 3), -(axis.x * eye.x + axis.y * eye.y + axis.z * eye.z), 1e-5f);
    }
    EXPECT_EQ(view.at(3, 0), 0.0f);
    EXPECT_EQ(view.at(3, 1), 0.0f);
    EXPECT_EQ(view.at(3, 2), 0.0f);
    EXPECT_EQ(view.at(3, 3), 1.0f);
}

class CameraLookAt : public ::testing::Test {
  protected:
    // One context serves the whole suite, so matrix state carries over from one test to the next
    // and SetUp has to put it into a known state each time.
    static void SetUpTestSuite() { context = new GlTestContext(32, 32); }
    static void TearDownTestSuite() {
        delete context;
        context = nullptr;
    }
    void SetUp() override {
        // A fatal failure here keeps the test body from running without a usable context.
        ASSERT_TRUE(context && context->ok());
        glMatrixMode(GL_MODELVIEW);
        // Something that a view built on top of it, rather than in place of it, would keep.
        glLoadIdentity();
        glTranslatef(3, -4, 5);
        glRotatef(30, 1, 2, 3);
    }
    static GlTestContext* context;
    Settings settings;
    KeyTable keyTable;
};
GlTestContext* CameraLookAt::context = nullptr;

TEST_F(CameraLookAt, InitialPoseMovesTheWorldBackByOneAndAHalf) {
    Camera camera(settings);
    camera.lookAt();
    const Matrix view = modelview();
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column) {
            // With the initial axes the view is the identity except for row 2, column 3, which
            // holds -1.5.
            const float expected = row == 2 && column == 3 ? -1.5f : (row == column ? 1.0f : 0.0f);
            EXPECT_NEAR(view.at(row, column), expected, 1e-6f) << row << "," << column;
        }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(CameraLookAt, TurnedAndMovedPoses) {
    const float turns[][2] = {{1, 0}, {0, 1}, {0.5f, -0.3f}, {-2, 3}};
    for (const auto& turn : turns) {
        SCOPED_TRACE(std::to_string(turn[0]) + " " + std::to_string(turn[1]));
        Camera camera(settings);
        camera.rotate(turn[0], turn[1]);
        camera.move(0.25f, -0.5f, 2);
        // The matrix still holds the previous turn's view here, so it is replaced by a translation
        // that lookAt must in turn discard.
        glLoadIdentity();
        glTranslatef(3, -4, 5);
        camera.lookAt();
        expectViewOf(camera, modelview());
    }
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(CameraLookAt, UpdateEndsByLoadingTheView) {
    keyTable.keyDown(vk::Up);
    keyTable.beginFrame();
    Camera camera(settings);
    camera.update(50, keyTable);
    // The pose has already moved forward by this frame's key, so the match shows that the view was
    // loaded after the move and not before it.
    expectViewOf(camera, modelview());
    GLint mode = 0;
    glGetIntegerv(GL_MATRIX_MODE, &mode);
    EXPECT_EQ(mode, GL_MODELVIEW);
}

} // namespace
