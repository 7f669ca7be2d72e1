// Test helpers for the blur layers: a software model of the layer maths and of the composite
// they blend, the overlay projection the layers draw under, and GL feedback capture.
#pragma once

#include <GL/gl.h>
#include <cstdint>
#include <vector>

using LayerFunction = void (*)(int layers, float maxShift, float totalAlpha, int width, int height);

// Which texture axes a mode shrinks: s (horizontal) and/or t (vertical).
struct LayerMode {
    const char* name;
    LayerFunction draw;
    bool shiftsS;
    bool shiftsT;
};

extern const LayerMode LayerModes[3]; // radial, vertical, horizontal

struct ModelLayer {
    float alpha;
    float shift;
};

// Alpha step in double rounded once to float; shift step and running sums in float.
std::vector<ModelLayer> modelLayers(int layers, float maxShift, float totalAlpha);

// The texture coordinate of a screen edge on one axis: `far` picks the right or top edge.
float edgeCoord(bool shifted, float shift, bool farEdge);

// Orthographic 0..width, 0..height, -1..1; identity modelview; depth test and lighting off;
// 2D texturing on. Viewport is the whole context.
void enterOverlay(int contextWidth, int contextHeight, float width, float height);

// A size x size RGB texture, nearest filtering, GL_CLAMP on both axes; rgb is bottom row first.
GLuint makeTexture(const std::vector<std::uint8_t>& rgb, int size);

struct FeedbackVertex {
    float x, y; // window coordinates
    float r, g, b, a;
    float s, t;
};

// The vertices of the polygons drawn by `draw` over a width x height screen, in order, as the GL
// hands them to rasterization.
std::vector<FeedbackVertex> captureFeedback(LayerFunction draw, int layers, float maxShift, float totalAlpha,
                                            int width, int height, int maxVertices);

// The lowest and highest value each 8-bit channel of each pixel may read after the layers are
// added onto `background`: one channel range per pixel and colour, bottom row first. Texel
// choices that the rasterizer may round either way count both ways.
struct CompositeBounds {
    std::vector<int> low, high;
};
CompositeBounds modelComposite(const LayerMode& mode, const std::vector<ModelLayer>& layers,
                               const std::vector<std::uint8_t>& texture, int textureSize, int width,
                               int height, int background);
