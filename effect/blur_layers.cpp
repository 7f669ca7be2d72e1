// The streak layers: one additive GL_QUADS primitive of `layers` full-screen quads over the
// Settings-sized overlay space, layer i sampling the texture window s..1-s (s = i * shift step)
// on the mode's shifted axes, with alphas rising linearly and summing to the total.
#include "effect/blur_layers.h"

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

void drawLayers(const CornerTable& table, int layers, float maxShift, float totalAlpha, int width,
                int height) {
    // Each layer adds texture colour times its alpha to the frame.
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    glBegin(GL_QUADS);
    if (layers > 0) {
        const double count = layers;
        // Rounded once from double, so the steps of large counts sum as closely as floats allow.
        const float alphaStep = static_cast<float>(double(totalAlpha) / (((count + 1) * count) * 0.5));
        const float shiftStep = maxShift / static_cast<float>(layers);
        const float w = static_cast<float>(width);
        const float h = static_cast<float>(height);
        const float corners[4][2] = {{0, 0}, {w, 0}, {w, h}, {0, h}};
        float alpha = 0;
        float shift = 0;
        for (int i = 0; i < layers; ++i) {
            alpha += alphaStep;
            glColor4f(1, 1, 1, alpha);
            const float farEdge = 1.0f - shift;
            for (int corner = 0; corner < 4; ++corner) {
                glTexCoord2f(value(table.coords[corner][0], shift, farEdge),
                             value(table.coords[corner][1], shift, farEdge));
                glVertex2f(corners[corner][0], corners[corner][1]);
            }
            shift += shiftStep;
        }
    }
    glEnd();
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
