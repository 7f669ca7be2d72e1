// The blur layers as the bench's floors draw them: a table of alphas and texture windows worked
// out once, with the program's own single-precision sums, and drawn as one GL_QUADS pair of
// Settings-sized quads. Both floors share it so that both lay exactly the program's texels.
#pragma once

#include <vector>

struct LayerQuad {
    float alpha;
    float tex[4][2]; // bottom-left, bottom-right, top-right, top-left
};

// The layers of `mode` (0 radial, 1 vertical, 2 horizontal; any other mode has none) for `count`
// layers, a maximum shift of `maxShift` and the frame's total alpha of 1.5.
std::vector<LayerQuad> layerQuads(int mode, int count, float maxShift);

// Blending on with (GL_SRC_ALPHA, GL_ONE), the quads over 0..width x 0..height, blending off and
// the colour white again. The texture must be bound and the 2D projection loaded.
void drawLayerQuads(const std::vector<LayerQuad>& quads, int width, int height);
