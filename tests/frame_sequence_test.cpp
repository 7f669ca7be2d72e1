// The frame's hand-overs, with recorders in the Scene's drawers in place of the blur layers and the
// text display: which layer routine runs with which arguments and in what GL state, and when the
// text comes.
#include "effect/effect_state.h"
#include "effect/frame_drawers.h"
#include "effect/scene.h"
#include "state/controls.h"
#include "tests/scene_gl_fixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace {

// One run of a blur layer routine: the arguments it got, and the GL state asked for during the
// call. The state has to be taken there, because by the end of the frame it has changed again:
// depth testing, for one, is back on.
struct LayerCall {
    std::string routine;
    int layers;
    float maxShift;
    float totalAlpha;
    int width, height;
    GLint boundTexture;
    bool depthTest;
    bool lighting;
};

// What one text drawing was given, with the Scene's clock and the GL state read inside the call
// for the same reason as in LayerCall.
struct TextCall {
    float frameRate;
    float sinceReset; // seconds on the frame clock when the text is drawn
    bool depthTest;
    bool blending;
    TextValues values;
    bool sceneBuffer; // the buffer is the Scene's own
};

std::vector<LayerCall> layerCalls;
std::vector<TextCall> textCalls;
// One entry from either kind of recorder, in call order. The two lists above cannot tell which of
// a layer call and a text call came first; this one can.
std::vector<std::string> order;
// The recorders are plain functions with no link to the fixture, so they reach its Scene through
// this pointer. It owns nothing and is good only from the end of SetUp until the Scene is
// released.
const Scene* watched = nullptr;

// Shared body of the three recorders below. The drawers' signature has no room for a name, so each
// mode needs its own function to put one in.
void recordLayers(const char* routine, int layers, float maxShift, float totalAlpha, int width, int height) {
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    layerCalls.push_back({routine, layers, maxShift, totalAlpha, width, height, bound,
                          glIsEnabled(GL_DEPTH_TEST) == GL_TRUE, glIsEnabled(GL_LIGHTING) == GL_TRUE});
    order.push_back("layers");
}

void recordRadial(int layers, float maxShift, float totalAlpha, int width, int height) {
    recordLayers("radial", layers, maxShift, totalAlpha, width, height);
}
void recordVertical(int layers, float maxShift, float totalAlpha, int width, int height) {
    recordLayers("vertical", layers, maxShift, totalAlpha, width, height);
}
void recordHorizontal(int layers, float maxShift, float totalAlpha, int width, int height) {
    recordLayers("horizontal", layers, maxShift, totalAlpha, width, height);
}

// Whether the `size` bytes at `buffer` lie in the watched Scene's own storage.
bool insideTheWatchedScene(const char* buffer, std::size_t size) {
    // Compared as integers, since C++ leaves the order of pointers into unrelated objects
    // unspecified. A buffer that ends exactly at the Scene's end still counts as inside.
    const auto at = reinterpret_cast<std::uintptr_t>(buffer);
    const auto scene = reinterpret_cast<std::uintptr_t>(watched);
    return at >= scene && at + size <= scene + sizeof(Scene);
}

// Stands in for the text display without writing to the buffer: only its place and size are
// checked. The clock is read here because the test wants its value at the moment of the call.
void recordText(BitmapFont&, const TextValues& values, char* buffer, std::size_t size) {
    textCalls.push_back({watched->frameRates().frameRate, watched->sinceFrameMeasured(),
                         glIsEnabled(GL_DEPTH_TEST) == GL_TRUE, glIsEnabled(GL_BLEND) == GL_TRUE, values,
                         insideTheWatchedScene(buffer, size) && size == Scene::TextBufferSize});
    order.push_back("text");
}

// Filled by position. The three layer recorders have one signature, so swapping two would compile
// and show only in the tests that compare routine names.
const FrameDrawers recorders = {{recordRadial, recordVertical, recordHorizontal}, recordText};

// Width and height differ so that a call with the two swapped fails.
constexpr int W = 200;
constexpr int H = 100;

class FrameSequence : public ::testing::Test {
  protected:
    // The font and the model are written before the Scene is made, and a test runs only with a
    // complete Scene. The recorders' lists are global, so what an earlier test left is cleared
    // here.
    void SetUp() override {
        ASSERT_TRUE(window.ok());
        ASSERT_TRUE(folder.ok());
        ASSERT_TRUE(folder.write("data/font.bmp", smallFontBitmap()));
        ASSERT_TRUE(folder.write("data/6kriz.dxf", oneFaceModel()));
        layerCalls.clear();
        textCalls.clear();
        order.clear();
        s = inputs.makeScene(window, recorders);
        ASSERT_TRUE(s && s->complete());
        watched = s.get();
    }
    // Releases the Scene while the window, the folder and the inputs still exist. It is also the
    // last member, so destruction alone would keep that order.
    void TearDown() override { s.reset(); }

    // One turn of the main loop. beginFrame comes first so that key messages a test sent before
    // this call are in the view that drawFrame reads.
    void frame() {
        keyTable.beginFrame();
        s->drawFrame();
        EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
    }

    RenderWindow window{W, H};
    WorkingFolder folder;
    SceneInputs inputs{W, H};
    // Short names for parts of inputs, not copies: a test that changes them changes what the Scene
    // was given. They must be declared after inputs, as members are initialized in order.
    KeyTable& keyTable = inputs.keyTable;
    EffectState& effectState = inputs.effectState;
    std::unique_ptr<Scene> s;
};

TEST_F(FrameSequence, EachModeCallsItsOwnLayerRoutineInTheOverlayState) {
    struct Case {
        std::int32_t mode;
        const char* routine;
    };
    const Case cases[] = {{Radial, "radial"}, {Vertical, "vertical"}, {Horizontal, "horizontal"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.routine);
        // All modes run on one Scene, so the earlier call is dropped to keep the count below at
        // one.
        layerCalls.clear();
        effectState.blurMode = c.mode;
        effectState.layerCount = 7;
        effectState.maxShift = -0.25f;
        frame();
        ASSERT_EQ(layerCalls.size(), 1u);
        const LayerCall& call = layerCalls[0];
        EXPECT_EQ(call.routine, c.routine);
        EXPECT_EQ(call.layers, 7);
        EXPECT_EQ(call.maxShift, -0.25f);
        EXPECT_EQ(call.totalAlpha, 1.5f);
        EXPECT_EQ(call.width, W) << "the Settings size";
        EXPECT_EQ(call.height, H);
        EXPECT_EQ(call.boundTexture, static_cast<GLint>(s->blurTextureName()));
        EXPECT_FALSE(call.depthTest);
        EXPECT_FALSE(call.lighting);
    }
}

// An unknown mode skips only the layers; the text is still drawn once.
TEST_F(FrameSequence, AModeOutsideTheThreeDrawsNoLayers) {
    effectState.blurMode = 3;
    frame();
    EXPECT_TRUE(layerCalls.empty());
    EXPECT_EQ(textCalls.size(), 1u);
}

TEST_F(FrameSequence, LayerKeysActAfterTheLayersAreDrawn) {
    struct Case {
        const char* name;
        int key;
        int drawn;
        int after;
    };
    // A frame draws with the old count and the key changes it for the next. With 200 x 100 pixels,
    // F gives 100000000 / 20000 = 5000 layers after a frame that drew 10.
    const Case cases[] = {{"fill rate", 'F', 10, 100000000 / (W * H)},
                          {"keypad plus", vk::Add, 10, 11},
                          {"keypad minus", vk::Subtract, 10, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        effectState.layerCount = 10;
        layerCalls.clear();
        // Lets go of the key of the case before, which would otherwise still be down and act
        // again.
        keyTable.clear();
        keyTable.keyDown(c.key);
        frame();
        ASSERT_EQ(layerCalls.size(), 1u);
        EXPECT_EQ(layerCalls[0].layers, c.drawn);
        EXPECT_EQ(effectState.layerCount, c.after);
    }
}

// The first frame still draws the starting mode, as the switch follows the layers. The third
// staying vertical shows that a held key switches once, not in each frame.
TEST_F(FrameSequence, SpaceSwitchesTheModeForTheNextFrame) {
    keyTable.keyDown(vk::Space);
    frame();
    frame(); // Space still held, no new key-down
    frame();
    ASSERT_EQ(layerCalls.size(), 3u);
    EXPECT_EQ(layerCalls[0].routine, "radial");
    EXPECT_EQ(layerCalls[1].routine, "vertical");
    EXPECT_EQ(layerCalls[2].routine, "vertical");
}

TEST_F(FrameSequence, TextComesAfterTheLayersWithTheFrameJustMeasured) {
    frame();
    frame();
    EXPECT_EQ(order, (std::vector<std::string>{"layers", "text", "layers", "text"}));
    ASSERT_EQ(textCalls.size(), 2u);
    for (const TextCall& call : textCalls) {
        EXPECT_NE(call.frameRate, 200.0f);
        EXPECT_LT(call.sinceReset, 0.05f); // the frame clock restarts right after its reading
        EXPECT_FALSE(call.depthTest);
        EXPECT_TRUE(call.blending);
        EXPECT_TRUE(call.sceneBuffer);
        // Both calls are compared with the rate as it stands after the second frame, so the shown
        // rate must not change between the two.
        EXPECT_EQ(call.values.status.shownFrameRate, s->frameRates().shownFrameRate);
    }
    EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST)); // left so by the end of text mode
    EXPECT_FALSE(glIsEnabled(GL_BLEND));
}

// The text display gets the values it prints: the effect's, the language and the help control.
TEST_F(FrameSequence, TheTextGetsTheValuesItPrints) {
    effectState.maxShift = -0.25f;
    effectState.layerCount = 7;
    effectState.textureSize = 64;
    inputs.settings.english = 0;
    keyTable.keyDown(controlKey(Control::Help));
    frame();
    ASSERT_EQ(textCalls.size(), 1u);
    // A reference into textCalls. The next frame appends to that vector and may move its contents,
    // so v must not be used after another frame().
    const TextValues& v = textCalls[0].values;
    EXPECT_EQ(v.status.maxShift, -0.25f);
    EXPECT_EQ(v.status.layerCount, 7);
    EXPECT_EQ(v.status.textureSize, 64);
    EXPECT_EQ(v.status.copyTime, effectState.copyTime);
    EXPECT_FALSE(v.english);
    EXPECT_TRUE(v.help);
    // No key message comes before this frame: help follows the key being held, not the key-down.
    frame();
    EXPECT_TRUE(textCalls[1].values.help) << "held on";
    keyTable.keyUp(controlKey(Control::Help));
    frame();
    EXPECT_FALSE(textCalls[2].values.help) << "let go since the frame before";
}

} // namespace
