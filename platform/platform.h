// The window-system layer: every service of the desktop that Corvelle uses, as plain calls, and
// what happened, delivered as the program's own events through one call (pollEvents).
//
// One header; the implementation is chosen at build time, one folder each: platform/sdl/ (SDL2,
// Linux), platform/win32/ (the Win32 API, Windows), platform/web/ (the page: emscripten's GLFW3
// and html5 callbacks), and platform/fake/ (scriptable and recording, for the tests of the shell
// and of what reads the cursor or the clocks). Each turns its own events into the program's once.
// The logic that decides which call comes when, which message box goes with which failure and
// what is released lives in shell/, effect/ and camera/, never here.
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

// ---- the command line's answers --------------------------------------------------------------

// Shows `text` (UTF-8, lines ending in '\n'), the answer to --version or --help, where the user
// who started the program reads it, and returns whether it got there. Works before initialize()
// and without a display. SDL, the page and the fake: standard output. Win32, where a desktop
// program starts without a console and cmd.exe does not wait for it: standard output when the
// caller redirected it (a file, a pipe, `| more`); else the console of the program that started
// it (cmd.exe, PowerShell), through AttachConsole(ATTACH_PARENT_PROCESS), on a line of its own
// after the prompt that is already there; else, started from Explorer or a shortcut, a message
// box with `caption`.
bool showAnswer(const char* text, const char* caption);

// ---- events ---------------------------------------------------------------------------------

enum class MouseButton { Left, Right };

// What happened, in the program's own terms, as each window system delivers it through pollEvents.
// Keys are virtual-key codes (virtual_keys.h); the system keys (those pressed with Alt, Alt itself
// and F10) never come here, and Alt+F4 comes as closeRequested. `repeat` marks the keyboard's
// auto-repeat of a key that is already down. Sizes are the client area's, in pixels.
//
// Every key or button that went down is let go again: its key-up comes even for a window that is
// destroyed by then (its old handle) or for none (nullptr), and a window that loses the keyboard
// focus, or is destroyed while it has it, gets a key-up for each key still down in it, since the
// desktop sends the real one elsewhere or nowhere.
class InputSink {
  public:
    virtual void key(WindowHandle window, int virtualKey, bool down, bool repeat) = 0;
    virtual void mouseButton(WindowHandle window, MouseButton button, bool down) = 0;
    virtual void resized(WindowHandle window, int width, int height) = 0;
    // The window was activated or deactivated; `minimized` tells whether it is minimized now.
    virtual void activated(WindowHandle window, bool minimized) = 0;
    // The close button, Alt+F4 or the desktop asks the window to close; it stays until destroyed.
    virtual void closeRequested(WindowHandle window) = 0;
    // The program is asked to end (postQuit, an interrupt or terminate signal, the desktop).
    virtual void quit(int exitCode) = 0;

  protected:
    ~InputSink() = default;
};

// Delivers, in order, everything that has happened since the last call, and returns once nothing
// more is pending; quit is the last event of a call. Nothing reaches a sink outside this call:
// what happens while a window is created, shown or destroyed waits for the next call, and what
// was pending for a window that is destroyed is dropped, but for its key-ups and button-ups.
void pollEvents(InputSink& sink);
// The quit event with `exitCode`, delivered after everything else that is pending.
void postQuit(int exitCode);

// ---- window class ----------------------------------------------------------------------------

// Registers the class of the program's windows. `smallIconId` names the program's own icon
// (103); the large icon is the desktop's default.
bool registerWindowClass(const char* className, int smallIconId);
bool unregisterWindowClass(const char* className);

// ---- display mode ----------------------------------------------------------------------------

enum class DisplayChange { Successful, Restart, BadFlags, BadMode, Failed, NotUpdated, BadParam };

// Switches the display to width x height at `bits` per pixel for a full-screen window.
DisplayChange changeDisplayMode(int width, int height, int bits);
// Returns the display to the desktop's own mode.
void restoreDisplayMode();
// The key (a virtual-key code) whose key-down switches between full screen and a window, as the
// table of controls names it. The page asks the browser for full screen inside that key's
// handler, the one moment the browser grants it, and gives the program a press of it when the
// browser leaves full screen on its own; a desktop changes its mode when asked and ignores this.
void setFullScreenKey(int virtualKey);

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
// the X11 GL visual is fixed at creation; it never changes after start-up. Returns nullptr on
// failure.
WindowHandle createWindow(const char* className, const char* title, WindowStyle style, int x, int y,
                          int clientWidth, int clientHeight, const PixelFormat& format);
bool destroyWindow(WindowHandle window);
void showWindow(WindowHandle window);
void setForegroundWindow(WindowHandle window);
void setFocus(WindowHandle window);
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
// The pointer's position in desktop (screen) coordinates, as the layer knows it from the pointer
// motion it receives: no question to the display server. Mouse look reads it once a frame.
bool getCursorPos(int& x, int& y);
// Puts the pointer at (x, y); a pointer already there is not moved, so holding it still costs
// nothing. (The page, with the pointer locked, keeps this point and adds the movements to it.)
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

// Who answers the boxes in place of a user, where no user is (test programs): while one is set,
// messageBox shows nothing and returns what it answers.
class BoxAnswerer {
  public:
    virtual BoxAnswer answer(const char* text, const char* caption, BoxIcon icon, BoxButtons buttons) = 0;

  protected:
    ~BoxAnswerer() = default;
};
// nullptr: the desktop's boxes again.
void answerBoxesWith(BoxAnswerer* answerer);

// ---- the program's language -------------------------------------------------------------------

// The language the program's texts are in now (Settings.english: data/init.txt's `language`, then
// each Ctrl+L). The page words what it says around the program in it; a desktop has nothing to word.
void setTextLanguage(bool english);

// ---- clock -----------------------------------------------------------------------------------

// Ticks per second of the high-resolution counter, or 0 when there is none.
std::int64_t performanceFrequency();
std::int64_t performanceCounter();
// Milliseconds since an arbitrary start; wraps around after 2^32 ms.
std::uint32_t milliseconds();

} // namespace platform
