// BMP files as OpenGL textures. Each stores a new texture name in `texture` (left bound) when it
// makes one, and otherwise leaves `texture` untouched and says why; it shows no box itself.
#pragma once

#include "media/dib_decoder.h"

#include <GL/gl.h>

// What an image file gave. With nothing made, `decoder` is the decoder's refusal, or None when
// the file could not be opened at all; the boxes for both are the caller's to show.
struct ImageLoad {
    bool made = false;
    DibFailure decoder = DibFailure::None;
    explicit operator bool() const { return made; }
};

// The picture of a BMP file: DibFailure::None without a picture when the file cannot be opened,
// otherwise the decoder's result.
DibDecoded loadRgbImage(const char* fileName);

// Linear filters, clamped edges, one level, not rescaled (the font): a picture wider or taller
// than the driver's largest texture fails like one that cannot be read.
ImageLoad loadClampedTexture(const char* fileName, GLuint& texture);
// Linear / nearest-mipmap filters, repeating edges, every level built as GLU builds them
// (render/mipmap_texture.h): the model layers.
ImageLoad loadMipmappedTexture(const char* fileName, GLuint& texture);
