// Reading the finished frame back and saving it as the next free screenshot file.
#include "effect/screenshot.h"

#include "effect/screenshot_file.h"
#include "effect/screenshot_rows.h"

#include <GL/gl.h>
#include <cstddef>
#include <memory>
#include <new>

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
        visibleRowsToFile(asRead.get(), part, width, height, asFiled.get());
    }
    asRead.reset();
    return writeScreenshotFile(directory, asFiled.get(), pixels * 3);
}

int saveFrameAsScreenshot(int width, int height, const char* directory) {
    return saveFrameAsScreenshot(FrameLayout{width, height, width, height}, directory);
}
