/*
 * Builds a GL context step by step and stores each handle in the object as soon as it is obtained.
 * A step that fails prints a message and returns, so ok() stays false: `context` is set last, once
 * it is current. The destructor uses the same handles to undo what was reached. Pixel reads go to
 * whichever context is current, so makeCurrent() must come first when another one has been used.
 */
#include "tests/support/gl_test_context.h"

#include "platform/platform.h"

#include <GL/gl.h>
#include <cstdio>

namespace {

const char* const TestClass = "CorvelleTest";

} // namespace

GlTestContext::GlTestContext(int width, int height) : w(width), h(height) {
    char reason[256] = {};
    if (!platform::initialize(reason, sizeof reason)) {
        std::fprintf(stderr, "GlTestContext: %s\n", reason);
        return;
    }
    platform::registerWindowClass(TestClass, 103);
    // Each step that fails says so: a test that finds no context then tells why.
    auto failed = [](const char* step) { std::fprintf(stderr, "GlTestContext: %s failed\n", step); };
    const platform::PixelFormat format{24, 16, true, true};
    auto* win = platform::createWindow(TestClass, "Corvelle test", platform::WindowStyle::Framed, 0, 0, width,
                                       height, format);
    if (!win) {
        failed("createWindow");
        return;
    }
    window = win;
    auto* dc = platform::getDeviceContext(win);
    if (!dc) {
        failed("getDeviceContext");
        return;
    }
    device = dc;
    const int index = platform::choosePixelFormat(dc, format);
    if (index == 0) {
        failed("choosePixelFormat");
        return;
    }
    if (!platform::setPixelFormat(dc, index, format)) {
        failed("setPixelFormat");
        return;
    }
    auto* gl = platform::createContext(dc);
    if (!gl) {
        failed("createContext");
        return;
    }
    if (!platform::makeCurrent(dc, gl)) {
        // `context` is not set yet, so the destructor would not delete this one.
        platform::deleteContext(gl);
        failed("makeCurrent");
        return;
    }
    context = gl;
    glViewport(0, 0, width, height);
}

GlTestContext::~GlTestContext() {
    auto* win = static_cast<platform::WindowHandle>(window);
    auto* dc = static_cast<platform::DeviceContext>(device);
    // Undone in reverse order: the context stops being current before it is deleted, and the
    // device context goes back while its window still exists.
    if (context) {
        platform::makeCurrent(nullptr, nullptr);
        platform::deleteContext(static_cast<platform::GlContext>(context));
    }
    if (dc) platform::releaseDeviceContext(win, dc);
    if (win) platform::destroyWindow(win);
    platform::unregisterWindowClass(TestClass);
}

void GlTestContext::makeCurrent() {
    if (context)
        platform::makeCurrent(static_cast<platform::DeviceContext>(device),
                              static_cast<platform::GlContext>(context));
}

std::vector<unsigned char> GlTestContext::readPixels(int x, int y, int width, int height) const {
    std::vector<unsigned char> bytes(static_cast<size_t>(width) * height * 3);
    GLint oldAlignment = 4;
    glGetIntegerv(GL_PACK_ALIGNMENT, &oldAlignment);
    // With alignment 4, a 1 x 2 read would start its second row at byte 4 and end at byte 7, past
    // the 6 bytes allocated.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(x, y, width, height, GL_RGB, GL_UNSIGNED_BYTE, bytes.data());
    glPixelStorei(GL_PACK_ALIGNMENT, oldAlignment);
    return bytes;
}

unsigned GlTestContext::pixel(int x, int y) const {
    const auto bytes = readPixels(x, y, 1, 1);
    // Bytes 0x12, 0x34, 0x56 give 0x123456.
    return (unsigned(bytes[0]) << 16) | (unsigned(bytes[1]) << 8) | bytes[2];
}
