/*
 * Points OpenGL's fixed-function arrays straight into the caller's buffer, which must therefore
 * outlive the draws; the destructor disables what the constructor and the optional calls enabled.
 */
#include "render/client_arrays.h"

ClientArrays::ClientArrays(const GLfloat* vertices, int floatsPerVertex, int positionSize)
    : base(vertices), stride(static_cast<GLsizei>(floatsPerVertex * sizeof(GLfloat))) {
    glEnableClientState(GL_VERTEX_ARRAY);
    glVertexPointer(positionSize, GL_FLOAT, stride, base);
}

ClientArrays::~ClientArrays() {
    if (withNormals) glDisableClientState(GL_NORMAL_ARRAY);
    if (withColours) glDisableClientState(GL_COLOR_ARRAY);
    if (withTexCoords) glDisableClientState(GL_TEXTURE_COORD_ARRAY);
    glDisableClientState(GL_VERTEX_ARRAY);
}

void ClientArrays::texCoords(int offset) {
    glEnableClientState(GL_TEXTURE_COORD_ARRAY);
    // `offset` counts floats but the stride is in bytes: with 8 floats per vertex and offset 3,
    // pairs start 12 bytes in and 32 apart.
    glTexCoordPointer(2, GL_FLOAT, stride, base + offset);
    withTexCoords = true;
}

void ClientArrays::colours(int offset) {
    glEnableClientState(GL_COLOR_ARRAY);
    glColorPointer(4, GL_FLOAT, stride, base + offset);
    withColours = true;
}

void ClientArrays::normals(int offset) {
    glEnableClientState(GL_NORMAL_ARRAY);
    glNormalPointer(GL_FLOAT, stride, base + offset);
    withNormals = true;
}
