/*
 * Flips the rows and drops the alpha in a single pass, placing each row by its position in the
 * whole picture, so a cropped part lands where it belongs.
 */
#include "effect/screenshot_rows.h"

#include <cstddef>

void visibleRowsToFile(const unsigned char* rgba, const VisiblePart& part, int width, int height,
                       unsigned char* rgb) {
    const std::size_t fileRow = static_cast<std::size_t>(width) * 3;
    const std::size_t readRow = static_cast<std::size_t>(part.columns) * 4;
    for (int row = 0; row < part.rows; ++row) {
        const int pictureRow = part.firstRow + row;
        const unsigned char* in = rgba + static_cast<std::size_t>(row) * readRow;
        // With height 600, picture row 0 goes to file row 599 and picture row 599 to file row 0.
        unsigned char* out = rgb + static_cast<std::size_t>(height - 1 - pictureRow) * fileRow;
        for (int x = 0; x < part.columns; ++x, in += 4, out += 3) {
            out[0] = in[0];
            out[1] = in[1];
            out[2] = in[2];
        }
    }
}
