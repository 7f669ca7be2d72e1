// The pixel-unpack alignment for the uploads in one scope: the program's pictures have tightly
// packed rows (3 * width bytes), which at OpenGL's default alignment of 4 a width that is not a
// multiple of 4 would read skewed. The caller's alignment comes back when the scope ends.
#pragma once

#include <GL/gl.h>

class UnpackAlignment {
  public:
    explicit UnpackAlignment(GLint alignment) {
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &saved);
        glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
    }
    ~UnpackAlignment() { glPixelStorei(GL_UNPACK_ALIGNMENT, saved); }

    UnpackAlignment(const UnpackAlignment&) = delete;
    UnpackAlignment& operator=(const UnpackAlignment&) = delete;

  private:
    GLint saved = 4;
};
