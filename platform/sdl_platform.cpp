// The window-system layer on SDL2.
//
// SDL has no window classes, device contexts or pixel-format indices; they are kept here as thin
// records so that the shell can run its opening and closing sequence, with every failure it
// reports, the same way on any desktop.
#include "platform/platform.h"

#include "platform/app_icon.h"
#include "platform/quit_signals.h"
#include "platform/sdl_keys.h"
#include "platform/virtual_keys.h"

#include <SDL2/SDL.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <new>
#include <string>

namespace platform {

struct NativeDeviceContext {
    NativeWindow* window;
};

struct NativeWindow {
    SDL_Window* sdl = nullptr;
    Uint32 id = 0;
    int classIndex = -1;
    NativeDeviceContext device{nullptr};
    void* userData = nullptr;
};

struct NativeGlContext {
    SDL_GLContext sdl;
    NativeWindow* window;
};

namespace {

constexpr int MaxClasses = 4;
constexpr int MaxWindows = 4;
// Larger windows are refused rather than handed to the X server, which answers an impossible size
// with a protocol error that ends the process.
constexpr int MaxWindowSide = 16384;

struct WindowClass {
    char name[64];
    WindowProc proc;
    int iconId;
    bool used;
};

bool initialized = false;
// SDL's invisible drivers have no pointer to read or warp; there the cursor is a point the layer
// keeps itself, so that mouse look sees no movement.
bool virtualCursor = false;
int virtualCursorX = 0;
int virtualCursorY = 0;
WindowClass classes[MaxClasses] = {};
NativeWindow windows[MaxWindows];
bool windowUsed[MaxWindows] = {};
std::deque<Message> pending;

// The size asked for by changeDisplayMode; applied when the full-screen window is created.
bool modeChanged = false;
SDL_DisplayMode chosenMode{};

bool quitPosted = false; // the Quit message that a signal becomes is posted once

// Ends the program from inside a message box's call, as the loop's Quit would end it: the desktop
// mode comes back, the windows go, and the exit code is the Quit message's 0.
[[noreturn]] void endAtOnce();

int findClass(const char* name) {
    for (int i = 0; i < MaxClasses; ++i)
        if (classes[i].used && std::strcmp(classes[i].name, name) == 0) return i;
    return -1;
}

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

WindowProc procOf(WindowHandle window) {
    if (!isLive(window) || window->classIndex < 0) return nullptr;
    return classes[window->classIndex].proc;
}

std::uint32_t activation(NativeWindow* window, bool activated) {
    const bool minimized = window && (SDL_GetWindowFlags(window->sdl) & SDL_WINDOW_MINIMIZED) != 0;
    return (minimized ? 1u << 16 : 0u) | (activated ? 1u : 0u);
}

// Turns one SDL event into the system's own messages, appended to `out`.
void translate(const SDL_Event& event, std::deque<Message>& out) {
    switch (event.type) {
    case SDL_QUIT: // the desktop asks the program to end (signals come through quitSignalled)
        out.push_back(Message{nullptr, MessageKind::Quit, 0, 0});
        break;
    case SDL_WINDOWEVENT: {
        NativeWindow* window = windowById(event.window.windowID);
        if (!window) break;
        switch (event.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED: {
            const auto w = static_cast<std::uint32_t>(event.window.data1) & 0xFFFF;
            const auto h = static_cast<std::uint32_t>(event.window.data2) & 0xFFFF;
            out.push_back(Message{window, MessageKind::Size, 0, w | h << 16});
            break;
        }
        case SDL_WINDOWEVENT_MINIMIZED:
            out.push_back(Message{window, MessageKind::Activate, 1u << 16, 0});
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            out.push_back(Message{window, MessageKind::Activate, activation(window, true), 0});
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            out.push_back(Message{window, MessageKind::Activate, activation(window, false), 0});
            break;
        case SDL_WINDOWEVENT_CLOSE:
            out.push_back(Message{window, MessageKind::Close, 0, 0});
            break;
        default:
            break;
        }
        break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
        NativeWindow* window = windowById(event.key.windowID);
        const int key = virtualKeyOf(event.key.keysym.sym);
        if (!window || key == 0) break;
        // Keys pressed with Alt, Alt itself and F10 are system keys, as on the desktop the
        // program comes from.
        const bool system = (event.key.keysym.mod & KMOD_ALT) != 0 || key == vk::Menu || key == vk::F10;
        const bool down = event.type == SDL_KEYDOWN;
        const MessageKind kind = system ? (down ? MessageKind::SysKeyDown : MessageKind::SysKeyUp)
                                        : (down ? MessageKind::KeyDown : MessageKind::KeyUp);
        const std::uint32_t repeat = down && event.key.repeat != 0 ? KeyWasDown : 0u;
        out.push_back(Message{window, kind, static_cast<std::uint32_t>(key), repeat});
        break;
    }
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
        NativeWindow* window = windowById(event.button.windowID);
        if (!window) break;
        const bool down = event.type == SDL_MOUSEBUTTONDOWN;
        if (event.button.button == SDL_BUTTON_LEFT)
            out.push_back(Message{window, down ? MessageKind::LButtonDown : MessageKind::LButtonUp, 0, 0});
        else if (event.button.button == SDL_BUTTON_RIGHT)
            out.push_back(Message{window, down ? MessageKind::RButtonDown : MessageKind::RButtonUp, 0, 0});
        break;
    }
    default:
        break;
    }
}

// While a window comes up or goes, the desktop sends it its window messages at once, before the
// call returns; the rest of the queue waits for the main loop.
void sendWindowEvents(NativeWindow* window) {
    SDL_PumpEvents();
    SDL_Event events[32];
    std::deque<Message> messages;
    for (;;) {
        const int count = SDL_PeepEvents(events, 32, SDL_GETEVENT, SDL_WINDOWEVENT, SDL_WINDOWEVENT);
        if (count <= 0) break;
        for (int i = 0; i < count; ++i) {
            if (events[i].window.windowID == window->id)
                translate(events[i], messages);
            else
                translate(events[i], pending);
        }
    }
    for (const Message& m : messages)
        if (WindowProc proc = procOf(m.window)) proc(m.window, m.kind, m.wParam, m.lParam);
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

bool plausibleFormat(const PixelFormat& format) {
    return format.rgba && format.colorBits > 0 && format.colorBits <= 32 && format.depthBits >= 0 &&
           format.depthBits <= 32;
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
        if (reason && reasonSize > 0)
            std::snprintf(reason, reasonSize, "no display found (is DISPLAY set?); SDL offered only '%s'",
                          driver ? driver : "none");
        SDL_Quit();
        return false;
    }
    virtualCursor = invisible;
    SDL_DisableScreenSaver();
    catchQuitSignals();
    quitPosted = false;
    initialized = true;
    return true;
}

void shutdown() {
    if (!initialized) return;
    releaseQuitSignals();
    pending.clear();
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

// ---- messages --------------------------------------------------------------------------------

bool peekMessage(Message& message) {
    if (pending.empty()) {
        SDL_Event event;
        while (SDL_PollEvent(&event)) translate(event, pending);
    }
    if (quitSignalled() && !quitPosted) {
        quitPosted = true;
        pending.push_back(Message{nullptr, MessageKind::Quit, 0, 0});
    }
    if (pending.empty()) return false;
    message = pending.front();
    pending.pop_front();
    return true;
}

long dispatchMessage(const Message& message) {
    if (message.kind == MessageKind::Quit) return 0;
    WindowProc proc = procOf(message.window);
    return proc ? proc(message.window, message.kind, message.wParam, message.lParam) : 0;
}

void postQuitMessage(int exitCode) {
    pending.push_back(Message{nullptr, MessageKind::Quit, static_cast<std::uint32_t>(exitCode), 0});
}

long defaultWindowProc(WindowHandle window, MessageKind kind, std::uint32_t wParam, std::uint32_t) {
    WindowProc proc = procOf(window);
    if (!proc) return 0;
    // Alt+F4 asks to close, and a close command becomes the close message, as the desktop the
    // program comes from does it.
    if (kind == MessageKind::SysKeyDown && wParam == static_cast<std::uint32_t>(vk::F4))
        return proc(window, MessageKind::SysCommand, SysCommandClose, 0);
    if (kind == MessageKind::SysCommand && wParam == SysCommandClose)
        return proc(window, MessageKind::Close, 0, 0);
    return 0;
}

// ---- window class ----------------------------------------------------------------------------

bool registerWindowClass(const char* className, WindowProc proc, int smallIconId) {
    if (!className || !proc || std::strlen(className) >= sizeof classes[0].name || findClass(className) >= 0)
        return false;
    for (WindowClass& entry : classes) {
        if (entry.used) continue;
        std::snprintf(entry.name, sizeof entry.name, "%s", className);
        entry.proc = proc;
        entry.iconId = smallIconId;
        entry.used = true;
        return true;
    }
    return false;
}

bool unregisterWindowClass(const char* className) {
    const int index = className ? findClass(className) : -1;
    if (index < 0) return false;
    for (int i = 0; i < MaxWindows; ++i)
        if (windowUsed[i] && windows[i].classIndex == index) return false; // still has windows
    classes[index] = WindowClass{};
    return true;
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

// ---- windows ---------------------------------------------------------------------------------

WindowHandle createWindow(const char* className, const char* title, WindowStyle style, int x, int y,
                          int clientWidth, int clientHeight, const PixelFormat& format, void* userData) {
    const int classIndex = className ? findClass(className) : -1;
    if (classIndex < 0 || clientWidth <= 0 || clientHeight <= 0 || clientWidth > MaxWindowSide ||
        clientHeight > MaxWindowSide)
        return nullptr;
    int slot = -1;
    for (int i = 0; i < MaxWindows && slot < 0; ++i)
        if (!windowUsed[i]) slot = i;
    if (slot < 0) return nullptr;

    if (plausibleFormat(format))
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
    window.userData = userData;
    windowUsed[slot] = true;
    applyIcon(&window, classes[classIndex].iconId);
    sendWindowEvents(&window);
    return &window;
}

bool destroyWindow(WindowHandle window) {
    if (!isLive(window)) return false;
    sendWindowEvents(window);
    SDL_DestroyWindow(window->sdl);
    for (auto it = pending.begin(); it != pending.end();)
        it = it->window == window ? pending.erase(it) : it + 1;
    // Events still queued in SDL for the gone window are dropped by translate(), which no longer
    // finds its id.
    for (int i = 0; i < MaxWindows; ++i)
        if (&windows[i] == window) windowUsed[i] = false;
    *window = NativeWindow{};
    return true;
}

void showWindow(WindowHandle window) {
    if (!isLive(window)) return;
    SDL_ShowWindow(window->sdl);
    sendWindowEvents(window);
}

void setForegroundWindow(WindowHandle window) {
    if (isLive(window)) SDL_RaiseWindow(window->sdl);
}

void setFocus(WindowHandle window) {
    if (isLive(window)) SDL_SetWindowInputFocus(window->sdl);
}

void* windowUserData(WindowHandle window) {
    return isLive(window) ? window->userData : nullptr;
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

DeviceContext getDeviceContext(WindowHandle window) {
    return isLive(window) ? &window->device : nullptr;
}

bool releaseDeviceContext(WindowHandle window, DeviceContext device) {
    return isLive(window) && device == &window->device;
}

int choosePixelFormat(DeviceContext device, const PixelFormat& format) {
    return device && isLive(device->window) && plausibleFormat(format) ? 1 : 0;
}

bool setPixelFormat(DeviceContext device, int index, const PixelFormat& format) {
    return device && isLive(device->window) && index == 1 && plausibleFormat(format);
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

bool getCursorPos(int& x, int& y) {
    if (virtualCursor) {
        x = virtualCursorX;
        y = virtualCursorY;
        return true;
    }
    SDL_GetGlobalMouseState(&x, &y);
    return true;
}

bool setCursorPos(int x, int y) {
    if (virtualCursor) {
        virtualCursorX = x;
        virtualCursorY = y;
        return true;
    }
    return SDL_WarpMouseGlobal(x, y) == 0;
}

// ---- message boxes ---------------------------------------------------------------------------

BoxAnswer messageBox(const char* text, const char* caption, BoxIcon icon, BoxButtons buttons,
                     WindowHandle owner) {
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
