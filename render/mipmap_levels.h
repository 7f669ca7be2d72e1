// The pictures of a mipmapped texture as GLU's gluBuild2DMipmaps makes them from 8-bit RGB
// pixels with tightly packed rows: level 0 rescaled to sides that are powers of two with GLU's
// box filter, each further level the 2 x 2 average of the one before. GLU's arithmetic throughout
// (float weights summed in GLU's order and truncated; averages rounded as GLU rounds them), so the
// texels are the ones GLU gave OpenGL.
#pragma once

// GLU's power of two for a side: the lower one below 1.5 times it, else the higher (100 -> 128,
// 60 -> 64, 5 -> 4, 6 -> 8); 0 for a side below 1.
int nearestPowerOfTwo(int side);

// Rescales `width` x `height` pixels to `outWidth` x `outHeight` with GLU's box filter: each
// output pixel is the area-weighted mean of the input pixels under it.
void scaleRgb(const unsigned char* in, int width, int height, unsigned char* out, int outWidth,
              int outHeight);

// The next level of `width` x `height` pixels (not both 1): each pixel the mean of a 2 x 2 block
// rounded half up, or, for a picture one pixel high or wide, of two pixels rounded down.
void halveRgb(const unsigned char* in, int width, int height, unsigned char* out);
