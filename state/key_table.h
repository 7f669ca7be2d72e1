// The keyboard and the mouse buttons as the frame sees them, indexed by virtual-key code
// (platform/virtual_keys.h); entries 1 and 2 are the left and right mouse buttons.
//
// Two things per key: whether it is held, and whether this frame has a press of it. The window
// procedure writes both between frames: a key-down message (a new press or the keyboard's
// auto-repeat) holds the key and gathers a press, a key-up lets it go. Once per pass, before the
// frame, the main loop turns the presses gathered since the last pass into this frame's. Held
// controls read held(); one-shot controls read pressed(), so that they act once per key-down
// message; nothing a reader does changes what another reader sees, except keepPress().
//
// The one instance lives in the program state (shell/program_state.h).
#pragma once

#include "platform/virtual_keys.h"

class KeyTable {
  public:
    // A key-down message: the key is held, and the next frame has a press of it.
    void keyDown(int key) {
        if (!inTable(key)) return;
        down[key] = true;
        gathered[key] = true;
    }
    // A key-up message: the key is no longer held. A press that no frame has had yet goes with
    // it, so a press and its release between two frames are not seen at all.
    void keyUp(int key) {
        if (!inTable(key)) return;
        down[key] = false;
        gathered[key] = false;
    }

    // The presses gathered since the last call become this frame's; a frame's presses that no
    // control kept are done with.
    void beginFrame() {
        for (int key = 0; key < vk::TableSize; ++key) {
            framePresses[key] = gathered[key];
            gathered[key] = false;
        }
    }

    bool held(int key) const { return inTable(key) && down[key]; }
    // Whether this frame has a key-down message of `key`.
    bool pressed(int key) const { return inTable(key) && framePresses[key]; }
    // For a one-shot control that gave way to another in this frame: its press is also the next
    // frame's, unless the key is let go before.
    void keepPress(int key) {
        if (pressed(key)) gathered[key] = true;
    }

    // Nothing held, no press.
    void clear() { *this = KeyTable{}; }

  private:
    static bool inTable(int key) { return key >= 0 && key < vk::TableSize; }

    bool down[vk::TableSize] = {};
    bool framePresses[vk::TableSize] = {};
    bool gathered[vk::TableSize] = {}; // since the last beginFrame
};
