// The model: quadrilateral faces read from the 3DFACE entities of an ASCII DXF file, grouped into
// at most 150 layers whose names select their textures.
#pragma once

#include <GL/gl.h>

#include <cstdint>
#include <cstdio>
#include <vector>

struct Face {
    float corners[4][3];
    float normal[3]; // unit length, or (0, 0, 0) for a degenerate face
};

struct FaceLayer {
    std::vector<Face> faces;
    std::uint32_t faceCount = 0;
    char name[32] = {};
    GLuint texture = 0;
    bool textured = false;
};

class FaceModel {
  public:
    static constexpr int SlotCount = 150;

    explicit FaceModel(const char* path); // sets loadFailed on every failure
    ~FaceModel();

    void draw() const;

    FaceLayer layers[SlotCount];

    FaceModel(const FaceModel&) = delete;
    FaceModel& operator=(const FaceModel&) = delete;
};

// 1 when a texture was made for the layer name (underscores already turned into full stops).
int loadLayerTexture(const char* name, GLuint& texture);
