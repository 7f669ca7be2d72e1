// The render window's message handler: keys, mouse buttons and minimizing go to the program
// state's input, size changes to the Scene, closing to the quit message.
#pragma once

#include "platform/platform.h"

#include <cstdint>

struct ProgramState;

// The window class's procedure: hands the message to handleWindowMessage with the program state
// that openWindow gave the window; a window without one gets the desktop's default processing.
long windowProc(platform::WindowHandle window, platform::MessageKind kind, std::uint32_t wParam,
                std::uint32_t lParam);

// What the render window does with one message, on `state`. Returns the message result.
long handleWindowMessage(ProgramState& state, platform::WindowHandle window, platform::MessageKind kind,
                         std::uint32_t wParam, std::uint32_t lParam);
