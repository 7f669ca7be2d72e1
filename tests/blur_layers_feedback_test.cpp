// What the layer routines hand the GL, captured exactly through feedback mode, and the state
// they leave behind.
#include "effect/blur_layers.h"

#include "tests/blur_layers_model.h"
#include "tests/support/gl_test_context.h"

#include <GL/gl.h>
#include <cmath>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace {

// The context is half the Settings size on each axis, so window coordinates are exactly half
// of the overlay coordinates, and quads sized from the context instead would show.
constexpr int ContextWidth = 64;
constexpr int ContextHeight = 48;
constexpr int SettingsWidth = 128;
constexpr int SettingsHeight = 96;

// One context serves a whole suite, while SetUp restores the overlay, the colour and a clean error
// state before each test. The derived fixture below shares the same static pointer; this works
// because one suite is torn down before the next is set up.
class BlurLayersGl : public ::testing::Test {
  protected:
    static void SetUpTestSuite() { context = new GlTestContext(ContextWidth, ContextHeight); }
    static void TearDownTestSuite() {
        delete context;
        context = nullptr;
    }
    void SetUp() override {
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // context without checking it again.
        ASSERT_TRUE(context && context->ok());
        enterOverlay(ContextWidth, ContextHeight, SettingsWidth, SettingsHeight);
        glColor4f(1, 1, 1, 1);
        // Drains errors left by earlier calls, so that a later glGetError reports only what the
        // test itself caused.
        while (glGetError() != GL_NO_ERROR) {
        }
    }
    static GlTestContext* context;
};
GlTestContext* BlurLayersGl::context = nullptr;

// Checks layer by layer that the captured vertices are the four screen corners with the
// texture coordinates and alpha of `expected`.
void expectLayers(const LayerMode& mode, const std::vector<FeedbackVertex>& vertices,
                  const std::vector<ModelLayer>& expected) {
    // Also guards the remainder and the division below against a zero divisor. A failed assertion
    // in this helper leaves only the helper; the calling test goes on.
    ASSERT_FALSE(expected.empty());
    ASSERT_EQ(vertices.size() % expected.size(), 0u) << "every layer is split the same way";
    const size_t perLayer = vertices.size() / expected.size();
    // A quad may come back whole, as four vertices, or split into triangles, as six. The checks
    // therefore accept any number from four up and rely on the flags below to prove that no corner
    // is absent.
    ASSERT_GE(perLayer, 4u);
    const float cornerX[2] = {0, ContextWidth};
    const float cornerY[2] = {0, ContextHeight};
    for (size_t layer = 0; layer < expected.size(); ++layer) {
        SCOPED_TRACE("layer " + std::to_string(layer));
        const ModelLayer& want = expected[layer];
        bool seen[2][2] = {};
        for (size_t k = 0; k < perLayer; ++k) {
            const FeedbackVertex& v = vertices[layer * perLayer + k];
            // The comparison is exact: a vertex that is not on the far edge must lie at zero, so a
            // quad drawn to any other size fails here.
            const bool right = v.x == cornerX[1], top = v.y == cornerY[1];
            ASSERT_TRUE(right || v.x == cornerX[0]) << "x " << v.x;
            ASSERT_TRUE(top || v.y == cornerY[0]) << "y " << v.y;
            seen[right][top] = true;
            // Exact equality holds only because the model repeats the same float steps in the same
            // order as the layer routines. Rearranging the arithmetic on either side can break it.
            EXPECT_EQ(v.s, edgeCoord(mode.shiftsS, want.shift, right)) << "corner " << right << top;
            EXPECT_EQ(v.t, edgeCoord(mode.shiftsT, want.shift, top)) << "corner " << right << top;
            EXPECT_EQ(v.r, 1.0f);
            EXPECT_EQ(v.g, 1.0f);
            EXPECT_EQ(v.b, 1.0f);
            // Feedback reports the clamped colour, so the single layer's alpha of 1.5 is seen as
            // 1.
            EXPECT_EQ(v.a, std::fmin(want.alpha, 1.0f));
        }
        EXPECT_TRUE(seen[0][0] && seen[0][1] && seen[1][0] && seen[1][1]) << "all four corners";
    }
}

struct LayerCase {
    const char* name;
    int layers;
    float maxShift;
};

void PrintTo(const LayerCase& c, std::ostream* out) {
    *out << c.name;
}

// Four layers up to 0.9 step by 0.225, so the last shift is 0.675; past 0.5 the near coordinate
// exceeds the far one and the window is mirrored. A negative shift makes the window wider than the
// texture, and a zero shift leaves every layer with the whole texture.
const LayerCase LayerCases[] = {
    {"StartUp", 10, 0.4f},        {"One", 1, 0.4f},        {"Two", 2, 0.4f},     {"Three", 3, 0.4f},
    {"PastHalfMirrors", 4, 0.9f}, {"Negative", 3, -0.25f}, {"NoShift", 5, 0.0f},
};

class BlurLayersEmitted : public BlurLayersGl,
                          public ::testing::WithParamInterface<std::tuple<int, LayerCase>> {};

TEST_P(BlurLayersEmitted, CornersTextureWindowsAndAlphas) {
    const LayerMode& mode = LayerModes[std::get<0>(GetParam())];
    const LayerCase& c = std::get<1>(GetParam());
    // Room for 64 vertices a layer is far more than a split quad needs, which keeps the capture
    // from overflowing.
    const std::vector<FeedbackVertex> vertices =
        captureFeedback(mode.draw, c.layers, c.maxShift, 1.5f, SettingsWidth, SettingsHeight, 64 * c.layers);
    expectLayers(mode, vertices, modelLayers(c.layers, c.maxShift, 1.5f));
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

INSTANTIATE_TEST_SUITE_P(Modes, BlurLayersEmitted,
                         ::testing::Combine(::testing::Range(0, 3), ::testing::ValuesIn(LayerCases)),
                         [](const ::testing::TestParamInfo<std::tuple<int, LayerCase>>& info) {
                             return std::string(LayerModes[std::get<0>(info.param)].name) + "_" +
                                    std::get<1>(info.param).name;
                         });

// The worked values, written out rather than computed the way the code does.
struct WorkedCase {
    // The two lists run in parallel, one entry for each layer, and must have the same length,
    // because the loop below uses the length of the first to index both.
    int layers;
    std::vector<float> alphas;
    std::vector<float> shifts;
};

TEST_F(BlurLayersGl, WorkedAlphasAndShifts) {
    // Computed in float, so that third + third is the same running sum the layers reach. The
    // alphas share 1.5 among weights 1, 2, 3 and so on: for three layers the weights add up to 6,
    // the step is 0.25, and the alphas are 0.25, 0.5 and 0.75.
    const float third = 0.4f / 3;
    const WorkedCase cases[] = {
        {1, {1.5f}, {0}},
        {2, {0.5f, 1.0f}, {0, 0.2f}},
        {3, {0.25f, 0.5f, 0.75f}, {0, third, third + third}},
    };
    for (const WorkedCase& c : cases) {
        SCOPED_TRACE("layers " + std::to_string(c.layers));
        std::vector<ModelLayer> expected;
        for (size_t i = 0; i < c.alphas.size(); ++i) expected.push_back({c.alphas[i], c.shifts[i]});
        // The radial mode shifts both axes, so one mode is enough to check every shift on s and on
        // t.
        expectLayers(LayerModes[0],
                     captureFeedback(drawRadialLayers, c.layers, 0.4f, 1.5f, SettingsWidth, SettingsHeight,
                                     64 * c.layers),
                     expected);
    }
}

TEST_F(BlurLayersGl, StartUpValuesRiseToTheMostOpaqueNarrowestWindow) {
    const std::vector<FeedbackVertex> vertices =
        captureFeedback(drawRadialLayers, 10, 0.4f, 1.5f, SettingsWidth, SettingsHeight, 640);
    ASSERT_EQ(vertices.size() % 10, 0u);
    const size_t perLayer = vertices.size() / 10;
    // Ten layers have weights 1 to 10, which add up to 55, so the first alpha is 1.5 / 55 and the
    // last is ten times that.
    EXPECT_EQ(vertices.front().a, static_cast<float>(1.5 / 55)); // 0.027272727
    const FeedbackVertex& first = vertices.front();
    // Whichever corner comes first, s is 0 or 1 for an unshifted window, and the smaller of s and
    // 1 - s is then 0.
    EXPECT_EQ(std::fmin(first.s, 1 - first.s), 0.0f) << "the first layer shows the whole texture";
    float alphaSum = 0;
    // Steps from layer to layer, taking one vertex of each, since a layer's vertices share one
    // alpha.
    for (size_t i = 0; i < vertices.size(); i += perLayer) alphaSum += vertices[i].a;
    EXPECT_NEAR(alphaSum, 1.5f, 1e-5f);
    for (size_t k = vertices.size() - perLayer; k < vertices.size(); ++k) {
        const FeedbackVertex& v = vertices[k];
        EXPECT_NEAR(v.a, 15.0f / 55, 1e-6f);
        // The last layer has been shifted nine times by 0.04, so its window runs from 0.36 to
        // 0.64. The tolerance allows for rounding in the repeated additions.
        EXPECT_NEAR(v.s, v.x == 0 ? 0.36f : 0.64f, 1e-6f);
        EXPECT_NEAR(v.t, v.y == 0 ? 0.36f : 0.64f, 1e-6f);
    }
}

TEST_F(BlurLayersGl, AlphaStepIsRoundedOnceFromDouble) {
    // At this count the step worked wholly in float comes out one unit in the last place away.
    const int layers = 5793;
    // The product 5794 * 5793 is 33564642. Floats of that size are 4 apart, so it cannot be held
    // exactly in float, while double holds it exactly and leaves a single rounding at the end.
    const float inFloat = 1.5f / ((static_cast<float>(layers) + 1) * static_cast<float>(layers) * 0.5f);
    const float inDouble = static_cast<float>(1.5 / ((5794.0 * 5793.0) * 0.5));
    // Confirms that this count tells the two calculations apart; if they agreed, the checks below
    // would prove nothing.
    ASSERT_NE(inFloat, inDouble);
    for (const LayerMode& mode : LayerModes) {
        SCOPED_TRACE(mode.name);
        const std::vector<FeedbackVertex> vertices =
            captureFeedback(mode.draw, layers, 0.4f, 1.5f, SettingsWidth, SettingsHeight, 8 * layers);
        ASSERT_FALSE(vertices.empty());
        EXPECT_EQ(vertices.front().a, inDouble);
        expectLayers(mode, vertices, modelLayers(layers, 0.4f, 1.5f));
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
}

// Zero and negative counts must leave the current colour alone, because only a drawn layer sets
// it.
struct StateCase {
    int layers;
    bool colourKept;
};

TEST_F(BlurLayersGl, LeaveBlendingOffWithAdditiveFunctionAndLastLayerColour) {
    const StateCase cases[] = {{0, true}, {-3, true}, {1, false}, {4, false}};
    const GLfloat before[4] = {0.2f, 0.4f, 0.6f, 0.8f};
    for (const LayerMode& mode : LayerModes)
        for (const StateCase& c : cases) {
            SCOPED_TRACE(std::string(mode.name) + " layers " + std::to_string(c.layers));
            // Starts from the opposite of the expected result, blending on with a replacing
            // function, so the routine has to change both itself, even when it draws no layer.
            glEnable(GL_BLEND);
            glBlendFunc(GL_ONE, GL_ZERO);
            glColor4fv(before);
            GLint boundBefore = -1;
            glGetIntegerv(GL_TEXTURE_BINDING_2D, &boundBefore);

            mode.draw(c.layers, 0.4f, 1.5f, SettingsWidth, SettingsHeight);

            EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
            EXPECT_FALSE(glIsEnabled(GL_BLEND));
            GLint source = 0, destination = 0;
            glGetIntegerv(GL_BLEND_SRC, &source);
            glGetIntegerv(GL_BLEND_DST, &destination);
            EXPECT_EQ(source, GL_SRC_ALPHA);
            EXPECT_EQ(destination, GL_ONE);
            GLfloat colour[4] = {};
            glGetFloatv(GL_CURRENT_COLOR, colour);
            if (c.colourKept) {
                for (int i = 0; i < 4; ++i) EXPECT_EQ(colour[i], before[i]);
            } else {
                const ModelLayer last = modelLayers(c.layers, 0.4f, 1.5f).back();
                EXPECT_EQ(colour[0], 1.0f);
                EXPECT_EQ(colour[1], 1.0f);
                EXPECT_EQ(colour[2], 1.0f);
                // The current colour is read back unclamped, so a single layer leaves 1.5 here,
                // unlike in feedback, where it shows as 1.
                EXPECT_EQ(colour[3], last.alpha);
            }
            GLint boundAfter = -1;
            glGetIntegerv(GL_TEXTURE_BINDING_2D, &boundAfter);
            // The routines draw with whatever texture the caller has bound and must leave that
            // binding as it was.
            EXPECT_EQ(boundAfter, boundBefore);
            GLint matrixMode = 0;
            glGetIntegerv(GL_MATRIX_MODE, &matrixMode);
            EXPECT_EQ(matrixMode, GL_MODELVIEW);
        }
}

// Checked in two ways: no primitive reaches feedback, and a cleared picture stays unchanged at
// every pixel.
TEST_F(BlurLayersGl, NoLayersDrawNothing) {
    for (const LayerMode& mode : LayerModes)
        for (int layers : {0, -1, -100}) {
            SCOPED_TRACE(std::string(mode.name) + " layers " + std::to_string(layers));
            EXPECT_TRUE(
                captureFeedback(mode.draw, layers, 0.4f, 1.5f, SettingsWidth, SettingsHeight, 16).empty());
            glClearColor(0.25f, 0.5f, 0.75f, 1);
            glClear(GL_COLOR_BUFFER_BIT);
            // The background is read back after the clear instead of being computed, so the
            // driver's rounding of 0.25, 0.5 and 0.75 does not matter.
            const unsigned background = context->pixel(ContextWidth / 2, ContextHeight / 2);
            mode.draw(layers, 0.4f, 1.5f, SettingsWidth, SettingsHeight);
            const std::vector<unsigned char> pixels = context->readPixels(0, 0, ContextWidth, ContextHeight);
            for (size_t i = 0; i < pixels.size(); i += 3) {
                const unsigned rgb =
                    (unsigned(pixels[i]) << 16) | (unsigned(pixels[i + 1]) << 8) | pixels[i + 2];
                ASSERT_EQ(rgb, background) << "pixel " << i / 3;
            }
            EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        }
}

} // namespace
