// BMP files as OpenGL textures. Both return 1 and store a new texture name in `texture` (left
// bound) on success; on failure they show "Chyba načítania obrázka." under the file name and
// return 0 with `texture` untouched.
#pragma once

#include <GL/gl.h>

// Linear filters, clamped edges, one level, not rescaled (the font): a picture wider or taller
// than the driver's largest texture fails like one that cannot be read.
int loadClampedTexture(const char* fileName, GLuint& texture);
// Linear / nearest-mipmap filters, repeating edges, every level built by GLU (model layers).
int loadMipmappedTexture(const char* fileName, GLuint& texture);
