// The bench's floors lay exactly the program's texels: the layer table drawn in the program's
// context (the ideal loop) and the minimal floor in a window and context of its own, each against
// the program's own blur layers over the same texture, read back pixel by pixel.
#include "bench/layer_quads.h"
#include "bench/minimal_floor.h"
#include "effect/blur_layers.h"
#include "render/clamped_texture.h"
#include "tests/support/gl_test_context.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

constexpr int Width = 200;
constexpr int Height = 150;
constexpr int Side = 64; // the blur texture's side
constexpr int Layers = 12;
constexpr float MaxShift = 0.4f;

using LayerDrawer = void (*)(int, float, float, int, int);
const LayerDrawer ProgramLayers[] = {drawRadialLayers, drawVerticalLayers, drawHorizontalLayers};

// A picture with detail in every texel, so that a shifted or stretched window shows.
std::vector<unsigned char> pattern() {
    std::vector<unsigned char> rgb(Side * Side * 3);
    for (int y = 0; y < Side; ++y)
        for (int x = 0; x < Side; ++x) {
            unsigned char* p = &rgb[(y * Side + x) * 3];
            p[0] = static_cast<unsigned char>(x * 4);
            p[1] = static_cast<unsigned char>(y * 4);
            p[2] = static_cast<unsigned char>((x * 7 + y * 13) * 5);
        }
    return rgb;
}

std::vector<unsigned char> readBack() {
    std::vector<unsigned char> rgb(Width * Height * 3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, Width, Height, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    return rgb;
}

struct Difference {
    int pixels = 0;  // pixels that differ at all
    int largest = 0; // the largest difference of a channel
};

Difference compare(const std::vector<unsigned char>& a, const std::vector<unsigned char>& b) {
    Difference d;
    for (std::size_t i = 0; i < a.size(); i += 3) {
        int pixel = 0;
        for (int c = 0; c < 3; ++c) pixel = std::max(pixel, std::abs(a[i + c] - b[i + c]));
        if (pixel) ++d.pixels;
        d.largest = std::max(d.largest, pixel);
    }
    return d;
}

class BenchFloors : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(program.ok());
        // The blur texture as the Scene makes it, filled the way the frame fills it: drawn, then
        // copied from the back buffer.
        texture = newClampedTexture();
        overlay();
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glRasterPos2i(0, 0);
        const std::vector<unsigned char> picture = pattern();
        glDrawPixels(Side, Side, GL_RGB, GL_UNSIGNED_BYTE, picture.data());
        glCopyTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 0, 0, Side, Side, 0);
        int side = 0;
        texels = boundTextureTexels(side);
        ASSERT_EQ(side, Side);
        ASSERT_EQ(texels, picture);
        glEnable(GL_TEXTURE_2D);
    }
    void TearDown() override { glDeleteTextures(1, &texture); }

    // The program's 2D overlay mode over a cleared screen.
    static void overlay() {
        glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glDisable(GL_DEPTH_TEST);
        glDisable(GL_LIGHTING);
        glViewport(0, 0, Width, Height);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0.0, Width, 0.0, Height, -1.0, 1.0);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
    }

    std::vector<unsigned char> programLayers(int mode) {
        overlay();
        glBindTexture(GL_TEXTURE_2D, texture);
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
        ProgramLayers[mode](Layers, MaxShift, 1.5f, Width, Height);
        return readBack();
    }

    GlTestContext program{Width, Height};
    GLuint texture = 0;
    std::vector<unsigned char> texels;
};

TEST_F(BenchFloors, TheIdealLoopsLayersAreTheProgramsPixelForPixel) {
    for (int mode = 0; mode < 3; ++mode) {
        SCOPED_TRACE(mode);
        const std::vector<unsigned char> expected = programLayers(mode);
        overlay();
        glBindTexture(GL_TEXTURE_2D, texture);
        drawLayerVertices(layerVertices(layerQuads(mode, Layers, MaxShift), Width, Height));
        const Difference d = compare(readBack(), expected);
        EXPECT_EQ(d.pixels, 0) << "largest difference " << d.largest;
    }
    EXPECT_TRUE(layerQuads(3, Layers, MaxShift).empty());
    EXPECT_TRUE(layerQuads(0, 0, MaxShift).empty());
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// With the program's depth buffer the floor's pixels are the program's exactly. Without one,
// llvmpipe may take a faster path for the blending that rounds a few pixels by one step; that
// path is what the floor measures, and the texels it reads are still the same.
TEST_F(BenchFloors, TheMinimalFloorLaysTheSameTexels) {
    const struct {
        const char* name;
        FloorParts parts;
        int largest;
    } cases[] = {{"no depth buffer", {}, 1}, {"the program's depth buffer", {true, false, false, false}, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MinimalFloor floor(Width, Height, 24, c.parts);
        ASSERT_TRUE(floor.ok());
        EXPECT_EQ(floor.bits().depth > 0, c.parts.depth);
        for (int mode = 0; mode < 3; ++mode) {
            SCOPED_TRACE(mode);
            program.makeCurrent();
            const std::vector<unsigned char> expected = programLayers(mode);
            floor.makeCurrent();
            FloorRun run;
            run.layers = layerQuads(mode, Layers, MaxShift);
            run.textureSide = Side;
            run.texels = texels;
            floor.prepare(run);
            floor.draw();
            const Difference d = compare(readBack(), expected);
            EXPECT_LE(d.largest, c.largest) << d.pixels << " pixels differ";
            if (c.largest == 0) {
                EXPECT_EQ(d.pixels, 0);
            }
            EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        }
        program.makeCurrent();
    }
}

} // namespace
