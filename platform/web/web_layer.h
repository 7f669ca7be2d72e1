// What the page's files of platform/ (web_*.cpp) share among themselves; nothing
// outside platform/ includes it. The page is one document with one canvas (Module.canvas, the
// element with id "canvas"): it holds at most one window at a time.
#pragma once

#include "platform/platform.h"

namespace platform::web {

// ---- the window ------------------------------------------------------------------------------

// The one live window, or nullptr; and whether it is the full-screen one (WindowStyle::Popup).
WindowHandle liveWindow();
bool liveWindowIsFullScreen();

// ---- events (web_events.cpp) -----------------------------------------------------------------

// Registers the html5 callbacks of the keyboard, the mouse, the pointer lock, full screen and the
// page's visibility, which queue the program's events for pollEvents; and removes them again.
void listenToThePage();
void stopListening();

// The pointer as the layer keeps it, in desktop coordinates: where setCursorPos put it, moved by
// the movements the locked pointer reports.
void putPointer(int x, int y);
void pointer(int& x, int& y);

// What the page's own controls give (web_touch.cpp): queued and recorded as the keyboard's and the
// mouse's events are (losing the focus lets go of them), and the pointer moved by a drag as by the
// locked pointer's movements. From inside the page's input handler, so a press of the full-screen
// switch's key asks for full screen, as the keyboard's does.
void queueKey(int virtualKey, bool down);
void queueButton(MouseButton button, bool down);
void movePointer(int dx, int dy);

// ---- the cursor and the pointer lock (web_platform.cpp) --------------------------------------

// Whether the program has hidden the cursor: then every key or button press asks the browser for
// the pointer lock (it gives it only inside an input handler), and mouse look reads the movements.
bool cursorHidden();
// From inside an input handler: asks for the pointer lock unless it is held or the cursor is shown.
void lockPointerFromInput();
// Between events: gives the lock back once the cursor is shown (after a closing that no opening
// followed; an F1 switch shows and hides it again before the next pass, and keeps the lock).
void releasePointerIfShown();
void pointerLockChanged(bool locked);
bool pointerLocked();

// ---- the display mode (web_display_mode.cpp) -------------------------------------------------

// From inside the key handler, on F1 in a framed window: asks the browser for full screen now,
// the only moment it grants it; changeDisplayMode then takes the answer.
void requestFullScreenFromInput();
// On the browser's leaving full screen: true unless the program asked for it (restoreDisplayMode),
// as the browser does on its own Escape or when the user turns to another tab.
bool fullScreenLeftByTheBrowser();

// ---- the page around the program (web_page.cpp, window.corvellePage of web/program.js) -----

// Writes the files the user gave the page before start (corvellePage.given) over data/, after
// taking out the shipped ones the page starts without (corvellePage.removed); the preloaded data/
// is in place by then (the runtime starts main after it).
void takeGivenFiles();
// After each frame: waits until it is drawn, then lets the browser show it and handle its events,
// and waits while the page holds the program (corvellePage.frameShown may return a promise).
void yieldFrame();
// The program has returned from main.
void programEnded();
// The page's canvas: its title, shown, and its drawing-buffer size.
void setTitle(const char* title);
void showCanvas();
void canvasSize(int& width, int& height);
// The program's cursor shown or hidden: hidden, it wants mouse look (the page says when it has none).
void setCursorStyle(bool visible);
// Whether the canvas holds the pointer lock now (the click on Start may have got it before the
// program's layer listened for it).
bool canvasHoldsPointer();
// The clock in milliseconds: performance.now, less the time the page spent hidden, waiting.
double pageClock();
void requestPointerLock();
void exitPointerLock();

} // namespace platform::web
