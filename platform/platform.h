// The window-system layer: every service of the desktop that Corvelle uses, in its own terms.
//
// One header, two implementations chosen at link time: sdl_platform.cpp (SDL2, for the program)
// and fake_platform.cpp (scriptable and recording, for tests). The logic that decides which call
// comes when, which message box goes with which failure and what is released lives in shell/,
// effect/ and camera/, never here.
#pragma once

#include <cstdint>

namespace platform {

struct NativeWindow;
struct NativeDeviceContext;
struct NativeGlContext;
using WindowHandle = NativeWindow*;
using DeviceContext = NativeDeviceContext*;
using GlContext = NativeGlContext*;

// ---- the layer itself ----------------------------------------------------------------------

// Connects to the display. Returns false, with a one-line reason in `reason` (NUL-terminated,
// at most `reasonSize` bytes), when there is no real display to run on.
bool initialize(char* reason, int reasonSize);
void shutdown();

// ---- the program's own files -----------------------------------------------------------------

// The folder that holds the running program's executable file: an absolute path in UTF-8 that
// ends with a separator ('/', or '\\' where the system writes paths so), symbolic links resolved,
// or "" when the system cannot tell. The text stays valid for the whole run, and the call works
// before initialize() and without a display. SDL: SDL_GetBasePath. Win32: GetModuleFileNameW of
// the process's own module, cut after its last '\\' and converted with WideCharToMultiByte(CP_UTF8).
// The fake: Script::executableFolder, "" by default.
const char* executableFolder();

// ---- messages --------------------------------------------------------------------------------

// The system's own message records. Parameters follow the classic window-message packing:
// Size: lParam = width | height << 16 (client size, unsigned 16-bit each);
// Activate: wParam high word non-zero when the window is minimized;
// KeyDown / KeyUp / SysKeyDown / SysKeyUp: wParam = virtual-key code (virtual_keys.h); for the
//   key-downs lParam has KeyWasDown set when the key was down already (the keyboard's
//   auto-repeat);
// SysCommand: wParam = a SysCommand value below; Quit: wParam = exit code.
enum class MessageKind : std::uint32_t {
    Size,
    Activate,
    Close,
    KeyDown,
    KeyUp,
    SysKeyDown,
    SysKeyUp,
    SysCommand,
    LButtonDown,
    LButtonUp,
    RButtonDown,
    RButtonUp,
    Quit,
};

constexpr std::uint32_t SysCommandScreenSave = 0xF140;   // SC_SCREENSAVE
constexpr std::uint32_t SysCommandMonitorPower = 0xF170; // SC_MONITORPOWER
constexpr std::uint32_t SysCommandClose = 0xF060;        // SC_CLOSE

// Bit 30 of a key-down's lParam, the previous key state.
constexpr std::uint32_t KeyWasDown = 1u << 30;

struct Message {
    WindowHandle window;
    MessageKind kind;
    std::uint32_t wParam;
    std::uint32_t lParam;
};

using WindowProc = long (*)(WindowHandle window, MessageKind kind, std::uint32_t wParam,
                            std::uint32_t lParam);

// Takes the next message without waiting; false when the queue is empty.
bool peekMessage(Message& message);
// Hands a message taken with peekMessage to the window procedure of its class (the Quit message
// has no window and must not be dispatched).
long dispatchMessage(const Message& message);
// Queues the Quit message; peekMessage returns it once every message before it has been taken.
void postQuitMessage(int exitCode);
// What the desktop does with a message that the window procedure does not handle.
long defaultWindowProc(WindowHandle window, MessageKind kind, std::uint32_t wParam, std::uint32_t lParam);

// ---- window class ----------------------------------------------------------------------------

// Registers the class whose windows send their messages to `proc`. `smallIconId` names the
// program's own icon (103); the large icon is the desktop's default.
bool registerWindowClass(const char* className, WindowProc proc, int smallIconId);
bool unregisterWindowClass(const char* className);

// ---- display mode ----------------------------------------------------------------------------

enum class DisplayChange { Successful, Restart, BadFlags, BadMode, Failed, NotUpdated, BadParam };

// Switches the display to width x height at `bits` per pixel for a full-screen window.
DisplayChange changeDisplayMode(int width, int height, int bits);
// Returns the display to the desktop's own mode.
void restoreDisplayMode();

// ---- windows ---------------------------------------------------------------------------------

enum class WindowStyle {
    Popup,  // full screen: no frame, covers the display
    Framed, // an ordinary overlapped window with title bar and borders
};

// What the GL surface must offer. Built once per run by the shell.
struct PixelFormat {
    int colorBits;
    int depthBits;
    bool doubleBuffer;
    bool rgba;
};

// Creates the window, not yet visible, with its outer frame's top-left corner at (x, y) on the
// desktop and a client area of clientWidth x clientHeight. The pixel format goes in here because
// the X11 GL visual is fixed at creation; it never changes after start-up. `userData` is kept with
// the window (the desktop's creation parameter) for its window procedure to find with
// windowUserData, also for the messages the desktop sends while the window comes up, which reach
// the class's window procedure before this returns. Returns nullptr on failure.
WindowHandle createWindow(const char* className, const char* title, WindowStyle style, int x, int y,
                          int clientWidth, int clientHeight, const PixelFormat& format,
                          void* userData = nullptr);
bool destroyWindow(WindowHandle window);
void showWindow(WindowHandle window);
void setForegroundWindow(WindowHandle window);
void setFocus(WindowHandle window);
// What createWindow was given as `userData`; nullptr for a window that is gone.
void* windowUserData(WindowHandle window);
// The window that has the keyboard focus, or nullptr.
WindowHandle focusWindow();
// The client area's size; false when the window is gone.
bool clientSize(WindowHandle window, int& width, int& height);
// Turns a point of the client area (origin its top-left corner) into desktop (screen)
// coordinates, in place, as the window stands now; false, leaving the point, when the window is
// gone. Win32: ClientToScreen.
bool clientToScreen(WindowHandle window, int& x, int& y);

// ---- GL surface and context ------------------------------------------------------------------

DeviceContext getDeviceContext(WindowHandle window);
bool releaseDeviceContext(WindowHandle window, DeviceContext device);
// The index of the offered format closest to `format`; 0 when none matches.
int choosePixelFormat(DeviceContext device, const PixelFormat& format);
bool setPixelFormat(DeviceContext device, int index, const PixelFormat& format);
GlContext createContext(DeviceContext device);
// Makes `context` current on this thread for `device`; both nullptr detaches the current one.
// Swapping never waits for the vertical retrace.
bool makeCurrent(DeviceContext device, GlContext context);
bool deleteContext(GlContext context);
void swapBuffers(DeviceContext device);

// ---- cursor ----------------------------------------------------------------------------------

// A plain on/off state, not a show count.
void showCursor(bool visible);
// Position in desktop (screen) coordinates.
bool getCursorPos(int& x, int& y);
bool setCursorPos(int x, int y);

// ---- message boxes ---------------------------------------------------------------------------

enum class BoxIcon { None, Warning, Error, Information, Question };
enum class BoxButtons { Ok, YesNo };
enum class BoxAnswer { Ok, Yes, No };

// A modal box; Return answers the default button (Yes, or OK), Escape answers No (or OK).
// When no box can be shown, one line goes to standard error instead,
// "message box not shown (<reason>): <caption>: <text>", and the default button is the answer.
// Texts are UTF-8.
BoxAnswer messageBox(const char* text, const char* caption, BoxIcon icon, BoxButtons buttons,
                     WindowHandle owner = nullptr);

// ---- clock -----------------------------------------------------------------------------------

// Ticks per second of the high-resolution counter, or 0 when there is none.
std::int64_t performanceFrequency();
std::int64_t performanceCounter();
// Milliseconds since an arbitrary start; wraps around after 2^32 ms.
std::uint32_t milliseconds();

} // namespace platform
