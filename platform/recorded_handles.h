// Window classes, device contexts and pixel-format indices for the window systems that have none
// (SDL, the page), kept as records so that the shell runs its opening and closing sequence, with
// every failure it reports, as it runs it on Windows: a table of registered classes, a record in
// each window that stands for its device context, and one pixel format, index 1. platform.h's
// calls on them are recorded_handles.cpp's; the layer says which windows are live.
#pragma once

#include "platform/platform.h"

namespace platform {

struct NativeDeviceContext {
    NativeWindow* window;
};

namespace recorded {

// ---- the layer's own -------------------------------------------------------------------------

// The record of `window` while it is live, nullptr for any other handle.
DeviceContext liveDevice(WindowHandle window);
// Whether a live window was made with the class at `index` (of findClass).
bool classHasWindows(int index);

// ---- recorded_handles.cpp's ------------------------------------------------------------------

// The index of the registered class of that name, or -1.
int findClass(const char* name);
// The small icon's identifier that the class at `index` was registered with.
int classIcon(int index);

// A format a window can be made with: RGBA, 1 to 32 colour bits, 0 to 32 depth bits.
bool plausibleFormat(const PixelFormat& format);

} // namespace recorded

} // namespace platform
