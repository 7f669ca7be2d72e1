// Every level of the bound GL_TEXTURE_2D from one 8-bit RGB picture, as gluBuild2DMipmaps makes
// them: a picture whose sides are not powers of two is rescaled first (render/mipmap_levels.h),
// to the largest size that the driver takes.
#pragma once

#include <GL/gl.h>

// `rgb` holds width x height pixels, rows tightly packed, bottom row first. False, with the
// levels made so far left in place, when the memory for a level cannot be had, as GLU reports
// GLU_OUT_OF_MEMORY; the unpack alignment is the caller's again afterwards.
bool buildMipmaps(GLint internalFormat, int width, int height, const unsigned char* rgb);

// The level-0 size buildMipmaps gives a width x height picture: the nearest powers of two,
// halved (both) until the driver takes the texture.
void mipmapBaseSize(GLint internalFormat, int width, int height, int& baseWidth, int& baseHeight);
