// The ideal loop: only the GL work of one effect frame, with none of the program's logic. It
// clears, draws the model into the textureSize square, copies the square into the blur texture,
// clears again, draws the model at full size and lays the layers as one client-array draw, from
// values worked out once beforehand. Matrices come from the program's own Scene and Camera so
// that both draw the same picture.
#pragma once

#include "bench/layer_quads.h"

#include <GL/gl.h>

#include <vector>

class BitmapFont;
class FaceModel;

struct IdealSetup {
    const FaceModel* model = nullptr;
    BitmapFont* font = nullptr; // when set, the status rows' glyphs are drawn too
    GLuint texture = 0;         // the blur texture
    int width = 0;              // the Settings size: full viewport and layer quads
    int height = 0;
    int textureSize = 128;
    int layers = 0;
    float maxShift = 0.0f;
    int blurMode = 0;
    bool drawModel = true;     // false in fill-rate mode: no model passes and no copy
    float projection[16] = {}; // the perspective of Scene::perspectiveMode
    float view[16] = {};       // the camera's view
    float overlay[16] = {};    // the orthographic 2D projection of Scene::overlayMode
    float angles[3] = {};      // model rotation, degrees
    float speeds[3] = {};      // degrees per second
};

class IdealFrame {
  public:
    explicit IdealFrame(const IdealSetup& setup);

    // One frame. `previousSeconds` is the last frame's period, which turns the model at the same
    // speed as the program turns it. Returns the seconds the copy call took to return.
    double draw(double previousSeconds);

  private:
    IdealSetup s;
    std::vector<GLfloat> layers; // layerVertices
};

// The Scene's perspective and the camera's view turned by the model's angles (degrees), as the
// program's frame loads them; leaves the model-view matrix selected.
void loadModelView(const float projection[16], const float view[16], const float angles[3]);

// Reads the current matrices that the Scene's modes and the camera leave, for an IdealSetup.
// Needs a current context; leaves the model-view matrix selected.
void captureMatrix(GLenum which, float out[16]);
