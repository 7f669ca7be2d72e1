// The window-system layer in the browser page: the canvas and its WebGL context through
// emscripten's GLFW3 (the one way that sets up the legacy GL emulation the program's GL 1.1 calls
// run on), input from html5 callbacks (web_events.cpp), full screen through the Fullscreen API
// (web_display_mode.cpp), boxes as the page's modal dialogs (web_message_box.cpp).
//
// The page has no window classes, device contexts or pixel-format indices; they are records, as
// in the SDL layer (platform/recorded_handles.h), so that the shell runs its opening and closing
// sequence the same way. The main loop stays one loop: each buffer swap lets the browser have its
// turn (web_page.cpp), which -sASYNCIFY makes possible in the middle of the program's own call
// stack.
#include "platform/platform.h"

#include "platform/recorded_handles.h"
#include "platform/web/web_layer.h"

#include <GLFW/glfw3.h>

#include <cstdio>
#include <cstring>
#include <new>

namespace platform {

struct NativeWindow {
    GLFWwindow* glfw = nullptr;
    bool fullScreen = false;
    int classIndex = -1;
    NativeDeviceContext device{nullptr};
};

struct NativeGlContext {
    NativeWindow* window;
};

namespace {

// WebGL's drawing buffer is far smaller than this everywhere; a larger canvas is refused here.
constexpr int MaxWindowSide = 16384;

bool initialized = false;
// GLFW of emscripten has one window, the canvas.
NativeWindow theWindow;
bool windowUsed = false;
bool cursorShown = true;
bool locked = false;

bool isLive(WindowHandle window) {
    return windowUsed && window == &theWindow;
}

// The frame buffer WebGL offers: 8 bits a channel whatever the depth asked for, and no alpha, so
// that the page composites the canvas as the opaque picture a desktop window shows.
void setContextHints(const PixelFormat& format) {
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_ALPHA_BITS, 0);
    glfwWindowHint(GLFW_DEPTH_BITS, format.depthBits);
    glfwWindowHint(GLFW_STENCIL_BITS, 0);
    glfwWindowHint(GLFW_SAMPLES, 0);
}

} // namespace

namespace web {

WindowHandle liveWindow() {
    return windowUsed ? &theWindow : nullptr;
}

bool liveWindowIsFullScreen() {
    return windowUsed && theWindow.fullScreen;
}

bool cursorHidden() {
    return !cursorShown;
}

void lockPointerFromInput() {
    if (windowUsed && !cursorShown && !locked) requestPointerLock();
}

void releasePointerIfShown() {
    if (cursorShown && locked) exitPointerLock();
}

void pointerLockChanged(bool isLocked) {
    locked = isLocked;
}

bool pointerLocked() {
    return locked;
}

} // namespace web

// ---- the layer itself ----------------------------------------------------------------------

bool initialize(char* reason, int reasonSize) {
    if (initialized) return true;
    if (glfwInit() != GLFW_TRUE) {
        if (reason && reasonSize > 0)
            std::snprintf(reason, reasonSize, "%s", "GLFW found no canvas in the page");
        return false;
    }
    web::takeGivenFiles();
    web::listenToThePage();
    locked = web::canvasHoldsPointer();
    initialized = true;
    return true;
}

void shutdown() {
    if (!initialized) return;
    web::stopListening();
    web::exitPointerLock();
    glfwTerminate();
    initialized = false;
    web::programEnded();
}

// ---- the program's own files -----------------------------------------------------------------

// The page's program has no folder of its own: data/ and the screenshots are in its working one.
const char* executableFolder() {
    return "";
}

// ---- the command line's answers --------------------------------------------------------------

bool showAnswer(const char* text, const char*) {
    return std::fputs(text ? text : "", stdout) >= 0 && std::fflush(stdout) == 0;
}

// ---- window class ----------------------------------------------------------------------------

bool recorded::classHasWindows(int index) {
    return windowUsed && theWindow.classIndex == index;
}

// ---- windows ---------------------------------------------------------------------------------

// The canvas's drawing buffer is the client area, clientWidth x clientHeight in either style; in
// full screen the browser scales it to the screen. The position has no meaning in a page.
WindowHandle createWindow(const char* className, const char* title, WindowStyle style, int, int,
                          int clientWidth, int clientHeight, const PixelFormat& format) {
    const int classIndex = recorded::findClass(className);
    if (!initialized || classIndex < 0 || windowUsed || clientWidth <= 0 || clientHeight <= 0 ||
        clientWidth > MaxWindowSide || clientHeight > MaxWindowSide || !recorded::plausibleFormat(format))
        return nullptr;
    setContextHints(format);
    GLFWwindow* glfw = glfwCreateWindow(clientWidth, clientHeight, title ? title : "", nullptr, nullptr);
    if (!glfw) return nullptr;
    theWindow = NativeWindow{};
    theWindow.glfw = glfw;
    theWindow.fullScreen = style == WindowStyle::Popup;
    theWindow.classIndex = classIndex;
    theWindow.device.window = &theWindow;
    windowUsed = true;
    web::setTitle(title);
    return &theWindow;
}

bool destroyWindow(WindowHandle window) {
    if (!isLive(window)) return false;
    glfwDestroyWindow(window->glfw);
    windowUsed = false;
    theWindow = NativeWindow{};
    return true;
}

void showWindow(WindowHandle window) {
    if (isLive(window)) web::showCanvas();
}

void setForegroundWindow(WindowHandle) {}

void setFocus(WindowHandle) {}

// The keyboard is the page's: the live window has it.
WindowHandle focusWindow() {
    return web::liveWindow();
}

bool clientSize(WindowHandle window, int& width, int& height) {
    if (!isLive(window)) return false;
    web::canvasSize(width, height);
    return true;
}

// The canvas's top-left corner is the desktop's.
bool clientToScreen(WindowHandle window, int&, int&) {
    return isLive(window);
}

// ---- GL surface and context ------------------------------------------------------------------

DeviceContext recorded::liveDevice(WindowHandle window) {
    return isLive(window) ? &window->device : nullptr;
}

// The WebGL context came with the window; this is its record.
GlContext createContext(DeviceContext device) {
    if (!device || !isLive(device->window)) return nullptr;
    return new (std::nothrow) NativeGlContext{device->window};
}

bool makeCurrent(DeviceContext device, GlContext context) {
    if (!device && !context) return true;
    if (!device || !context || !isLive(device->window) || context->window != device->window) return false;
    glfwMakeContextCurrent(device->window->glfw);
    return true;
}

bool deleteContext(GlContext context) {
    if (!context) return false;
    delete context;
    return true;
}

// The browser shows the frame once the program gives it its turn; nothing waits for the display.
void swapBuffers(DeviceContext device) {
    if (!device || !isLive(device->window)) return;
    glfwSwapBuffers(device->window->glfw);
    web::yieldFrame();
}

// ---- cursor ----------------------------------------------------------------------------------

void showCursor(bool visible) {
    cursorShown = visible;
    web::setCursorStyle(visible);
}

bool getCursorPos(int& x, int& y) {
    web::pointer(x, y);
    return true;
}

bool setCursorPos(int x, int y) {
    web::putPointer(x, y);
    return true;
}

// ---- clock -----------------------------------------------------------------------------------

// performance.now in microseconds, standing still while the page is hidden (web_page.cpp); the
// browser coarsens it (Chromium: to 0.1 ms in a page that is not cross-origin isolated).
std::int64_t performanceFrequency() {
    return 1000000;
}

std::int64_t performanceCounter() {
    return static_cast<std::int64_t>(web::pageClock() * 1000.0);
}

std::uint32_t milliseconds() {
    return static_cast<std::uint32_t>(static_cast<std::int64_t>(web::pageClock()));
}

} // namespace platform
