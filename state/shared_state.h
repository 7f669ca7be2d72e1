// The state that the whole program shares: the settings, the keys held, whether the window is
// minimized, the load-failure flag of the scene's files, and the handles of the one render window.
// Everything runs on one thread; none of this is locked.
#pragma once

#include "platform/platform.h"
#include "platform/virtual_keys.h"

#include <cstdint>

struct Settings {
    bool fullscreen = true;
    std::int32_t width = 800;  // display mode, wanted client size and extent of every 2D projection
    std::int32_t height = 600;
    std::int32_t colorBits = 16;
    std::int32_t english = 1; // boolean kept in 32 bits; 0 selects Slovak texts
};

// 256 booleans indexed by virtual-key code; entries 1 and 2 are the left and right mouse buttons.
struct KeyTable {
    bool down[vk::TableSize] = {};

    bool held(int key) const { return key >= 0 && key < vk::TableSize && down[key]; }
    void set(int key, bool isDown) {
        if (key >= 0 && key < vk::TableSize) down[key] = isDown;
    }
    void release(int key) { set(key, false); }
    void clear() {
        for (bool& entry : down) entry = false;
    }
};

extern Settings settings;
extern KeyTable keyTable;
extern bool active;     // true while the window is not minimized
extern bool loadFailed; // written while a Scene loads its files

// The window handles: empty whenever nothing is held.
extern int instanceHandle; // non-zero once the program has started; the class and icon hang on it
extern platform::WindowHandle windowHandle;
extern platform::DeviceContext deviceContext;
extern platform::GlContext renderingContext;
