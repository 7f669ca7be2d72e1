// The render window: its class, the display mode in full screen, the window with its GL surface
// and rendering context, and the Scene that lives exactly as long as the window.
#pragma once

#include <cstdint>

constexpr const char* windowClassName = "OpenGL";
constexpr const char* windowTitle = "Corvelle";
constexpr int smallIconId = 103;

// Opens the window with a client area of width x height, full screen at colorBits when
// `fullscreen`. True when the window, the current rendering context and a usable Scene exist;
// false after a failure, which has been reported in a message box and everything obtained
// released (except after the "Program se uzavrie." box, when only the class is left registered).
// Called only while no window is open.
bool openWindow(const char* title, std::int32_t width, std::int32_t height, std::int32_t colorBits,
                bool fullscreen);

// Releases whatever is held, in a fixed order, reporting each failed release and going on. Safe
// when only part of the window was built.
void closeWindow();

// The pixel format is built once per run, at the first opening; a test that stands for a new run
// forgets it.
void forgetPixelFormat();
