// Drawing the model in immediate mode, and releasing its layers.
#include "model/face_model.h"

namespace {

// Strip order of the corners and the texture coordinate that each carries: two triangles, over
// corners 1, 0, 2 and 0, 2, 3, with the texture stretched once over the face.
struct StripVertex {
    int corner;
    GLfloat texCoord[2];
};
constexpr StripVertex stripOrder[4] = {{1, {1, 0}}, {0, {0, 0}}, {2, {1, 1}}, {3, {0, 1}}};

} // namespace

void FaceModel::draw() const {
    for (const FaceLayer& layer : layers) {
        if (layer.faceCount == 0) continue;
        if (layer.textured) {
            glEnable(GL_TEXTURE_2D);
            glBindTexture(GL_TEXTURE_2D, layer.texture);
        } else {
            glDisable(GL_TEXTURE_2D);
        }
        for (const Face& face : layer.faces) {
            glBegin(GL_TRIANGLE_STRIP);
            glNormal3fv(face.normal);
            for (const StripVertex& vertex : stripOrder) {
                glTexCoord2fv(vertex.texCoord);
                glVertex3fv(face.corners[vertex.corner]);
            }
            glEnd();
        }
    }
    glEnable(GL_TEXTURE_2D);
}

FaceModel::~FaceModel() {
    // A layer cut short before its texture was loaded still holds 0, which names no texture.
    for (FaceLayer& layer : layers)
        if (layer.textured && layer.texture != 0) textures->release(layer.texture);
}
