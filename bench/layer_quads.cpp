/*
 * Turns mode, layer count and maximum shift into alphas and texture windows, those into
 * interleaved vertices, and those into one additive draw. Only the last step needs a GL context.
 * An unknown mode or a count below one gives no layers.
 */
#include "bench/layer_quads.h"

#include "render/client_arrays.h"

namespace {

constexpr double TotalAlpha = 1.5;
constexpr int FloatsPerCorner = 8;

// Texture windows of the three modes for a layer of shift s (d = 1 - s).
void layerWindow(int mode, float s, float tex[4][2]) {
    // A radial shift of 0.1 gives the window 0.1 to 0.9 on both axes, so a larger shift stretches
    // a smaller part of the texture over the quad.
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
    // Layer k gets k steps of alpha, and the n(n + 1) / 2 steps together make 1.5. With 10 layers
    // the step is 1.5 / 55 = 0.0273 and the last alpha 0.273.
    const auto alphaStep = static_cast<float>(TotalAlpha / (((n + 1.0) * n) * 0.5));
    const float shiftStep = maxShift / static_cast<float>(count);
    float alpha = 0.0f;
    float shift = 0.0f;
    for (LayerQuad& quad : quads) {
        alpha += alphaStep;
        quad.alpha = alpha;
        layerWindow(mode, shift, quad.tex);
        // Added after use, unlike alpha: the first layer is unshifted, and with 10 layers and a
        // maximum of 0.4 the last gets 0.36.
        shift += shiftStep;
    }
    return quads;
}

std::vector<GLfloat> layerVertices(const std::vector<LayerQuad>& quads, int width, int height) {
    const auto w = static_cast<float>(width);
    const auto h = static_cast<float>(height);
    const float corners[4][2] = {{0.0f, 0.0f}, {w, 0.0f}, {w, h}, {0.0f, h}};
    std::vector<GLfloat> vertices;
    vertices.reserve(quads.size() * 4 * FloatsPerCorner);
    for (const LayerQuad& quad : quads)
        for (int corner = 0; corner < 4; ++corner)
            for (GLfloat value : {corners[corner][0], corners[corner][1], quad.tex[corner][0],
                                  quad.tex[corner][1], 1.0f, 1.0f, 1.0f, quad.alpha})
                vertices.push_back(value);
    return vertices;
}

void drawLayerVertices(const std::vector<GLfloat>& vertices) {
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    if (!vertices.empty()) {
        ClientArrays arrays(vertices.data(), FloatsPerCorner, 2);
        arrays.texCoords(2);
        arrays.colours(4);
        glDrawArrays(GL_QUADS, 0, static_cast<GLsizei>(vertices.size() / FloatsPerCorner));
    }
    glDisable(GL_BLEND);
    // A draw with a colour array leaves the current colour undefined, so it is set again.
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
}
