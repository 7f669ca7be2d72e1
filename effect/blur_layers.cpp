// The streak layers: additive full-screen GL_QUADS over the Settings-sized overlay space, layer i
// sampling the texture window s..1-s (s = i * shift step) on the mode's shifted axes, with alphas
// rising linearly and summing to the total. They go to OpenGL from a client-side array with a
// float colour per vertex, up to BatchLayers layers in one draw.
#include "effect/blur_layers.h"

#include "render/client_arrays.h"

#include <GL/gl.h>

namespace {

// What a texture coordinate of a corner is, in terms of the layer's running shift s.
enum class Coord : unsigned char {
    Near, // s
    Far,  // 1 - s
    Zero,
    One,
};

// Texture coordinates (s, t) of the corners bottom-left, bottom-right, top-right, top-left.
struct CornerTable {
    Coord coords[4][2];
};

constexpr CornerTable Radial = {{{Coord::Near, Coord::Near},
                                 {Coord::Far, Coord::Near},
                                 {Coord::Far, Coord::Far},
                                 {Coord::Near, Coord::Far}}};
constexpr CornerTable Vertical = {{{Coord::Zero, Coord::Near},
                                   {Coord::One, Coord::Near},
                                   {Coord::One, Coord::Far},
                                   {Coord::Zero, Coord::Far}}};
constexpr CornerTable Horizontal = {{{Coord::Near, Coord::Zero},
                                     {Coord::Far, Coord::Zero},
                                     {Coord::Far, Coord::One},
                                     {Coord::Near, Coord::One}}};

// Per corner: x, y, then s, t, then the colour r, g, b, a.
constexpr int TexCoordAt = 2;
constexpr int ColourAt = 4;
constexpr int FloatsPerCorner = 8;
// Every layer of the fill-rate rule at 800 x 600 (208) in one draw; 32 KiB of stack.
constexpr int BatchLayers = 256;

float value(Coord coord, float nearEdge, float farEdge) {
    switch (coord) {
    case Coord::Near:
        return nearEdge;
    case Coord::Far:
        return farEdge;
    case Coord::Zero:
        return 0.0f;
    case Coord::One:
        return 1.0f;
    }
    return 0.0f;
}

void drawBatch(const GLfloat* vertices, int layers) {
    ClientArrays arrays(vertices, FloatsPerCorner, 2);
    arrays.texCoords(TexCoordAt);
    arrays.colours(ColourAt);
    glDrawArrays(GL_QUADS, 0, 4 * layers);
}

void drawLayers(const CornerTable& table, int layers, float maxShift, float totalAlpha, int width,
                int height) {
    // Each layer adds texture colour times its alpha to the frame.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    if (layers > 0) {
        const double count = layers;
        // Rounded once from double, so the steps of large counts sum as closely as floats allow.
        const float alphaStep = static_cast<float>(double(totalAlpha) / (((count + 1) * count) * 0.5));
        const float shiftStep = maxShift / static_cast<float>(layers);
        const float w = static_cast<float>(width);
        const float h = static_cast<float>(height);
        const float corners[4][2] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
        GLfloat vertices[BatchLayers * 4 * FloatsPerCorner];
        float alpha = 0;
        float shift = 0;
        int batch = 0;
        GLfloat* out = vertices;
        for (int i = 0; i < layers; ++i) {
            alpha += alphaStep;
            const float farEdge = 1.0f - shift;
            for (int corner = 0; corner < 4; ++corner, out += FloatsPerCorner) {
                const GLfloat vertex[FloatsPerCorner] = {corners[corner][0],
                                                         corners[corner][1],
                                                         value(table.coords[corner][0], shift, farEdge),
                                                         value(table.coords[corner][1], shift, farEdge),
                                                         1.0f,
                                                         1.0f,
                                                         1.0f,
                                                         alpha};
                for (int k = 0; k < FloatsPerCorner; ++k) out[k] = vertex[k];
            }
            shift += shiftStep;
            if (++batch == BatchLayers || i == layers - 1) {
                drawBatch(vertices, batch);
                batch = 0;
                out = vertices;
            }
        }
        // The current colour as a colour per layer would leave it: an array leaves it undefined.
        glColor4f(1.0f, 1.0f, 1.0f, alpha);
    }
    glDisable(GL_BLEND);
}

} // namespace

void drawRadialLayers(int layers, float maxShift, float totalAlpha, int width, int height) {
    drawLayers(Radial, layers, maxShift, totalAlpha, width, height);
}

void drawVerticalLayers(int layers, float maxShift, float totalAlpha, int width, int height) {
    drawLayers(Vertical, layers, maxShift, totalAlpha, width, height);
}

void drawHorizontalLayers(int layers, float maxShift, float totalAlpha, int width, int height) {
    drawLayers(Horizontal, layers, maxShift, totalAlpha, width, height);
}
