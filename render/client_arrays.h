// Client-side vertex arrays (OpenGL 1.1) of one interleaved buffer of floats, each vertex
// starting with its position: enabled for the draws made while the object lives and disabled
// again when it goes, so that between two drawers no array is enabled. (The page's GL emulation
// has no glPushClientAttrib, and takes one interleaved buffer without copying it.)
#pragma once

#include <GL/gl.h>

class ClientArrays {
  public:
    // `positionSize` floats of position (2 or 3) at the start of every vertex of
    // `floatsPerVertex` floats, the first vertex at `vertices`.
    ClientArrays(const GLfloat* vertices, int floatsPerVertex, int positionSize);
    ~ClientArrays();

    // Two texture-coordinate floats, four colour floats or three normal floats at `offset`
    // floats into every vertex.
    void texCoords(int offset);
    void colours(int offset);
    void normals(int offset);

    ClientArrays(const ClientArrays&) = delete;
    ClientArrays& operator=(const ClientArrays&) = delete;

  private:
    const GLfloat* base;
    GLsizei stride;
    bool withTexCoords = false;
    bool withColours = false;
    bool withNormals = false;
};
