// The composite the layers blend, read back from a real GL context and held against a software
// model of the same sum.
#include "effect/blur_layers.h"

#include "tests/blur_layers_model.h"
#include "tests/support/gl_test_context.h"

#include <GL/gl.h>
#include <algorithm>
#include <cstdint>
#include <gtest/gtest.h>
#include <ostream>
#include <string>
#include <tuple>
#include <vector>

namespace {

// With these sizes the whole 16-texel texture is magnified four times across and three times up.
constexpr int Width = 64;
constexpr int Height = 48;
constexpr int TextureSize = 16;
// Levels per channel that the driver's 8-bit blending may round away from the model's sum.
constexpr int Tolerance = 4;

// A gradient on each axis (red across, green up) and a blue checker, so that a magnified or
// mirrored window reads differently from the whole texture at every pixel.
std::vector<std::uint8_t> gradientTexture() {
    std::vector<std::uint8_t> rgb(TextureSize * TextureSize * 3);
    for (int y = 0; y < TextureSize; ++y)
        for (int x = 0; x < TextureSize; ++x) {
            std::uint8_t* texel = &rgb[(y * TextureSize + x) * 3];
            // The largest value is 10 * 15 + 5 = 155, so both gradients fit in a byte; a larger
            // TextureSize could overflow here.
            texel[0] = static_cast<std::uint8_t>(10 * x + 5);
            texel[1] = static_cast<std::uint8_t>(10 * y + 5);
            texel[2] = ((x + y) % 2) ? 110 : 30;
        }
    return rgb;
}

struct CompositeCase {
    const char* name;
    int layers;
    float maxShift;
};

// One layer gets the full alpha of 1.5, which blending clamps to 1. Six layers up to 1.5 shift by
// 0.25 each, so those past 0.5 have their edges swapped. Five layers down to -0.3 reach -0.24, a
// window from -0.24 to 1.24 whose outer parts repeat the edge texels.
const CompositeCase Cases[] = {
    {"StartUp", 10, 0.4f},
    {"OneLayerClampsToFull", 1, 0.4f},
    {"PastHalfMirrors", 6, 1.5f},
    {"NegativeStretchesClampedEdges", 5, -0.3f},
};

void PrintTo(const CompositeCase& c, std::ostream* out) {
    *out << c.name;
}

class BlurLayersComposite : public ::testing::TestWithParam<std::tuple<int, CompositeCase>> {
  protected:
    static void SetUpTestSuite() { context = new GlTestContext(Width, Height); }
    static void TearDownTestSuite() {
        delete context;
        context = nullptr;
    }
    // Created once for the suite and shared by its tests, so each test sets the GL state it needs.
    static GlTestContext* context;
};
GlTestContext* BlurLayersComposite::context = nullptr;

TEST_P(BlurLayersComposite, MatchesSoftwareModel) {
    ASSERT_TRUE(context && context->ok());
    const LayerMode& mode = LayerModes[std::get<0>(GetParam())];
    const CompositeCase& c = std::get<1>(GetParam());
    const std::vector<std::uint8_t> texture = gradientTexture();
    // The texture stays bound from here, and the draw call below samples it.
    const GLuint name = makeTexture(texture, TextureSize);
    enterOverlay(Width, Height, Width, Height);
    const int background = 20;
    // A background above zero shows that the layers are added to what is already there.
    glClearColor(background / 255.0f, background / 255.0f, background / 255.0f, 1);
    glClear(GL_COLOR_BUFFER_BIT);

    mode.draw(c.layers, c.maxShift, 1.5f, Width, Height);
    const std::vector<unsigned char> pixels = context->readPixels(0, 0, Width, Height);
    glDeleteTextures(1, &name);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));

    const CompositeBounds model = modelComposite(mode, modelLayers(c.layers, c.maxShift, 1.5f), texture,
                                                 TextureSize, Width, Height, background);
    int mismatches = 0;
    for (size_t i = 0; i < pixels.size(); ++i) {
        const int got = pixels[i];
        // Distance outside the model's range, zero or less when inside. For a range of 40 to 50, a
        // reading of 53 gives 3 and passes.
        const int off = std::max(model.low[i] - got, got - model.high[i]);
        // The count rises only for pixels beyond the tolerance; the first five are described, and
        // the rest are just counted.
        if (off > Tolerance && mismatches++ < 5)
            ADD_FAILURE() << "pixel " << (i / 3) % Width << "," << (i / 3) / Width << " channel " << i % 3
                          << ": " << got << " outside " << model.low[i] << ".." << model.high[i];
    }
    EXPECT_EQ(mismatches, 0);
}

// Every mode index is paired with every case, giving names such as Radial_StartUp.
INSTANTIATE_TEST_SUITE_P(Modes, BlurLayersComposite,
                         ::testing::Combine(::testing::Range(0, 3), ::testing::ValuesIn(Cases)),
                         [](const ::testing::TestParamInfo<std::tuple<int, CompositeCase>>& info) {
                             return std::string(LayerModes[std::get<0>(info.param)].name) + "_" +
                                    std::get<1>(info.param).name;
                         });

} // namespace
