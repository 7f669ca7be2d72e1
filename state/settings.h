// The settings of a run: read from data/init.txt, changed by the start-up answer, by an opening
// that falls back to a window and by F1. The one instance lives in the program state
// (shell/program_state.h); the window, the Scene, the frame and the camera read it.
#pragma once

#include <cstdint>

struct Settings {
    bool fullscreen = true;   // asked for, and once the window is open the mode in effect
    std::int32_t width = 800; // display mode, wanted client size and extent of every 2D projection
    std::int32_t height = 600;
    std::int32_t colorBits = 16;
    std::int32_t english = 1; // boolean kept in 32 bits; 0 selects Slovak texts
};
