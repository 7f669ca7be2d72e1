// Whole frames with a real GL context and the shipped data: what each drawing control does to
// the back buffer and to the blur texture, and a clean GL error state after every frame.
#include "camera/camera.h"
#include "effect/effect_state.h"
#include "effect/scene.h"
#include "tests/frame_gl_support.h"
#include "tests/scene_gl_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <memory>
#include <system_error>

namespace {

// The default Settings size: other GL programs running beside this one on the same display put
// the pointer at their own camera centre, which is then this one's too, so the view holds still.
constexpr int W = 800;
constexpr int H = 600;

class FrameGl : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(window.ok());
        ASSERT_TRUE(folder.ok());
        ASSERT_TRUE(folder.linkData(CORVELLE_DATA_DIR));
        ASSERT_TRUE(sceneDataPresent()) << "the shipped data/ is incomplete";
        effectState.speedY = 0.0f; // a still model: frames differ only by their keys
        s = inputs.makeScene(window);
        ASSERT_TRUE(s && s->complete());
    }
    void TearDown() override { s.reset(); }

    // Every frame starts from the camera's initial pose with the pointer at its centre, so that
    // frames differ only by their keys; it has the key-downs since the frame before, as the main
    // loop hands them over.
    Image frame() {
        s->resetCameraForTest();
        platform::setCursorPos(W / 2, H / 2);
        keyTable.beginFrame();
        s->drawFrame();
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        return readBackBuffer(W, H);
    }

    RenderWindow window{W, H};
    WorkingFolder folder;
    SceneInputs inputs{W, H};
    Settings& settings = inputs.settings;
    KeyTable& keyTable = inputs.keyTable;
    EffectState& effectState = inputs.effectState;
    std::unique_ptr<Scene> s;
};

TEST_F(FrameGl, KHidesTheBasePass) {
    effectState.layerCount = 0;
    const Image shown = frame();
    ASSERT_GT(litPixels(shown, rowsBelowText(shown)), W * H / 50) << "the model should be in view";
    keyTable.keyDown('K');
    const Image hidden = frame();
    EXPECT_EQ(litPixels(hidden, rowsBelowText(hidden)), 0);
    EXPECT_TRUE(keyTable.held('K'));
}

TEST_F(FrameGl, BlurLayersOverlayTheCopyInEveryMode) {
    keyTable.keyDown('K');
    for (std::int32_t mode : {Radial, Vertical, Horizontal}) {
        SCOPED_TRACE(mode);
        effectState.blurMode = mode;
        const Image image = frame();
        EXPECT_GT(litPixels(image, rowsBelowText(image)), W * H / 50);
    }
}

TEST_F(FrameGl, FillRateSkipsBothPassesAndTheCopy) {
    effectState.layerCount = 0;
    frame();
    const Image before = readTexture(s->blurTextureName());
    ASSERT_EQ(before.width, 128);
    ASSERT_GT(litPixels(before, before.height), 0);

    keyTable.keyDown('F');
    keyTable.keyDown('5'); // a new size too, which only a copy could apply
    const Image first = frame();
    EXPECT_EQ(litPixels(first, rowsBelowText(first)), 0) << "no pass, and the old layer count 0";
    EXPECT_EQ(effectState.layerCount, 100000000 / (W * H));
    EXPECT_EQ(effectState.textureSize, 32);
    const Image kept = readTexture(s->blurTextureName());
    EXPECT_EQ(kept.width, 128);
    EXPECT_EQ(kept.rgb, before.rgb);
    EXPECT_GE(effectState.copyTime, 0.0f);

    // The next frame lays the computed count of layers of the old texture.
    const Image layered = frame();
    EXPECT_GT(litPixels(layered, rowsBelowText(layered)), W * H / 50);
    EXPECT_EQ(readTexture(s->blurTextureName()).rgb, before.rgb);
}

TEST_F(FrameGl, TextureViewShowsTheTextureOverTheScreen) {
    effectState.layerCount = 0;
    keyTable.keyDown('K');
    keyTable.keyDown('T');
    const Image shown = frame();
    const Image texture = readTexture(s->blurTextureName());
    const ChannelSums screen = channelSums(shown, rowsBelowText(shown));
    const ChannelSums copied = channelSums(texture, rowsBelowText(texture));
    const double screenMean = (screen.red + screen.green + screen.blue) / (W * rowsBelowText(shown));
    const double textureMean =
        (copied.red + copied.green + copied.blue) / (texture.width * rowsBelowText(texture));
    ASSERT_GT(textureMean, 1.0);
    EXPECT_NEAR(screenMean, textureMean, 0.15 * textureMean);

    keyTable.keyUp('T');
    frame(); // still held: T was down since the frame before
    const Image plain = frame();
    EXPECT_EQ(litPixels(plain, rowsBelowText(plain)), 0);
}

TEST_F(FrameGl, BMakesTheCopyPassBlue) {
    keyTable.keyDown('B');
    frame();
    const Image blue = readTexture(s->blurTextureName());
    const ChannelSums b = channelSums(blue, blue.height);
    EXPECT_GT(b.blue, 0.0);
    EXPECT_EQ(b.red, 0.0);
    EXPECT_EQ(b.green, 0.0);
    EXPECT_TRUE(keyTable.held('B'));

    keyTable.keyUp('B');
    frame(); // still held: B was down since the frame before
    frame();
    const Image white = readTexture(s->blurTextureName());
    EXPECT_GT(channelSums(white, white.height).red, 0.0);
}

TEST_F(FrameGl, PDrawsLines) {
    effectState.layerCount = 0;
    const Image filled = frame();
    keyTable.keyDown('P');
    const Image lines = frame();
    EXPECT_TRUE(s->wireFrameOn());
    const int filledCount = litPixels(filled, rowsBelowText(filled));
    const int lineCount = litPixels(lines, rowsBelowText(lines));
    EXPECT_GT(lineCount, 0);
    EXPECT_LT(lineCount, filledCount);
    GLint modes[2] = {};
    glGetIntegerv(GL_POLYGON_MODE, modes);
    EXPECT_EQ(modes[0], GL_FILL); // the overlay and the text are always filled
    frame();                      // P still held, no new key-down
    EXPECT_TRUE(s->wireFrameOn());
}

TEST_F(FrameGl, LSwitchesLighting) {
    effectState.layerCount = 0;
    frame(); // the first copy pass uses GL's default material; settle on the frame's own
    const Image lit = frame();
    keyTable.keyDown('L');
    const Image unlit = frame();
    EXPECT_FALSE(s->lightingOn());
    EXPECT_FALSE(glIsEnabled(GL_LIGHTING));
    EXPECT_GT(difference(lit, unlit), 1000);

    keyTable.keyDown(vk::Control);
    keyTable.keyDown('L');
    const std::int32_t english = settings.english;
    const Image stillUnlit = frame();
    EXPECT_FALSE(s->lightingOn()) << "Ctrl+L switches only the language";
    EXPECT_NE(settings.english, english);
    EXPECT_EQ(litPixels(stillUnlit, rowsBelowText(stillUnlit)), litPixels(unlit, rowsBelowText(unlit)));
}

TEST_F(FrameGl, DigitsChangeTheCopiedSquare) {
    struct Case {
        int key;
        int side;
    };
    const Case cases[] = {{'3', 8}, {'0', 1}, {'9', 512}, {'7', 128}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.side);
        keyTable.clear();
        keyTable.keyDown(c.key);
        frame();
        const Image texture = readTexture(s->blurTextureName());
        EXPECT_EQ(texture.width, c.side);
        EXPECT_EQ(texture.height, c.side);
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    }
}

TEST_F(FrameGl, SWritesOneFilePerFrameAfterAKeyDownAndStopsWithW) {
    effectState.speedX = 12.0f;
    keyTable.keyDown('W');
    keyTable.keyDown('S');
    frame();
    EXPECT_EQ(effectState.speedX, 0.0f);
    std::error_code error;
    EXPECT_EQ(std::filesystem::file_size("screen00.raw", error), static_cast<std::uintmax_t>(W * H * 3));
    EXPECT_FALSE(error) << "no screen00.raw";
    const auto exists = [](const char* name) {
        std::error_code ignored;
        return std::filesystem::exists(name, ignored);
    };

    // Held on: no file in a frame without a key-down of S, one in a frame after the keyboard's
    // auto-repeat, one for two key-downs before one frame; the x axis stays stopped throughout.
    const float angle = effectState.angleX;
    frame();
    EXPECT_FALSE(exists("screen01.raw")) << "S held, no key-down";
    keyTable.keyDown('S');
    keyTable.keyDown('W');
    frame();
    EXPECT_TRUE(exists("screen01.raw")) << "auto-repeat of S";
    keyTable.keyDown('S');
    keyTable.keyDown('S');
    frame();
    EXPECT_TRUE(exists("screen02.raw"));
    EXPECT_FALSE(exists("screen03.raw")) << "two key-downs in one frame are one file";
    EXPECT_EQ(effectState.speedX, 0.0f);
    EXPECT_EQ(effectState.angleX, angle);

    // A new press, let go again before the frame: one more file.
    keyTable.keyUp('S');
    keyTable.keyDown('S');
    keyTable.keyUp('S');
    frame();
    EXPECT_TRUE(exists("screen03.raw")) << "a tap between two frames";
    frame();
    EXPECT_FALSE(exists("screen04.raw"));
}

TEST_F(FrameGl, AnInfiniteFrameRateLeavesEverythingFinite) {
    effectState.speedX = 40.0f;
    effectState.speedY = -25.0f;
    for (int key : {int('W'), int('D'), int('M'), vk::Up, vk::Right, vk::Prior}) keyTable.keyDown(key);
    s->setFrameRateForTest(std::numeric_limits<float>::infinity()); // a frame clock reading of 0 s
    frame();
    frame();
    const FrameRates rates = s->frameRates();
    for (float value :
         {effectState.angleX, effectState.angleY, effectState.angleZ, effectState.speedX, effectState.speedY,
          effectState.speedZ, effectState.maxShift, rates.shownFrameRate, rates.accumulatedTime})
        EXPECT_TRUE(std::isfinite(value));
    const Camera& camera = *s->flyCamera();
    for (const Vector3& v : {camera.position, camera.forward, camera.up, camera.right})
        EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z));
}

TEST_F(FrameGl, RResetsTheAnglesToOneFrameOfRotation) {
    effectState.speedY = 45.0f;
    effectState.angleX = 77.0f;
    keyTable.keyDown('R');
    const float rate = s->frameRates().frameRate; // 200 until the first frame has been measured
    frame();
    EXPECT_EQ(effectState.angleX, 0.0f);
    EXPECT_FLOAT_EQ(effectState.angleY, 45.0f / rate);
    effectState.angleX = 77.0f;
    frame(); // R still held, no new key-down
    EXPECT_EQ(effectState.angleX, 77.0f);
}

} // namespace
