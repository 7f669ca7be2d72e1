// The texture set-up of the blur texture, the font and the bench's floor.
#pragma once

#include <GL/gl.h>

// A new texture name, bound to GL_TEXTURE_2D, with linear minification and magnification
// filters and clamped edges in s and t; no image yet.
GLuint newClampedTexture();
