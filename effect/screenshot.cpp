// Reading the finished frame back and saving it as the next free screenshot file.
#include "effect/screenshot.h"

#include "effect/screenshot_file.h"

#include <GL/gl.h>
#include <cstddef>
#include <memory>
#include <new>

int saveFrameAsScreenshot(int width, int height, const char* directory) {
    if (width <= 0 || height <= 0) return ScreenshotFailed;
    const std::size_t count = static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 3;

    // Bottom row first as OpenGL delivers it, and top row first as the file holds it; allocated
    // only for the key press, released on every path.
    std::unique_ptr<unsigned char[]> asRead(new (std::nothrow) unsigned char[count]);
    std::unique_ptr<unsigned char[]> asFiled(new (std::nothrow) unsigned char[count]);
    if (!asRead || !asFiled) return ScreenshotFailed;

    GLint oldAlignment = 4;
    glGetIntegerv(GL_PACK_ALIGNMENT, &oldAlignment);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, asRead.get());
    glPixelStorei(GL_PACK_ALIGNMENT, oldAlignment);

    flipRows(asRead.get(), asFiled.get(), width, height);
    asRead.reset();
    return writeScreenshotFile(directory, asFiled.get(), count);
}
