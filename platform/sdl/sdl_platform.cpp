// The window-system layer on SDL2.
//
// SDL has no window classes, device contexts or pixel-format indices; they are records
// (platform/recorded_handles.h), so that the shell can run its opening and closing sequence, with
// every failure it reports, the same way on any desktop. SDL's events become the program's in
// pollEvents, through the tables of sdl_events.cpp, and only there.
#include "platform/platform.h"

#include "platform/app_icon.h"
#include "platform/box_answering.h"
#include "platform/quit_signals.h"
#include "platform/recorded_handles.h"
#include "platform/sdl/sdl_layer.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>

namespace platform {

struct NativeWindow {
    SDL_Window* sdl = nullptr;
    Uint32 id = 0;
    int classIndex = -1;
    NativeDeviceContext device{nullptr};
};

struct NativeGlContext {
    SDL_GLContext sdl;
    NativeWindow* window;
};

namespace {

constexpr int MaxWindows = 4;
// Larger windows are refused rather than handed to the X server, which answers an impossible size
// with a protocol error that ends the process.
constexpr int MaxWindowSide = 16384;

bool initialized = false;
// SDL's invisible drivers have no pointer to read or warp; there the pointer is only the point
// the layer keeps, so that mouse look sees no movement.
bool virtualCursor = false;
NativeWindow windows[MaxWindows];
bool windowUsed[MaxWindows] = {};

// The size asked for by changeDisplayMode; applied when the full-screen window is created.
bool modeChanged = false;
SDL_DisplayMode chosenMode{};

bool glLoaded = false;
bool signalDelivered = false; // the quit that a signal becomes is delivered once
bool quitPosted = false;
int postedExitCode = 0;

// Ends the program from inside a message box's call, as the loop's Quit would end it: the desktop
// mode comes back, the windows go, and the exit code is the Quit message's 0.
[[noreturn]] void endAtOnce();

NativeWindow* windowById(Uint32 id) {
    for (int i = 0; i < MaxWindows; ++i)
        if (windowUsed[i] && windows[i].id == id) return &windows[i];
    return nullptr;
}

NativeWindow* windowBySdl(SDL_Window* sdl) {
    for (int i = 0; i < MaxWindows; ++i)
        if (windowUsed[i] && windows[i].sdl == sdl) return &windows[i];
    return nullptr;
}

bool isLive(WindowHandle window) {
    for (int i = 0; i < MaxWindows; ++i)
        if (windowUsed[i] && &windows[i] == window) return true;
    return false;
}

void setGlAttributes(const PixelFormat& format) {
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, format.doubleBuffer ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE,
                        format.depthBits > 0 && format.depthBits <= 32 ? format.depthBits : 0);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 0);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, 0);
    // Channel sizes are minimums: a 16-bit request is met by any deeper visual as well.
    int red = 0, green = 0, blue = 0;
    if (format.colorBits >= 24)
        red = green = blue = 8;
    else if (format.colorBits >= 16)
        red = 5, green = 6, blue = 5;
    else if (format.colorBits >= 15)
        red = green = blue = 5;
    else if (format.colorBits >= 8)
        red = 3, green = 3, blue = 2;
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, red);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, green);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, blue);
}

void applyIcon(NativeWindow* window, int iconId) {
    static std::uint32_t pixels[AppIconSize * AppIconSize];
    if (!drawAppIcon(iconId, pixels)) return;
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(pixels, AppIconSize, AppIconSize, 32,
                                                              AppIconSize * 4, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) return;
    SDL_SetWindowIcon(window->sdl, surface);
    SDL_FreeSurface(surface);
}

// Wayland's client library finds the compositor's socket through XDG_RUNTIME_DIR unless
// WAYLAND_DISPLAY is an absolute path or WAYLAND_SOCKET hands over an open one.
bool waylandReachable() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    const char* display = std::getenv("WAYLAND_DISPLAY");
    return (runtime && *runtime) || (display && display[0] == '/') || std::getenv("WAYLAND_SOCKET");
}

// Without a way to the compositor SDL's Wayland probe can only fail, and libwayland says so on
// standard error ("error: XDG_RUNTIME_DIR is invalid or not set"); every other driver keeps its
// place in SDL's order. An SDL_VIDEODRIVER of the user's own outranks this hint.
void skipUnreachableWayland() {
    if (waylandReachable()) return;
    std::string drivers;
    for (int i = 0; i < SDL_GetNumVideoDrivers(); ++i) {
        const char* name = SDL_GetVideoDriver(i);
        if (!name || std::strcmp(name, "wayland") == 0) continue;
        if (!drivers.empty()) drivers += ',';
        drivers += name;
    }
    SDL_SetHint(SDL_HINT_VIDEODRIVER, drivers.c_str());
}

// Why no real display was found, as the user can mend it: no display named at all, or an X
// display named that does not answer (its server not running, or not letting this user in).
void describeMissingDisplay(char* reason, int reasonSize, const char* offered) {
    const char* x11 = std::getenv("DISPLAY");
    if (x11 && *x11)
        std::snprintf(
            reason, reasonSize,
            "the X display '%s' (DISPLAY) does not answer (no server there, or it refuses this user); "
            "SDL offered only '%s'",
            x11, offered);
    else if (!waylandReachable())
        std::snprintf(reason, reasonSize,
                      "no display is set: DISPLAY is not set and no Wayland compositor is named "
                      "(WAYLAND_DISPLAY, XDG_RUNTIME_DIR); SDL offered only '%s'",
                      offered);
    else
        std::snprintf(reason, reasonSize,
                      "the Wayland compositor does not answer and DISPLAY is not set; "
                      "SDL offered only '%s'",
                      offered);
}

} // namespace

// ---- the layer itself ----------------------------------------------------------------------

bool initialize(char* reason, int reasonSize) {
    if (initialized) return true;
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1"); // the layer's own handler, which also ends boxes
    SDL_SetHint(SDL_HINT_QUIT_ON_LAST_WINDOW_CLOSE, "0");
    SDL_SetHint(SDL_HINT_VIDEO_MINIMIZE_ON_FOCUS_LOSS, "0");
    skipUnreachableWayland();
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER | SDL_INIT_EVENTS) != 0) {
        if (reason && reasonSize > 0) std::snprintf(reason, reasonSize, "%s", SDL_GetError());
        return false;
    }
    // SDL's invisible drivers count as a display only when they were asked for by name.
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    const bool invisible =
        driver && (std::strcmp(driver, "offscreen") == 0 || std::strcmp(driver, "dummy") == 0);
    if (!driver || (invisible && !(asked && SDL_strcasecmp(asked, driver) == 0))) {
        if (reason && reasonSize > 0) describeMissingDisplay(reason, reasonSize, driver ? driver : "none");
        SDL_Quit();
        return false;
    }
    virtualCursor = invisible;
    sdl::forgetPointer();
    SDL_DisableScreenSaver();
    catchQuitSignals();
    signalDelivered = false;
    quitPosted = false;
    initialized = true;
    return true;
}

void shutdown() {
    if (!initialized) return;
    releaseQuitSignals();
    quitPosted = false;
    if (glLoaded) SDL_GL_UnloadLibrary();
    glLoaded = false;
    SDL_Quit();
    initialized = false;
}

// ---- the program's own files -----------------------------------------------------------------

const char* executableFolder() {
    static const std::string folder = [] {
        char* base = SDL_GetBasePath();
        std::string path = base ? base : "";
        SDL_free(base);
        return path;
    }();
    return folder.c_str();
}

namespace {

void endAtOnce() {
    restoreDisplayMode();
    SDL_Quit(); // destroys the windows and sends what the X connection still holds
    std::fflush(nullptr);
    std::_Exit(0);
}

} // namespace

// ---- the command line's answers --------------------------------------------------------------

bool showAnswer(const char* text, const char*) {
    return std::fputs(text ? text : "", stdout) >= 0 && std::fflush(stdout) == 0;
}

// ---- events ---------------------------------------------------------------------------------

void pollEvents(InputSink& sink) {
    SDL_Event event;
    while (SDL_PollEvent(&event))
        if (sdl::deliver(event, sink)) return;
    if (quitSignalled() && !signalDelivered) {
        signalDelivered = true;
        sink.quit(0);
    } else if (quitPosted) {
        quitPosted = false;
        sink.quit(postedExitCode);
    }
}

void postQuit(int exitCode) {
    quitPosted = true;
    postedExitCode = exitCode;
}

namespace sdl {

WindowHandle windowOf(Uint32 id) {
    return windowById(id);
}

WindowHandle keyboardWindowOf(Uint32 id) {
    if (id != 0) return windowById(id);
    WindowHandle only = nullptr;
    for (int i = 0; i < MaxWindows; ++i) {
        if (!windowUsed[i]) continue;
        if (only) return nullptr;
        only = &windows[i];
    }
    return only;
}

Uint32 windowId(WindowHandle window) {
    return isLive(window) ? window->id : 0;
}

void clientOrigin(WindowHandle window, int& x, int& y) {
    x = 0;
    y = 0;
    if (isLive(window)) SDL_GetWindowPosition(window->sdl, &x, &y);
}

bool minimized(WindowHandle window) {
    return isLive(window) && (SDL_GetWindowFlags(window->sdl) & SDL_WINDOW_MINIMIZED) != 0;
}

} // namespace sdl

// ---- window class ----------------------------------------------------------------------------

bool recorded::classHasWindows(int index) {
    for (int i = 0; i < MaxWindows; ++i)
        if (windowUsed[i] && windows[i].classIndex == index) return true;
    return false;
}

// ---- display mode ----------------------------------------------------------------------------

// X11 cannot change the colour depth of a running display, so the depth only has to be one a
// display can have; the size must be a mode the display lists.
DisplayChange changeDisplayMode(int width, int height, int bits) {
    if (width <= 0 || height <= 0 || bits <= 0 || bits > 32) return DisplayChange::BadMode;
    const int count = SDL_GetNumDisplayModes(0);
    if (count < 1) return DisplayChange::Failed;
    for (int i = 0; i < count; ++i) {
        SDL_DisplayMode mode;
        if (SDL_GetDisplayMode(0, i, &mode) != 0) continue;
        if (mode.w == width && mode.h == height) {
            chosenMode = mode;
            modeChanged = true;
            return DisplayChange::Successful;
        }
    }
    return DisplayChange::BadMode;
}

void restoreDisplayMode() {
    modeChanged = false;
    for (int i = 0; i < MaxWindows; ++i)
        if (windowUsed[i] && (SDL_GetWindowFlags(windows[i].sdl) & SDL_WINDOW_FULLSCREEN))
            SDL_SetWindowFullscreen(windows[i].sdl, 0);
}

// The mode changes whenever it is asked to.
void setFullScreenKey(int) {}

// ---- windows ---------------------------------------------------------------------------------

WindowHandle createWindow(const char* className, const char* title, WindowStyle style, int x, int y,
                          int clientWidth, int clientHeight, const PixelFormat& format) {
    const int classIndex = recorded::findClass(className);
    if (classIndex < 0 || clientWidth <= 0 || clientHeight <= 0 || clientWidth > MaxWindowSide ||
        clientHeight > MaxWindowSide)
        return nullptr;
    int slot = -1;
    for (int i = 0; i < MaxWindows && slot < 0; ++i)
        if (!windowUsed[i]) slot = i;
    if (slot < 0) return nullptr;

    // Loaded once for the rest of the run, with the first window: SDL unloads the GL library with
    // its last GL window and loads it again with the next, and each load leaves a window's
    // colormap behind on X11.
    if (!glLoaded) glLoaded = SDL_GL_LoadLibrary(nullptr) == 0;
    if (recorded::plausibleFormat(format))
        setGlAttributes(format);
    else
        SDL_GL_ResetAttributes();
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN;
    // A framed window is the desktop's ordinary one, which the user may resize and maximize.
    if (style == WindowStyle::Popup)
        flags |= SDL_WINDOW_BORDERLESS | (modeChanged ? SDL_WINDOW_FULLSCREEN : 0);
    else
        flags |= SDL_WINDOW_RESIZABLE;
    SDL_Window* sdl = SDL_CreateWindow(title ? title : "", x, y, clientWidth, clientHeight, flags);
    if (!sdl) return nullptr;
    if (style == WindowStyle::Popup && modeChanged) SDL_SetWindowDisplayMode(sdl, &chosenMode);

    NativeWindow& window = windows[slot];
    window = NativeWindow{};
    window.sdl = sdl;
    window.id = SDL_GetWindowID(sdl);
    window.classIndex = classIndex;
    window.device.window = &window;
    windowUsed[slot] = true;
    applyIcon(&window, recorded::classIcon(classIndex));
    return &window;
}

bool destroyWindow(WindowHandle window) {
    if (!isLive(window)) return false;
    const sdl::WindowColormap colormap = sdl::windowColormap(window->sdl);
    SDL_DestroyWindow(window->sdl);
    sdl::freeColormap(colormap);
    // Events still queued in SDL for the gone window are dropped by sdl::deliver, which no longer
    // finds its id.
    for (int i = 0; i < MaxWindows; ++i)
        if (&windows[i] == window) windowUsed[i] = false;
    *window = NativeWindow{};
    return true;
}

void showWindow(WindowHandle window) {
    if (!isLive(window)) return;
    SDL_ShowWindow(window->sdl);
}

void setForegroundWindow(WindowHandle window) {
    if (isLive(window)) SDL_RaiseWindow(window->sdl);
}

void setFocus(WindowHandle window) {
    if (isLive(window)) SDL_SetWindowInputFocus(window->sdl);
}

WindowHandle focusWindow() {
    SDL_Window* focused = initialized ? SDL_GetKeyboardFocus() : nullptr;
    return focused ? windowBySdl(focused) : nullptr;
}

bool clientSize(WindowHandle window, int& width, int& height) {
    if (!isLive(window)) return false;
    SDL_GetWindowSize(window->sdl, &width, &height);
    return true;
}

// SDL's window position is its client area's, in desktop coordinates.
bool clientToScreen(WindowHandle window, int& x, int& y) {
    if (!isLive(window)) return false;
    int left = 0, top = 0;
    SDL_GetWindowPosition(window->sdl, &left, &top);
    x += left;
    y += top;
    return true;
}

// ---- GL surface and context ------------------------------------------------------------------

DeviceContext recorded::liveDevice(WindowHandle window) {
    return isLive(window) ? &window->device : nullptr;
}

GlContext createContext(DeviceContext device) {
    if (!device || !isLive(device->window)) return nullptr;
    SDL_GLContext sdl = SDL_GL_CreateContext(device->window->sdl);
    if (!sdl) return nullptr;
    NativeGlContext* context = new (std::nothrow) NativeGlContext{sdl, device->window};
    if (!context) SDL_GL_DeleteContext(sdl);
    return context;
}

bool makeCurrent(DeviceContext device, GlContext context) {
    if (!device && !context) return SDL_GL_MakeCurrent(nullptr, nullptr) == 0;
    if (!device || !context || !isLive(device->window)) return false;
    if (SDL_GL_MakeCurrent(device->window->sdl, context->sdl) != 0) return false;
    // The program measures its own speed: never wait for the vertical retrace. Some drivers
    // (GLX under Xvfb) refuse the call; that changes nothing.
    SDL_GL_SetSwapInterval(0);
    return true;
}

bool deleteContext(GlContext context) {
    if (!context) return false;
    SDL_GL_DeleteContext(context->sdl);
    delete context;
    return true;
}

void swapBuffers(DeviceContext device) {
    if (device && isLive(device->window)) SDL_GL_SwapWindow(device->window->sdl);
}

// ---- cursor ----------------------------------------------------------------------------------

void showCursor(bool visible) {
    SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

// The pointer as the motion events left it: reading it asks the display server nothing, and so
// does holding it where it already is. Only a pointer that has left the window, or was never
// seen, is asked for once.
bool getCursorPos(int& x, int& y) {
    if (!sdl::pointerKnown() && !virtualCursor) {
        int globalX = 0, globalY = 0;
        SDL_GetGlobalMouseState(&globalX, &globalY);
        sdl::pointerMoved(globalX, globalY);
    }
    sdl::pointer(x, y);
    return true;
}

bool setCursorPos(int x, int y) {
    int atX = 0, atY = 0;
    const bool there = sdl::pointer(atX, atY) && atX == x && atY == y;
    sdl::pointerMoved(x, y);
    if (there || virtualCursor) return true;
    return SDL_WarpMouseGlobal(x, y) == 0;
}

// ---- message boxes ---------------------------------------------------------------------------

BoxAnswer messageBox(const char* text, const char* caption, BoxIcon icon, BoxButtons buttons,
                     WindowHandle owner) {
    if (BoxAnswerer* answerer = boxAnswerer()) return answerer->answer(text, caption, icon, buttons);
    const BoxAnswer fallback = buttons == BoxButtons::YesNo ? BoxAnswer::Yes : BoxAnswer::Ok;
    const SDL_MessageBoxButtonData yesNo[] = {
        {SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT, static_cast<int>(BoxAnswer::No), "No"},
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT, static_cast<int>(BoxAnswer::Yes), "Yes"},
    };
    const SDL_MessageBoxButtonData ok[] = {
        {SDL_MESSAGEBOX_BUTTON_RETURNKEY_DEFAULT | SDL_MESSAGEBOX_BUTTON_ESCAPEKEY_DEFAULT,
         static_cast<int>(BoxAnswer::Ok), "OK"},
    };
    Uint32 flags = 0;
    if (icon == BoxIcon::Error)
        flags = SDL_MESSAGEBOX_ERROR;
    else if (icon == BoxIcon::Warning)
        flags = SDL_MESSAGEBOX_WARNING;
    else if (icon == BoxIcon::Information || icon == BoxIcon::Question)
        flags = SDL_MESSAGEBOX_INFORMATION;
    SDL_MessageBoxData data{};
    data.flags = flags;
    data.window = isLive(owner) ? owner->sdl : nullptr;
    data.title = caption ? caption : "";
    data.message = text ? text : "";
    data.numbuttons = buttons == BoxButtons::YesNo ? 2 : 1;
    data.buttons = buttons == BoxButtons::YesNo ? yesNo : ok;
    if (quitSignalled()) endAtOnce();
    int pressed = -1;
    int shown = 0;
    {
        const BoxInChild box;
        shown = SDL_ShowMessageBox(&data, &pressed);
    }
    if (quitSignalled()) endAtOnce();
    if (shown != 0) {
        std::fprintf(stderr, "message box not shown (%s): %s: %s\n", SDL_GetError(), data.title,
                     data.message);
        return fallback;
    }
    if (pressed < 0)
        return buttons == BoxButtons::YesNo ? BoxAnswer::No : BoxAnswer::Ok; // closed like Escape
    return static_cast<BoxAnswer>(pressed);
}

void setTextLanguage(bool) {}

// ---- clock -----------------------------------------------------------------------------------

std::int64_t performanceFrequency() {
    return static_cast<std::int64_t>(SDL_GetPerformanceFrequency());
}
std::int64_t performanceCounter() {
    return static_cast<std::int64_t>(SDL_GetPerformanceCounter());
}
std::uint32_t milliseconds() {
    return SDL_GetTicks();
}

} // namespace platform
