// Reading the finished frame back and saving it as the next free screenshot file.
#include "effect/screenshot.h"

#include "effect/screenshot_file.h"

#include <GL/gl.h>
#include <cstddef>
#include <memory>
#include <new>

namespace {

// The visible rows, as OpenGL read them (RGBA, `part.columns` wide, bottom row first), into the
// file's RGB rows of the whole picture, top row first; the rest of the file stays as it is.
void toFileRows(const unsigned char* rgba, const VisiblePart& part, int width, int height,
                unsigned char* rgb) {
    const std::size_t fileRow = static_cast<std::size_t>(width) * 3;
    const std::size_t readRow = static_cast<std::size_t>(part.columns) * 4;
    for (int row = 0; row < part.rows; ++row) {
        const int pictureRow = part.firstRow + row;
        const unsigned char* in = rgba + static_cast<std::size_t>(row) * readRow;
        unsigned char* out = rgb + static_cast<std::size_t>(height - 1 - pictureRow) * fileRow;
        for (int x = 0; x < part.columns; ++x, in += 4, out += 3) {
            out[0] = in[0];
            out[1] = in[1];
            out[2] = in[2];
        }
    }
}

} // namespace

int saveFrameAsScreenshot(const FrameLayout& layout, const char* directory) {
    const int width = layout.pictureWidth;
    const int height = layout.pictureHeight;
    if (width <= 0 || height <= 0) return ScreenshotFailed;
    const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    const VisiblePart part = visiblePart(layout);
    const std::size_t visible = static_cast<std::size_t>(part.columns) * static_cast<std::size_t>(part.rows);

    // RGBA of the visible part as OpenGL reads it, and RGB of the whole picture as the file holds
    // it, black where nothing is read; allocated only for the key press, released on every path.
    std::unique_ptr<unsigned char[]> asRead(new (std::nothrow) unsigned char[visible > 0 ? visible * 4 : 1]);
    std::unique_ptr<unsigned char[]> asFiled(new (std::nothrow) unsigned char[pixels * 3]());
    if (!asRead || !asFiled) return ScreenshotFailed;

    if (visible > 0) {
        GLint oldAlignment = 4;
        glGetIntegerv(GL_PACK_ALIGNMENT, &oldAlignment);
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glReadPixels(0, layout.pictureBottom() + part.firstRow, part.columns, part.rows, GL_RGBA,
                     GL_UNSIGNED_BYTE, asRead.get());
        glPixelStorei(GL_PACK_ALIGNMENT, oldAlignment);
        toFileRows(asRead.get(), part, width, height, asFiled.get());
    }
    asRead.reset();
    return writeScreenshotFile(directory, asFiled.get(), pixels * 3);
}

int saveFrameAsScreenshot(int width, int height, const char* directory) {
    return saveFrameAsScreenshot(FrameLayout{width, height, width, height}, directory);
}
