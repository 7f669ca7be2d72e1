// The rows of a screenshot file from the pixels read back: no GL here, so the conversion can be
// tested on its own.
#pragma once

#include "effect/frame_layout.h"

// The visible part of a width x height picture as OpenGL reads it (RGBA, `part.columns` pixels a
// row, tightly packed, the part's bottom row first) into the file's RGB rows of the whole
// picture (3 * width bytes each, no padding, top row first). Bytes outside the part are left as
// they are.
void visibleRowsToFile(const unsigned char* rgba, const VisiblePart& part, int width, int height,
                       unsigned char* rgb);
