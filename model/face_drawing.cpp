// Drawing the model from client-side arrays, and releasing its layers.
#include "model/face_model.h"

#include "render/client_arrays.h"

namespace {

// Each face is the strip of corners 1, 0, 2, 3, the texture stretched once over it: corner 0
// takes texture coordinate (0, 0), corner 1 (1, 0), corner 2 (1, 1), corner 3 (0, 1).
constexpr GLfloat TexCoords[4][2] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};

// The strip's two triangles as the rasterizer takes a strip of four, in the same vertex order,
// so that every pixel is the strip's: corners 1, 0, 2, then 2, 0, 3.
constexpr int TriangleCorners[] = {1, 0, 2, 2, 0, 3};
// The same two triangles as lines, in the order a polygon mode of GL_LINE draws their edges
// (each triangle's third corner to its first, first to second, second to third), so that the wire
// frame's pixels are the polygon mode's: the inner diagonal is drawn twice, once each way.
constexpr int EdgeCorners[] = {2, 1, 1, 0, 0, 2, 3, 2, 2, 0, 0, 3};

// Per vertex: position first, then texture coordinate and normal, in one interleaved buffer.
constexpr int PositionAt = 0;
constexpr int TexCoordAt = 3;
constexpr int NormalAt = 5;
constexpr int FloatsPerVertex = 8;

// Faces per draw: a layer of the shipped model is one draw.
constexpr int BatchFaces = 32;

struct Shape {
    GLenum primitive;
    const int* corners;
    int verticesPerFace;
};
constexpr Shape Filled = {GL_TRIANGLES, TriangleCorners, 6};
constexpr Shape Edges = {GL_LINES, EdgeCorners, 12};

void putVertex(const Face& face, int corner, GLfloat* out) {
    for (int i = 0; i < 3; ++i) out[PositionAt + i] = face.corners[corner][i];
    out[TexCoordAt] = TexCoords[corner][0];
    out[TexCoordAt + 1] = TexCoords[corner][1];
    for (int i = 0; i < 3; ++i) out[NormalAt + i] = face.normal[i];
}

void drawBatch(const GLfloat* vertices, const Shape& shape, int faces) {
    ClientArrays arrays(vertices, FloatsPerVertex, 3);
    arrays.texCoords(TexCoordAt);
    arrays.normals(NormalAt);
    glDrawArrays(shape.primitive, 0, faces * shape.verticesPerFace);
}

void drawFaces(const std::vector<Face>& faces, const Shape& shape) {
    GLfloat vertices[BatchFaces * 12 * FloatsPerVertex];
    std::size_t next = 0;
    while (next < faces.size()) {
        int batch = 0;
        GLfloat* out = vertices;
        for (; batch < BatchFaces && next < faces.size(); ++batch, ++next)
            for (int v = 0; v < shape.verticesPerFace; ++v, out += FloatsPerVertex)
                putVertex(faces[next], shape.corners[v], out);
        drawBatch(vertices, shape, batch);
    }
}

} // namespace

void FaceModel::draw() const {
    drawLayers(false);
}

void FaceModel::drawEdges() const {
    drawLayers(true);
}

void FaceModel::drawLayers(bool edges) const {
    for (const FaceLayer& layer : layers) {
        if (layer.faceCount == 0) continue;
        if (layer.textured) {
            glEnable(GL_TEXTURE_2D);
            glBindTexture(GL_TEXTURE_2D, layer.texture);
        } else {
            glDisable(GL_TEXTURE_2D);
        }
        drawFaces(layer.faces, edges ? Edges : Filled);
    }
    glEnable(GL_TEXTURE_2D);
}

FaceModel::~FaceModel() {
    // A layer cut short before its texture was loaded still holds 0, which names no texture.
    for (FaceLayer& layer : layers)
        if (layer.textured && layer.texture != 0) textures->release(layer.texture);
}
