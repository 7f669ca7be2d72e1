#include "bench/layer_quads.h"

#include <GL/gl.h>

namespace {

constexpr double TotalAlpha = 1.5;

// Texture windows of the three modes for a layer of shift s (d = 1 - s).
void layerWindow(int mode, float s, float tex[4][2]) {
    const float d = 1.0f - s;
    const float windows[3][4][2] = {
        {{s, s}, {d, s}, {d, d}, {s, d}},             // radial
        {{0.0f, s}, {1.0f, s}, {1.0f, d}, {0.0f, d}}, // vertical
        {{s, 0.0f}, {d, 0.0f}, {d, 1.0f}, {s, 1.0f}}, // horizontal
    };
    for (int corner = 0; corner < 4; ++corner) {
        tex[corner][0] = windows[mode][corner][0];
        tex[corner][1] = windows[mode][corner][1];
    }
}

} // namespace

std::vector<LayerQuad> layerQuads(int mode, int count, float maxShift) {
    std::vector<LayerQuad> quads;
    if (mode < 0 || mode > 2 || count <= 0) return quads;
    quads.resize(static_cast<std::size_t>(count));
    const double n = count;
    const auto alphaStep = static_cast<float>(TotalAlpha / (((n + 1.0) * n) * 0.5));
    const float shiftStep = maxShift / static_cast<float>(count);
    float alpha = 0.0f;
    float shift = 0.0f;
    for (LayerQuad& quad : quads) {
        alpha += alphaStep;
        quad.alpha = alpha;
        layerWindow(mode, shift, quad.tex);
        shift += shiftStep;
    }
    return quads;
}

void drawLayerQuads(const std::vector<LayerQuad>& quads, int width, int height) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(height);
    glBegin(GL_QUADS);
    for (const LayerQuad& quad : quads) {
        glColor4f(1.0f, 1.0f, 1.0f, quad.alpha);
        glTexCoord2fv(quad.tex[0]);
        glVertex2f(0.0f, 0.0f);
        glTexCoord2fv(quad.tex[1]);
        glVertex2f(w, 0.0f);
        glTexCoord2fv(quad.tex[2]);
        glVertex2f(w, h);
        glTexCoord2fv(quad.tex[3]);
        glVertex2f(0.0f, h);
    }
    glEnd();
    glDisable(GL_BLEND);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
}
