// The Scene with a real GL context: its first viewport, resize, the two projection modes, the
// blur texture and the GL state it sets up, loaded from small data files made here.
#include "effect/scene.h"

#include "tests/scene_gl_fixture.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace {

using Matrix = std::array<float, 16>;

// Zero-filled first: a query that GL rejects writes nothing, so the caller then compares a zero
// matrix instead of stale memory. The argument must name a matrix state, which fills all sixteen
// floats.
Matrix readMatrix(GLenum which) {
    Matrix m{};
    glGetFloatv(which, m.data());
    return m;
}

// Column-major, as GL stores them.
Matrix ortho(double width, double height) {
    // The matrix of glOrtho(0, width, 0, height, -1, 1): x from 0 to width maps to -1 to 1, and y
    // likewise. For 800 x 600 the scales are 2/800 = 0.0025 and 2/600 = 0.00333, with the shifts
    // of -1 in elements 12 and 13.
    return {static_cast<float>(2.0 / width),
            0,
            0,
            0,
            0,
            static_cast<float>(2.0 / height),
            0,
            0,
            0,
            0,
            -1,
            0,
            -1,
            -1,
            0,
            1};
}

// The matrix gluPerspective gives for a 45-degree vertical field of view; the aspect affects the x
// scale alone. Here f is 1/tan(22.5 degrees) = 2.4142, so 640/480 gives an x scale of 1.8107, and
// the two depth terms are about -1.002 and -0.2002.
Matrix perspective(double aspect) {
    const double nearPlane = 0.1f;
    const double farPlane = 100.0;
    const double f = 1.0 / std::tan(45.0 / 2.0 * M_PI / 180.0);
    return {static_cast<float>(f / aspect),
            0,
            0,
            0,
            0,
            static_cast<float>(f),
            0,
            0,
            0,
            0,
            static_cast<float>((farPlane + nearPlane) / (nearPlane - farPlane)),
            -1,
            0,
            0,
            static_cast<float>(2.0 * farPlane * nearPlane / (nearPlane - farPlane)),
            0};
}

const Matrix Identity = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

// The tolerance grows with the expected value: 1e-6 for 0, 2e-6 for -1. A failure prints the
// element index, column times four plus row, so 12 is the x shift.
void expectMatrix(const Matrix& actual, const Matrix& expected) {
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(actual[i], expected[i], 1e-6f * (1 + std::fabs(expected[i]))) << i;
}

std::array<GLint, 4> viewport() {
    std::array<GLint, 4> v{};
    glGetIntegerv(GL_VIEWPORT, v.data());
    return v;
}

// The window asks for 640 x 480 while the settings say 800 x 600, so a viewport taken from the
// settings, or a 2D space taken from the window, shows up as a wrong number. A Scene made in a
// test body is destroyed before these members, while the context is still there for its GL
// clean-up.
class SceneGl : public ::testing::Test {
  protected:
    // A fatal failure here keeps the test body from running, so the tests can count on the context
    // and both data files. The files must be written before a Scene is constructed, as it loads
    // them then.
    void SetUp() override {
        ASSERT_TRUE(folder.ok());
        ASSERT_TRUE(window.ok());
        ASSERT_TRUE(folder.write("data/font.bmp", smallFontBitmap()));
        ASSERT_TRUE(folder.write("data/6kriz.dxf", oneFaceModel()));
    }

    WorkingFolder folder;
    RenderWindow window{640, 480};
    SceneInputs inputs{800, 600};
};

// The opener hands the Scene the window's client size (or the Settings size in full screen); the
// 2D space stays the Settings size whatever the first viewport.
TEST_F(SceneGl, FirstViewportIsTheSizeItIsGiven) {
    // 320 x 200 matches neither the window nor the settings, so a Scene that asked the window for
    // its size would fail the second round.
    const int sizes[][2] = {{640, 480}, {320, 200}};
    for (const auto& size : sizes) {
        SCOPED_TRACE(size[0]);
        Scene s(inputs.settings, inputs.keyTable, inputs.effectState, size[0], size[1]);
        ASSERT_TRUE(s.complete());
        EXPECT_EQ(s.layout().clientWidth, size[0]);
        EXPECT_EQ(s.layout().clientHeight, size[1]);
        EXPECT_EQ(viewport(), (std::array<GLint, 4>{0, 0, size[0], size[1]}));
        expectMatrix(readMatrix(GL_PROJECTION_MATRIX), ortho(800, 600));
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    }
}

TEST_F(SceneGl, StartsWithItsFieldValuesAndGlState) {
    auto s = inputs.makeScene(window);
    ASSERT_TRUE(s->complete());
    const FrameRates rates = s->frameRates();
    EXPECT_EQ(rates.frameRate, 200.0f);
    EXPECT_EQ(rates.shownFrameRate, 0.0f);
    EXPECT_EQ(rates.accumulatedTime, 0.0f);
    EXPECT_EQ(rates.frameCount, 0.0f);
    EXPECT_TRUE(s->lightingOn());
    EXPECT_FALSE(s->wireFrameOn());

    EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    EXPECT_TRUE(glIsEnabled(GL_LIGHT0));
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING)); // switched per frame
    GLint value = 0;
    // GL_LEQUAL and GL_NICEST differ from GL's initial GL_LESS and GL_DONT_CARE, so these checks
    // show that the set-up ran. GL_SMOOTH and GL_MODELVIEW are also what a new context starts
    // with.
    glGetIntegerv(GL_DEPTH_FUNC, &value);
    EXPECT_EQ(value, GL_LEQUAL);
    glGetIntegerv(GL_SHADE_MODEL, &value);
    EXPECT_EQ(value, GL_SMOOTH);
    glGetIntegerv(GL_PERSPECTIVE_CORRECTION_HINT, &value);
    EXPECT_EQ(value, GL_NICEST);
    glGetIntegerv(GL_MATRIX_MODE, &value);
    EXPECT_EQ(value, GL_MODELVIEW);

    GLfloat v[4] = {};
    glGetFloatv(GL_LIGHT_MODEL_AMBIENT, v);
    EXPECT_EQ(v[0], 0.2f);
    EXPECT_EQ(v[3], 1.0f);
    glGetLightfv(GL_LIGHT0, GL_DIFFUSE, v);
    EXPECT_EQ(v[0], 1.0f);
    EXPECT_EQ(v[3], 1.0f);
    // GL returns the position in eye coordinates, already transformed by the modelview matrix
    // current when it was set. The w of 0 makes this a directional light, shining from +z.
    glGetLightfv(GL_LIGHT0, GL_POSITION, v);
    EXPECT_EQ(v[0], 0.0f);
    EXPECT_EQ(v[1], 0.0f);
    EXPECT_EQ(v[2], 1.0f);
    EXPECT_EQ(v[3], 0.0f);
    glGetFloatv(GL_CURRENT_COLOR, v);
    EXPECT_EQ(v[0], 1.0f);
    EXPECT_EQ(v[2], 1.0f);
    glGetFloatv(GL_COLOR_CLEAR_VALUE, v);
    EXPECT_EQ(v[0], 0.0f);
    EXPECT_EQ(v[3], 0.0f);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(SceneGl, BlurTextureIsOneBlackPixelWithLinearClampedSampling) {
    auto s = inputs.makeScene(window);
    ASSERT_NE(s->blurTextureName(), 0u);
    EXPECT_TRUE(glIsTexture(s->blurTextureName()));
    glBindTexture(GL_TEXTURE_2D, s->blurTextureName());
    GLint value = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &value);
    EXPECT_EQ(value, 1);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_HEIGHT, &value);
    EXPECT_EQ(value, 1);
    glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_INTERNAL_FORMAT, &value);
    EXPECT_EQ(value, GL_RGB8);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, &value);
    EXPECT_EQ(value, GL_LINEAR);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, &value);
    EXPECT_EQ(value, GL_LINEAR);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, &value);
    EXPECT_EQ(value, GL_CLAMP);
    glGetTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, &value);
    EXPECT_EQ(value, GL_CLAMP);
    // Preset to a value other than black, so that a read which wrote nothing would leave 9 and
    // fail the check below.
    unsigned char texel[3] = {9, 9, 9};
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, 0, GL_RGB, GL_UNSIGNED_BYTE, texel);
    EXPECT_EQ(texel[0] | texel[1] | texel[2], 0);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// The name is copied out because the Scene is gone when it is checked again. The fixture's window
// keeps the context current, so glIsTexture can still answer.
TEST_F(SceneGl, DestructionDeletesTheBlurTexture) {
    GLuint name = 0;
    {
        auto s = inputs.makeScene(window);
        name = s->blurTextureName();
        ASSERT_TRUE(glIsTexture(name));
    }
    EXPECT_FALSE(glIsTexture(name));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(SceneGl, ResizeKeepsTheSettingsOrthoAndAZeroHeight) {
    auto s = inputs.makeScene(window);
    struct Case {
        int width, height;
        std::array<GLint, 4> viewport;
    };
    // A height of 0 is kept in the layout but raised to 1 for the viewport; 1 x 1 is the smallest
    // size that passes through unchanged. The 2D space stays 800 x 600 in all three cases.
    const Case cases[] = {{1024, 768, {0, 0, 1024, 768}}, {300, 0, {0, 0, 300, 1}}, {1, 1, {0, 0, 1, 1}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.height);
        s->resize(c.width, c.height);
        EXPECT_EQ(s->layout().clientWidth, c.width);
        EXPECT_EQ(s->layout().clientHeight, c.height); // zero included
        EXPECT_EQ(viewport(), c.viewport);
        expectMatrix(readMatrix(GL_PROJECTION_MATRIX), ortho(800, 600));
        expectMatrix(readMatrix(GL_MODELVIEW_MATRIX), Identity);
        GLint mode = 0;
        glGetIntegerv(GL_MATRIX_MODE, &mode);
        EXPECT_EQ(mode, GL_MODELVIEW);
    }
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(SceneGl, PerspectiveModeUsesTheWindowAspect) {
    auto s = inputs.makeScene(window);
    // Spoil the state first: with the depth test off and the modelview shifted, the checks below
    // pass only if perspectiveMode sets both itself.
    glDisable(GL_DEPTH_TEST);
    glMatrixMode(GL_MODELVIEW);
    glTranslatef(1, 2, 3);
    s->perspectiveMode();
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));
    expectMatrix(readMatrix(GL_PROJECTION_MATRIX), perspective(640.0 / 480.0));
    expectMatrix(readMatrix(GL_MODELVIEW_MATRIX), Identity);
    EXPECT_EQ(viewport(), (std::array<GLint, 4>{0, 0, 640, 480})); // untouched

    // A resize puts the 2D projection back, so perspectiveMode must be called again to use the new
    // aspect: 500/250 = 2 halves the x scale to 1.2071.
    s->resize(500, 250);
    s->perspectiveMode();
    expectMatrix(readMatrix(GL_PROJECTION_MATRIX), perspective(2.0));

    s->resize(500, 0); // a zero-height client: the aspect of a one-pixel-high one
    s->perspectiveMode();
    expectMatrix(readMatrix(GL_PROJECTION_MATRIX), perspective(500.0));
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

// A switch that is off means overlayMode must leave GL's lighting as it finds it, so lightingAfter
// is the opposite of lighting in each case, whatever wireFrame says.
TEST_F(SceneGl, OverlayModeUndoesOnlyWhatTheFlagsSwitchedOn) {
    auto s = inputs.makeScene(window);
    struct Case {
        bool lighting, wireFrame;
        bool lightingAfter;
    };
    // Lighting is switched on here by hand so that leaving it alone shows. The wire frame is drawn
    // as lines, so the polygon mode is never changed and stays GL_FILL.
    const Case cases[] = {
        {false, false, true}, {true, false, false}, {false, true, true}, {true, true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.lighting << c.wireFrame);
        // Needed in every round, because the previous overlayMode call turned the depth test off
        // and may have turned lighting off.
        glEnable(GL_LIGHTING);
        glEnable(GL_DEPTH_TEST);
        s->setSwitchesForTest(c.lighting, c.wireFrame);
        s->overlayMode();
        EXPECT_EQ(glIsEnabled(GL_LIGHTING) == GL_TRUE, c.lightingAfter);
        // GL returns two polygon modes, front and back, so the array needs room for both.
        GLint modes[2] = {};
        glGetIntegerv(GL_POLYGON_MODE, modes);
        EXPECT_EQ(modes[0], GL_FILL);
        EXPECT_EQ(modes[1], GL_FILL);
        EXPECT_FALSE(glIsEnabled(GL_DEPTH_TEST));
        expectMatrix(readMatrix(GL_PROJECTION_MATRIX), ortho(800, 600));
        expectMatrix(readMatrix(GL_MODELVIEW_MATRIX), Identity);
    }
    glDisable(GL_LIGHTING);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(SceneGl, UnreadableModelSkipsTheGlSetUp) {
    // A missing model file is refused silently (no message box), which keeps this test headless.
    ASSERT_EQ(std::remove("data/6kriz.dxf"), 0);
    glDisable(GL_LIGHT0);
    auto s = inputs.makeScene(window);
    EXPECT_FALSE(s->complete());
    EXPECT_FALSE(glIsEnabled(GL_LIGHT0));
    EXPECT_EQ(s->layout().clientWidth, 0);
    // The blur texture exists even when loading failed, so an incomplete Scene still has a GL
    // object to release.
    EXPECT_NE(s->blurTextureName(), 0u);
}

} // namespace
