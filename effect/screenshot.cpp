// Reading the finished frame back and saving it as the next free screenshot file.
#include "effect/screenshot.h"

#include "effect/screenshot_file.h"

#include <GL/gl.h>
#include <cstddef>
#include <memory>
#include <new>

namespace {

// RGBA rows as OpenGL reads them, bottom row first, into the file's RGB rows, top row first.
void toFileRows(const unsigned char* rgba, unsigned char* rgb, int width, int height) {
    const std::size_t rowPixels = static_cast<std::size_t>(width);
    for (int row = 0; row < height; ++row) {
        const unsigned char* in = rgba + static_cast<std::size_t>(height - 1 - row) * rowPixels * 4;
        unsigned char* out = rgb + static_cast<std::size_t>(row) * rowPixels * 3;
        for (std::size_t x = 0; x < rowPixels; ++x, in += 4, out += 3) {
            out[0] = in[0];
            out[1] = in[1];
            out[2] = in[2];
        }
    }
}

} // namespace

int saveFrameAsScreenshot(int width, int height, const char* directory) {
    if (width <= 0 || height <= 0) return ScreenshotFailed;
    const std::size_t pixels = static_cast<std::size_t>(width) * static_cast<std::size_t>(height);

    // RGBA bottom row first as OpenGL reads it (the page's WebGL reads no other format), and RGB
    // top row first as the file holds it; allocated only for the key press, released on every path.
    std::unique_ptr<unsigned char[]> asRead(new (std::nothrow) unsigned char[pixels * 4]);
    std::unique_ptr<unsigned char[]> asFiled(new (std::nothrow) unsigned char[pixels * 3]);
    if (!asRead || !asFiled) return ScreenshotFailed;

    GLint oldAlignment = 4;
    glGetIntegerv(GL_PACK_ALIGNMENT, &oldAlignment);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, asRead.get());
    glPixelStorei(GL_PACK_ALIGNMENT, oldAlignment);

    toFileRows(asRead.get(), asFiled.get(), width, height);
    asRead.reset();
    return writeScreenshotFile(directory, asFiled.get(), pixels * 3);
}
