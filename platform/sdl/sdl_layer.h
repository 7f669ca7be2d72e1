// What the SDL files of platform/ share among themselves, and what the layer's own test reaches
// to push real SDL events at it; nothing else includes it.
#pragma once

#include "platform/platform.h"

#include <SDL2/SDL_events.h>

namespace platform::sdl {

// Hands one SDL event to `sink` as the program's event, if it is one; true when it was the quit.
bool deliver(const SDL_Event& event, InputSink& sink);

// The live window of an SDL window id, or nullptr; and the id of a live window, or 0.
WindowHandle windowOf(Uint32 id);
Uint32 windowId(WindowHandle window);
// The window a key event is for. SDL withholds the keyboard focus for a moment after a display-mode
// change, and names no window (id 0) in the key events the X server meanwhile sent to the focused
// window: with exactly one live window they are that window's; otherwise as windowOf.
WindowHandle keyboardWindowOf(Uint32 id);
// Where the window's client area stands on the desktop, as SDL last heard (no question to the
// display server); (0, 0) for a window that is gone.
void clientOrigin(WindowHandle window, int& x, int& y);
bool minimized(WindowHandle window);

// The layer's own record of the pointer, in desktop coordinates.
void pointerMoved(int x, int y);
// The recorded point; false when the pointer has not been seen since it last left the windows.
bool pointer(int& x, int& y);
bool pointerKnown();
void forgetPointer();

// The X colormap of a window that SDL made for it, to free once the window is gone; nothing for
// a window of another video driver, or one on the screen's own colormap.
struct WindowColormap {
    void* display = nullptr;
    unsigned long colormap = 0;
};
WindowColormap windowColormap(SDL_Window* window);
void freeColormap(const WindowColormap& colormap);

} // namespace platform::sdl
