// The blur layers as the bench's floors draw them: a table of alphas and texture windows worked
// out once, with the program's own single-precision sums, turned once into a client-side array of
// Settings-sized quads with a float colour per corner, as the program draws them, and drawn with
// one glDrawArrays. Both floors share it so that both lay exactly the program's texels.
#pragma once

#include <GL/gl.h>

#include <vector>

struct LayerQuad {
    float alpha;
    float tex[4][2]; // bottom-left, bottom-right, top-right, top-left
};

// The layers of `mode` (0 radial, 1 vertical, 2 horizontal; any other mode has none) for `count`
// layers, a maximum shift of `maxShift` and the frame's total alpha of 1.5.
std::vector<LayerQuad> layerQuads(int mode, int count, float maxShift);

// The quads over 0..width x 0..height as the program's layer array holds them: x, y, s, t, r, g,
// b, a per corner.
std::vector<GLfloat> layerVertices(const std::vector<LayerQuad>& quads, int width, int height);

// Blending on with (GL_SRC_ALPHA, GL_ONE), the quads of layerVertices in one draw, blending off
// and the colour white again. The texture must be bound and the 2D projection loaded.
void drawLayerVertices(const std::vector<GLfloat>& vertices);
