// The desktop's window messages as the program's events: what win32_platform.cpp and
// win32_events.cpp share. Only platform/ and the Win32 layer's own test include it.
#pragma once

#include "platform/platform.h"

#include <windows.h>

namespace platform::win32 {

// The window procedure of every class the layer registers. The messages the program has events
// for become those events, once, here; every other message gets the desktop's default
// processing (the system keys among them, whose Alt+F4 comes back as WM_CLOSE).
LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// While pollEvents runs, the events go straight to its sink; in between (a window being created,
// shown or destroyed) they wait, and the next pollEvents delivers them first.
void beginDelivery(InputSink& sink);
void endDelivery();
// Drops what waits for `window` and for every window that is gone, but for key-ups and button-ups.
void dropPendingOf(HWND window);

// The pointer as the motion messages left it, in desktop coordinates; false when it has not
// been seen since it last left the windows.
bool pointer(POINT& at);
void pointerMoved(POINT at);

} // namespace platform::win32
