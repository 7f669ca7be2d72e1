// What SDL leaves behind on X11: it makes an X colormap for the visual of every GL window it
// creates and never frees it when the window goes, so each F1 switch would leave one more on the
// X server for as long as the program runs. The layer frees it itself once the window is gone.
#include "platform/sdl/sdl_layer.h"

#include <SDL2/SDL_syswm.h>
#include <X11/Xlib.h>

namespace platform::sdl {

WindowColormap windowColormap(SDL_Window* window) {
    SDL_SysWMinfo info;
    SDL_VERSION(&info.version);
    if (!window || !SDL_GetWindowWMInfo(window, &info) || info.subsystem != SDL_SYSWM_X11) return {};
    Display* display = info.info.x11.display;
    XWindowAttributes attributes;
    if (!XGetWindowAttributes(display, info.info.x11.window, &attributes)) return {};
    // The screen's own colormap is the server's, never the program's to free.
    if (attributes.colormap == DefaultColormapOfScreen(attributes.screen)) return {};
    return WindowColormap{display, attributes.colormap};
}

void freeColormap(const WindowColormap& colormap) {
    if (!colormap.display || colormap.colormap == 0) return;
    XFreeColormap(static_cast<Display*>(colormap.display), colormap.colormap);
}

} // namespace platform::sdl
