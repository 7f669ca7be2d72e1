// The keys and mouse buttons held down, indexed by virtual-key code (platform/virtual_keys.h);
// entries 1 and 2 are the left and right mouse buttons. The window procedure writes it between
// frames; the main loop, the frame and the camera read it. The one instance lives in the program
// state (shell/program_state.h).
#pragma once

#include "platform/virtual_keys.h"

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
