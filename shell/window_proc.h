// The render window's message handler: keys, mouse buttons and minimizing go to the shared input
// state, size changes to the Scene, closing to the quit message.
#pragma once

#include "platform/platform.h"

#include <cstdint>

long windowProc(platform::WindowHandle window, platform::MessageKind kind, std::uint32_t wParam,
                std::uint32_t lParam);
