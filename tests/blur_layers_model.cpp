/*
 * Works out in software what the layer routines should draw, and supplies the GL setup and capture
 * needed to compare the two. The layer list gives each layer's alpha and shift, and edge
 * coordinates turn a shift into a texture window; the feedback tests compare these with captured
 * vertices exactly. The composite goes on to blend the same layers pixel by pixel into a lower and
 * an upper bound. For a capture or a drawing, the context must be current and the overlay entered
 * first.
 */
#include "tests/blur_layers_model.h"

#include "effect/blur_layers.h"

#include <algorithm>
#include <cmath>

// The tests index this table from 0 to 2. The two flags tell whether the window shrinks along s
// and along t; vertical leaves s whole, horizontal leaves t whole.
const LayerMode LayerModes[3] = {
    {"Radial", drawRadialLayers, true, true},
    {"Vertical", drawVerticalLayers, false, true},
    {"Horizontal", drawHorizontalLayers, true, false},
};

// Alphas rise in equal steps and add up to totalAlpha: with n layers the weights 1 to n sum to n(n
// + 1) / 2, which divides the total. Zero or negative counts give an empty list, which also avoids
// dividing by zero.
std::vector<ModelLayer> modelLayers(int layers, float maxShift, float totalAlpha) {
    std::vector<ModelLayer> result;
    if (layers <= 0) return result;
    const double n = layers;
    const float alphaStep = static_cast<float>(totalAlpha / ((n + 1) * n / 2));
    const float shiftStep = maxShift / static_cast<float>(layers);
    float alpha = 0, shift = 0;
    for (int i = 0; i < layers; ++i) {
        // Alpha is raised before the layer is stored and shift after it, so the first layer has
        // one step of alpha and no shift. Both are running float sums on purpose: i * step could
        // differ in the last bit and fail the exact comparisons.
        alpha += alphaStep;
        result.push_back({alpha, shift});
        shift += shiftStep;
    }
    return result;
}

// A shift of 0.2 gives edges 0.2 and 0.8; a shift of 0.7 gives 0.7 and 0.3, a mirrored window. An
// axis that does not shift keeps 0 and 1.
float edgeCoord(bool shifted, float shift, bool farEdge) {
    if (!shifted) return farEdge ? 1.0f : 0.0f;
    return farEdge ? 1.0f - shift : shift;
}

void enterOverlay(int contextWidth, int contextHeight, float width, float height) {
    glViewport(0, 0, contextWidth, contextHeight);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0, width, 0, height, -1, 1);
    // Modelview is left as the current matrix mode, which the state test expects to find after
    // drawing.
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
}

// Expects size * size tightly packed RGB texels. The new texture is left bound for drawing, and
// the caller must delete it.
GLuint makeTexture(const std::vector<std::uint8_t>& rgb, int size) {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    // The default minifying filter needs mipmaps, without which the texture would be incomplete.
    // Nearest filtering also lets the model pick single texels instead of blending neighbours.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, size, size, 0, GL_RGB, GL_UNSIGNED_BYTE, rgb.data());
    return name;
}

std::vector<FeedbackVertex> captureFeedback(LayerFunction draw, int layers, float maxShift, float totalAlpha,
                                            int width, int height, int maxVertices) {
    // Per vertex of GL_4D_COLOR_TEXTURE: x y z w, r g b a, s t r q.
    constexpr int Floats = 12;
    // Two extra values for each vertex leave room for the polygon token and the count that precede
    // each polygon.
    std::vector<GLfloat> buffer(static_cast<size_t>(maxVertices) * (Floats + 2) + 16);
    glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_4D_COLOR_TEXTURE, buffer.data());
    glRenderMode(GL_FEEDBACK);
    draw(layers, maxShift, totalAlpha, width, height);
    // Gives the number of values written, or a negative number if the buffer overflowed. The loop
    // then does not run and the result is empty, so maxVertices must be ample.
    const int used = glRenderMode(GL_RENDER);
    std::vector<FeedbackVertex> vertices;
    for (int i = 0; i < used;) {
        const int token = static_cast<int>(buffer[i++]);
        if (token != GL_POLYGON_TOKEN || i >= used) break;
        const int count = static_cast<int>(buffer[i++]);
        for (int v = 0; v < count && i + Floats <= used; ++v, i += Floats) {
            const GLfloat* f = &buffer[i];
            vertices.push_back({f[0], f[1], f[4], f[5], f[6], f[7], f[8], f[9]});
        }
    }
    return vertices;
}

namespace {

// The texel indices a coordinate may select with nearest filtering and clamping: two when the
// coordinate falls so close to a texel border that interpolation may round it either way.
void texelChoices(float coord, int size, int& first, int& second) {
    // Scaled to texel units: with 16 texels, 0.26 gives 4.16 and selects texel 4 alone, while 0.25
    // lands on the border at 4 and allows texels 3 and 4.
    const double scaled = std::clamp(double(coord), 0.0, 1.0) * size;
    const double nearestBorder = std::round(scaled);
    auto index = [size](double at) { return std::clamp(static_cast<int>(std::floor(at)), 0, size - 1); };
    first = index(scaled);
    second = first;
    if (std::fabs(scaled - nearestBorder) < 1e-3) {
        first = index(nearestBorder - 0.5);
        second = index(nearestBorder + 0.5);
    }
}

} // namespace

CompositeBounds modelComposite(const LayerMode& mode, const std::vector<ModelLayer>& layers,
                               const std::vector<std::uint8_t>& texture, int textureSize, int width,
                               int height, int background) {
    CompositeBounds bounds;
    bounds.low.assign(static_cast<size_t>(width) * height * 3, background);
    bounds.high = bounds.low;
    for (const ModelLayer& layer : layers) {
        const float alpha = std::clamp(layer.alpha, 0.0f, 1.0f);
        const float s0 = edgeCoord(mode.shiftsS, layer.shift, false),
                    s1 = edgeCoord(mode.shiftsS, layer.shift, true);
        const float t0 = edgeCoord(mode.shiftsT, layer.shift, false),
                    t1 = edgeCoord(mode.shiftsT, layer.shift, true);
        for (int y = 0; y < height; ++y) {
            int ty[2];
            // Sampled at the pixel's centre, with row 0 at the bottom as in GL.
            texelChoices(t0 + (t1 - t0) * ((y + 0.5f) / height), textureSize, ty[0], ty[1]);
            for (int x = 0; x < width; ++x) {
                int tx[2];
                texelChoices(s0 + (s1 - s0) * ((x + 0.5f) / width), textureSize, tx[0], tx[1]);
                for (int c = 0; c < 3; ++c) {
                    int lowTexel = 255, highTexel = 0;
                    for (int j : ty)
                        for (int i : tx) {
                            const int texel = texture[(static_cast<size_t>(j) * textureSize + i) * 3 + c];
                            lowTexel = std::min(lowTexel, texel);
                            highTexel = std::max(highTexel, texel);
                        }
                    const size_t at = (static_cast<size_t>(y) * width + x) * 3 + c;
                    // Rounded and capped at 255 after each layer, not once at the end, because an
                    // 8-bit framebuffer stores each intermediate sum that way.
                    bounds.low[at] =
                        std::min(255, static_cast<int>(std::lround(bounds.low[at] + lowTexel * alpha)));
                    bounds.high[at] =
                        std::min(255, static_cast<int>(std::lround(bounds.high[at] + highTexel * alpha)));
                }
            }
        }
    }
    return bounds;
}
