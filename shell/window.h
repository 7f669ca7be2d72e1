// The render window: its class, the display mode in full screen, the window with its GL surface
// and rendering context, and the Scene that lives exactly as long as the window.
#pragma once

#include "platform/platform.h"

#include <cstdint>

struct ProgramState;

constexpr const char* windowClassName = "OpenGL";
constexpr const char* windowTitle = "Corvelle";
constexpr int smallIconId = 103;

// The handles of the one render window, each empty whenever nothing is held, and its pixel
// format. Only the shell reads or writes them.
struct WindowHandles {
    platform::WindowHandle windowHandle = nullptr;
    platform::DeviceContext deviceContext = nullptr;
    platform::GlContext renderingContext = nullptr;
    // One per run: the colour depth of the first opening that gets as far as creating a window,
    // 16 depth bits, double-buffered RGBA. It goes in at window creation, where the X11 GL visual
    // is fixed; as the colour depth never changes after start-up, every opening asks for the same.
    platform::PixelFormat pixelFormat{};
    bool pixelFormatBuilt = false;
};

// Opens the window with a client area of the Settings width x height, full screen at colorBits
// when `state.settings.fullscreen` is set, and makes the Scene through `state.scene`. True when the
// window, the current rendering context and a complete Scene exist; false after a failure, which
// has been reported in a message box and everything obtained released (except after the
// "Program se uzavrie." box, when only the class is left registered). When the user goes on in a
// window after a refused display mode, `fullscreen` is cleared. Called only while no window is
// open.
bool openWindow(ProgramState& state, const char* title);

// Releases whatever is held, in a fixed order, reporting each failed release and going on. Safe
// when only part of the window was built. The Scene must be gone already.
void closeWindow(ProgramState& state);

// Shows the back buffer.
void presentFrame(const WindowHandles& window);
