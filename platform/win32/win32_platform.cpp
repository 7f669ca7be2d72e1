// The window-system layer on the Win32 API: the desktop's own calls, one for one.
//
// The layer's handles are the system's: a WindowHandle is the HWND, a DeviceContext the HDC and a
// GlContext the HGLRC, each only cast. The window messages become the program's events in the
// window procedure of win32_events.cpp, once; pollEvents takes and dispatches the queue's
// messages as every desktop program does.
#include "platform/platform.h"
#include "platform/win32/win32_events.h"
#include "platform/win32/win32_layer.h"

#include <windows.h>

#include <GL/gl.h>
#include <mmsystem.h> // timeGetTime

#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace platform {

namespace {

// Larger windows are refused, as on the other desktops the program runs on; the client area of
// every window the shell asks for lies between 1 and this many pixels a side.
constexpr int MaxWindowSide = 16384;

struct WindowClass {
    std::wstring name;
};

std::vector<std::unique_ptr<WindowClass>> classes;
bool initialized = false;

WindowClass* findClass(const std::wstring& name) {
    for (const auto& entry : classes)
        if (entry->name == name) return entry.get();
    return nullptr;
}

HINSTANCE module() {
    return GetModuleHandleW(nullptr);
}

HWND hwndOf(WindowHandle window) {
    return reinterpret_cast<HWND>(window);
}

HDC hdcOf(DeviceContext device) {
    return reinterpret_cast<HDC>(device);
}

PIXELFORMATDESCRIPTOR descriptorOf(const PixelFormat& format) {
    PIXELFORMATDESCRIPTOR pfd{};
    pfd.nSize = sizeof pfd;
    pfd.nVersion = 1;
    pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | (format.doubleBuffer ? PFD_DOUBLEBUFFER : 0);
    pfd.iPixelType = PFD_TYPE_RGBA;
    pfd.cColorBits = static_cast<BYTE>(format.colorBits);
    pfd.cDepthBits = static_cast<BYTE>(format.depthBits);
    pfd.iLayerType = PFD_MAIN_PLANE;
    return pfd;
}

// The descriptor's fields are bytes: a depth beyond 32 bits would be cut to another number
// rather than refused.
bool plausibleFormat(const PixelFormat& format) {
    return format.rgba && format.colorBits > 0 && format.colorBits <= 32 && format.depthBits >= 0 &&
           format.depthBits <= 32;
}

bool hasToken(const char* list, const char* token) {
    const std::size_t length = std::strlen(token);
    for (const char* at = list; at && (at = std::strstr(at, token)) != nullptr; at += length) {
        const bool starts = at == list || at[-1] == ' ';
        const bool ends = at[length] == '\0' || at[length] == ' ';
        if (starts && ends) return true;
    }
    return false;
}

// wglGetProcAddress hands out PROC; the real signature is restored through the one function type
// that converts to any other without a warning.
template <typename Function> Function glFunction(const char* name) {
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(wglGetProcAddress(name)));
}

// The program measures its own speed: the swap never waits for the vertical retrace, where the
// driver offers the choice. A driver without WGL_EXT_swap_control keeps its default.
void swapWithoutWaiting(HDC device) {
    using ExtensionsArb = const char*(WINAPI*)(HDC);
    using ExtensionsExt = const char*(WINAPI*)();
    using SwapInterval = BOOL(WINAPI*)(int);
    const char* extensions = nullptr;
    if (auto arb = glFunction<ExtensionsArb>("wglGetExtensionsStringARB"))
        extensions = arb(device);
    else if (auto ext = glFunction<ExtensionsExt>("wglGetExtensionsStringEXT"))
        extensions = ext();
    if (!hasToken(extensions, "WGL_EXT_swap_control")) return;
    if (auto interval = glFunction<SwapInterval>("wglSwapIntervalEXT")) interval(0);
}

} // namespace

// ---- the layer itself ----------------------------------------------------------------------

bool initialize(char* reason, int reasonSize) {
    if (initialized) return true;
    // Sizes in real pixels: without this a scaled desktop would stretch an 800 x 600 client area
    // and report the display's modes in its own units. The manifest makes the programs aware of
    // each monitor's scale from the start (corvelle.manifest); where the system reads no such
    // setting, this makes them aware of the system's, and elsewhere it changes nothing.
    SetProcessDPIAware();
    if (GetSystemMetrics(SM_CXSCREEN) <= 0 || GetSystemMetrics(SM_CYSCREEN) <= 0) {
        if (reason && reasonSize > 0) std::snprintf(reason, reasonSize, "the desktop has no screen");
        return false;
    }
    win32::guardDisplayMode(GetCurrentThreadId());
    initialized = true;
    return true;
}

void shutdown() {
    if (!initialized) return;
    win32::restoreDisplayModeIfChanged();
    win32::releaseDisplayModeGuards();
    initialized = false;
}

// ---- the program's own files -----------------------------------------------------------------

const char* executableFolder() {
    static const std::string folder = [] {
        // Long paths: grow the buffer until the whole name fits (the call cuts it otherwise).
        std::wstring path(MAX_PATH, L'\0');
        for (;;) {
            const DWORD length = GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
            if (length == 0) return std::string();
            if (length < path.size()) {
                path.resize(length);
                break;
            }
            if (path.size() >= 32768) return std::string(); // beyond the longest path Windows has
            path.resize(path.size() * 2);
        }
        const std::size_t cut = path.find_last_of(L"\\/");
        if (cut == std::wstring::npos) return std::string();
        path.resize(cut + 1);
        return win32::narrow(path.c_str());
    }();
    return folder.c_str();
}

// ---- events ---------------------------------------------------------------------------------

// Every message is translated (characters, and the system keys' menu commands) and dispatched,
// so that the desktop's default processing of paints and the like lets the queue run empty.
void pollEvents(InputSink& sink) {
    win32::beginDelivery(sink);
    MSG raw;
    while (PeekMessageW(&raw, nullptr, 0, 0, PM_REMOVE)) {
        if (raw.message == WM_QUIT) {
            win32::endDelivery();
            sink.quit(static_cast<int>(raw.wParam));
            return;
        }
        TranslateMessage(&raw);
        DispatchMessageW(&raw);
    }
    win32::endDelivery();
}

void postQuit(int exitCode) {
    PostQuitMessage(exitCode);
}

// ---- window class ----------------------------------------------------------------------------

bool registerWindowClass(const char* className, int smallIconId) {
    const std::wstring name = win32::widen(className);
    if (name.empty() || findClass(name)) return false;
    auto entry = std::make_unique<WindowClass>(WindowClass{name});
    WNDCLASSEXW windowClass{};
    windowClass.cbSize = sizeof windowClass;
    windowClass.style = CS_HREDRAW | CS_VREDRAW | CS_OWNDC;
    windowClass.lpfnWndProc = win32::windowProcedure;
    windowClass.hInstance = module();
    windowClass.hIcon = LoadIconW(nullptr, reinterpret_cast<LPCWSTR>(IDI_WINLOGO));
    // A program without the icon resource (the tests) gets the small icon made from the large one.
    windowClass.hIconSm = LoadIconW(module(), MAKEINTRESOURCEW(smallIconId));
    windowClass.lpszClassName = entry->name.c_str();
    if (!RegisterClassExW(&windowClass)) return false;
    classes.push_back(std::move(entry));
    return true;
}

bool unregisterWindowClass(const char* className) {
    const std::wstring name = win32::widen(className);
    WindowClass* entry = findClass(name);
    // The system refuses while a window of the class exists.
    if (!entry || !UnregisterClassW(name.c_str(), module())) return false;
    for (auto it = classes.begin(); it != classes.end(); ++it)
        if (it->get() == entry) {
            classes.erase(it);
            break;
        }
    return true;
}

// ---- windows ---------------------------------------------------------------------------------

WindowHandle createWindow(const char* className, const char* title, WindowStyle style, int x, int y,
                          int clientWidth, int clientHeight, const PixelFormat&) {
    WindowClass* entry = findClass(win32::widen(className));
    if (!entry || clientWidth <= 0 || clientHeight <= 0 || clientWidth > MaxWindowSide ||
        clientHeight > MaxWindowSide)
        return nullptr;
    const DWORD windowStyle = style == WindowStyle::Popup ? WS_POPUP : WS_OVERLAPPEDWINDOW;
    const DWORD extendedStyle =
        style == WindowStyle::Popup ? WS_EX_APPWINDOW : WS_EX_APPWINDOW | WS_EX_WINDOWEDGE;
    RECT outer{0, 0, clientWidth, clientHeight};
    AdjustWindowRectEx(&outer, windowStyle, FALSE, extendedStyle);
    // The pixel format is set on the device context later (setPixelFormat), as the desktop wants.
    HWND window =
        CreateWindowExW(extendedStyle, entry->name.c_str(), win32::widen(title).c_str(),
                        windowStyle | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, x, y, outer.right - outer.left,
                        outer.bottom - outer.top, nullptr, nullptr, module(), nullptr);
    // What a window that failed half-way said while it came up is of no window any more.
    if (!window) win32::dropPendingOf(nullptr);
    return reinterpret_cast<WindowHandle>(window);
}

// What was pending for the window goes with it: a later window may get the same handle.
bool destroyWindow(WindowHandle window) {
    if (!IsWindow(hwndOf(window))) return false;
    const bool destroyed = DestroyWindow(hwndOf(window)) != FALSE;
    win32::dropPendingOf(hwndOf(window));
    return destroyed;
}

void showWindow(WindowHandle window) {
    if (IsWindow(hwndOf(window))) ShowWindow(hwndOf(window), SW_SHOW);
}

void setForegroundWindow(WindowHandle window) {
    if (IsWindow(hwndOf(window))) SetForegroundWindow(hwndOf(window));
}

void setFocus(WindowHandle window) {
    if (IsWindow(hwndOf(window))) SetFocus(hwndOf(window));
}

WindowHandle focusWindow() {
    return reinterpret_cast<WindowHandle>(GetFocus());
}

bool clientSize(WindowHandle window, int& width, int& height) {
    RECT client;
    if (!IsWindow(hwndOf(window)) || !GetClientRect(hwndOf(window), &client)) return false;
    width = client.right - client.left;
    height = client.bottom - client.top;
    return true;
}

bool clientToScreen(WindowHandle window, int& x, int& y) {
    POINT point{x, y};
    if (!IsWindow(hwndOf(window)) || !ClientToScreen(hwndOf(window), &point)) return false;
    x = point.x;
    y = point.y;
    return true;
}

// ---- GL surface and context ------------------------------------------------------------------

DeviceContext getDeviceContext(WindowHandle window) {
    return IsWindow(hwndOf(window)) ? reinterpret_cast<DeviceContext>(GetDC(hwndOf(window))) : nullptr;
}

bool releaseDeviceContext(WindowHandle window, DeviceContext device) {
    // A class or own device context (CS_OWNDC) stays with its window; the call then only says yes.
    return device && IsWindow(hwndOf(window)) && ReleaseDC(hwndOf(window), hdcOf(device)) != 0;
}

int choosePixelFormat(DeviceContext device, const PixelFormat& format) {
    if (!device || !plausibleFormat(format)) return 0;
    const PIXELFORMATDESCRIPTOR pfd = descriptorOf(format);
    return ChoosePixelFormat(hdcOf(device), &pfd);
}

bool setPixelFormat(DeviceContext device, int index, const PixelFormat& format) {
    if (!device || index <= 0 || !plausibleFormat(format)) return false;
    const PIXELFORMATDESCRIPTOR pfd = descriptorOf(format);
    return SetPixelFormat(hdcOf(device), index, &pfd) != FALSE;
}

GlContext createContext(DeviceContext device) {
    return device ? reinterpret_cast<GlContext>(wglCreateContext(hdcOf(device))) : nullptr;
}

bool makeCurrent(DeviceContext device, GlContext context) {
    if (!device && !context) return wglMakeCurrent(nullptr, nullptr) != FALSE;
    if (!device || !context) return false;
    if (!wglMakeCurrent(hdcOf(device), reinterpret_cast<HGLRC>(context))) return false;
    swapWithoutWaiting(hdcOf(device));
    return true;
}

bool deleteContext(GlContext context) {
    return context && wglDeleteContext(reinterpret_cast<HGLRC>(context)) != FALSE;
}

void swapBuffers(DeviceContext device) {
    if (device) SwapBuffers(hdcOf(device));
}

// ---- cursor ----------------------------------------------------------------------------------

// The desktop keeps a show count (visible from 0 up); the layer offers a plain state, so the count
// is brought to exactly 0 or -1, whatever it was. Each call moves it by one; the bounds only
// guard the loops.
void showCursor(bool visible) {
    const int wanted = visible ? 0 : -1;
    int count = ShowCursor(visible ? TRUE : FALSE);
    for (int step = 0; step < 1024 && count < wanted; ++step) count = ShowCursor(TRUE);
    for (int step = 0; step < 1024 && count > wanted; ++step) count = ShowCursor(FALSE);
}

// The pointer as the motion messages left it: reading it asks the desktop nothing, and so does
// holding it where it already is. Only a pointer that has left the windows, or was never seen,
// is asked for once.
bool getCursorPos(int& x, int& y) {
    POINT point;
    if (!win32::pointer(point)) {
        if (!GetCursorPos(&point)) return false;
        win32::pointerMoved(point);
    }
    x = point.x;
    y = point.y;
    return true;
}

bool setCursorPos(int x, int y) {
    POINT at;
    const bool there = win32::pointer(at) && at.x == x && at.y == y;
    win32::pointerMoved(POINT{x, y});
    return there || SetCursorPos(x, y) != FALSE;
}

void setTextLanguage(bool) {}

// ---- clock -----------------------------------------------------------------------------------

std::int64_t performanceFrequency() {
    LARGE_INTEGER frequency;
    return QueryPerformanceFrequency(&frequency) ? frequency.QuadPart : 0;
}

std::int64_t performanceCounter() {
    LARGE_INTEGER counter;
    return QueryPerformanceCounter(&counter) ? counter.QuadPart : 0;
}

std::uint32_t milliseconds() {
    return timeGetTime();
}

} // namespace platform
