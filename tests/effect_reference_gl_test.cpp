// Whole frames of the effect in each of its modes, compared pixel for pixel with pictures
// recorded from the program's immediate-mode drawing (a GL_QUADS primitive of per-quad colours for
// the layers, a begin/end pair per face with its normal, gluLookAt, gluPerspective,
// gluBuild2DMipmaps, the polygon mode for the wire frame, GL_AMBIENT_AND_DIFFUSE): the program's
// own arrays, matrices and mipmaps must put every pixel where those did. The state is fixed so
// that nothing but the drawing decides a pixel: no spin, the camera in its start pose, the status
// rows printed with fixed values instead of the measured ones. The pictures are llvmpipe's: another
// rasterizer rounds differently, so on any other driver the comparison is skipped.
//
// A picture that differs is left as <name>.actual.png in the test's working folder. After a
// deliberate change of the drawing or the data, CORVELLE_RECORD_EFFECT_REFERENCE=1 writes the
// pictures anew into tests/fixtures/effect_frames/ (depth16/ for a 16-bit depth buffer: keep only
// those that differ from the 32-bit ones).
#include "effect/effect_state.h"
#include "effect/scene.h"
#include "tests/frame_gl_support.h"
#include "tests/scene_gl_fixture.h"
#include "tests/support/fixed_frames.h"
#include "tests/support/png_file.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

// Small pictures; the text space is still 800 x 600, scaled to the window.
constexpr int W = 320;
constexpr int H = 240;

const std::string DataDir = std::string(CORVELLE_SOURCE_DIR) + "/data";
const std::string FixtureDir = std::string(CORVELLE_SOURCE_DIR) + "/tests/fixtures/effect_frames/";

// One face on the layer of the 100 x 60 wood texture, 0.3 wide, from just in front of the camera
// to 30 units away below the eye: near its end the texture is magnified, far off it shrinks
// through every mipmap level.
const char* const WoodRoadModel = "  0\nSECTION\n  2\nENTITIES\n  0\n3DFACE\n  8\nwood_bmp\n"
                                  " 10\n-0.15\n 20\n-0.4\n 30\n1.2\n 11\n0.15\n 21\n-0.4\n 31\n1.2\n"
                                  " 12\n0.15\n 22\n-0.4\n 32\n-30.0\n 13\n-0.15\n 23\n-0.4\n 33\n-30.0\n"
                                  "  0\nENDSEC\n  0\nEOF\n";

enum class Data { Shipped, WoodRoad };

struct Picture {
    const char* name;
    Data data;
    std::int32_t blurMode;
    const char* taps;           // one-shot keys pressed and let go before the first frame
    const char* held;           // keys held through every frame
    const char* heldFromSecond; // keys held from the second frame on
    int frames;                 // the last one is compared
    int layers;                 // -1: the start-up count
};

const Picture Pictures[] = {
    {"radial", Data::Shipped, Radial, "", "", "", 2, -1},
    {"vertical", Data::Shipped, Vertical, "", "", "", 2, -1},
    {"horizontal", Data::Shipped, Horizontal, "", "", "", 2, -1},
    {"wire_frame", Data::Shipped, Radial, "P", "", "", 2, -1},
    {"lighting_off", Data::Shipped, Radial, "L", "", "", 2, -1},
    {"blue_copy", Data::Shipped, Radial, "", "B", "", 2, -1},
    {"texture_view", Data::Shipped, Radial, "", "T", "", 2, -1},
    // The second frame sets the count (with the old one drawn), the third lays 1302 layers of
    // the first frame's copy.
    {"fill_rate", Data::Shipped, Radial, "", "", "F", 3, -1},
    // The base pass alone, unlit: the texture at half intensity.
    {"wood_road", Data::WoodRoad, Radial, "L", "", "", 2, 0},
    {"wood_road_wire_frame", Data::WoodRoad, Vertical, "P", "", "", 2, -1},
};

// Where edges of the model meet, the depth test decides by the depth buffer's precision: the
// pictures are those of the 32-bit buffer of the X server's visuals, and those that differ with
// the 16 bits that Wine's desktop gives the Windows build (recorded from its immediate-mode build)
// are kept beside them. Empty for any other precision.
std::string referencePath(const char* name) {
    GLint depthBits = 0;
    glGetIntegerv(GL_DEPTH_BITS, &depthBits);
    const std::string main = FixtureDir + name + ".png";
    if (depthBits == 32) return main;
    if (depthBits != 16) return "";
    const std::string own = FixtureDir + "depth16/" + name + ".png";
    if (std::getenv("CORVELLE_RECORD_EFFECT_REFERENCE")) return own;
    return std::filesystem::exists(own) ? own : main;
}

bool onLlvmpipe() {
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return renderer && std::strstr(renderer, "llvmpipe");
}

std::vector<unsigned char> fileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class EffectReference : public ::testing::TestWithParam<Picture> {
  protected:
    Image frame(Scene& scene, KeyTable& keys) {
        EXPECT_TRUE(drawFixedFrame(scene, keys, inputs.settings))
            << "the pointer kept moving: every frame turned the view";
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
        return readBackBuffer(W, H);
    }

    RenderWindow window{W, H};
    // Where a differing picture is left: the test's own working folder, not the temporary one.
    const std::string startFolder = std::filesystem::current_path().string() + "/";
    WorkingFolder folder;
    SceneInputs inputs{W, H};
};

void hold(KeyTable& keys, const char* list) {
    for (const char* key = list; *key; ++key) keys.keyDown(*key);
}

TEST_P(EffectReference, MatchesTheImmediateModeDrawingPixelForPixel) {
    const Picture& picture = GetParam();
    ASSERT_TRUE(window.ok());
    if (!onLlvmpipe()) GTEST_SKIP() << "the reference pictures are llvmpipe's";
    const std::string reference = referencePath(picture.name);
    if (reference.empty()) GTEST_SKIP() << "no reference pictures for a depth buffer of this precision";
    ASSERT_TRUE(folder.ok());
    if (picture.data == Data::Shipped) {
        ASSERT_TRUE(folder.linkData(DataDir.c_str()));
    } else {
        ASSERT_TRUE(folder.write("data/font.bmp", fileBytes(DataDir + "/font.bmp")));
        ASSERT_TRUE(folder.write("data/wood.bmp", fileBytes(DataDir + "/wood.bmp")));
        ASSERT_TRUE(folder.write("data/6kriz.dxf", std::string(WoodRoadModel)));
    }
    // A missing file would end in a message box that nobody answers here.
    ASSERT_TRUE(sceneDataPresent());

    EffectState& effect = inputs.effectState;
    effect.speedY = 0.0f;
    effect.angleX = 30.0f;
    effect.angleY = 40.0f;
    effect.angleZ = 10.0f;
    if (picture.data == Data::WoodRoad) effect.angleX = effect.angleY = effect.angleZ = 0.0f;
    effect.blurMode = picture.blurMode;
    if (picture.layers >= 0) effect.layerCount = picture.layers;
    std::unique_ptr<Scene> scene = inputs.makeScene(window, FixedTextDrawers);
    ASSERT_TRUE(scene && scene->complete());

    KeyTable& keys = inputs.keyTable;
    for (const char* key = picture.taps; *key; ++key) {
        keys.keyDown(*key);
        keys.keyUp(*key);
    }
    hold(keys, picture.held);
    Image shown;
    for (int i = 0; i < picture.frames; ++i) {
        if (i == 1) hold(keys, picture.heldFromSecond);
        shown = frame(*scene, keys);
    }
    ASSERT_GT(litPixels(shown, H), W * H / 50) << "nothing to compare: the frame is black";

    if (std::getenv("CORVELLE_RECORD_EFFECT_REFERENCE")) {
        ASSERT_TRUE(writePng(reference, W, H, shown.rgb)) << reference;
        GTEST_SKIP() << "recorded " << reference;
    }
    int width = 0, height = 0;
    std::vector<unsigned char> expected;
    ASSERT_TRUE(readPng(reference, width, height, expected)) << reference;
    ASSERT_EQ(width, W);
    ASSERT_EQ(height, H);
    int differing = 0;
    std::string first;
    for (std::size_t i = 0; i < shown.rgb.size(); i += 3) {
        if (std::memcmp(&shown.rgb[i], &expected[i], 3) == 0) continue;
        if (differing++ == 0) {
            const std::size_t pixel = i / 3;
            first = "first at (" + std::to_string(pixel % W) + ", " + std::to_string(pixel / W) +
                    "): " + std::to_string(shown.rgb[i]) + " " + std::to_string(shown.rgb[i + 1]) + " " +
                    std::to_string(shown.rgb[i + 2]) + " instead of " + std::to_string(expected[i]) + " " +
                    std::to_string(expected[i + 1]) + " " + std::to_string(expected[i + 2]);
        }
    }
    if (differing > 0) writePng(startFolder + picture.name + ".actual.png", W, H, shown.rgb);
    EXPECT_EQ(differing, 0) << differing << " pixels differ, " << first << "; left as " << picture.name
                            << ".actual.png";
}

INSTANTIATE_TEST_SUITE_P(Pictures, EffectReference, ::testing::ValuesIn(Pictures),
                         [](const ::testing::TestParamInfo<Picture>& info) { return info.param.name; });

} // namespace
