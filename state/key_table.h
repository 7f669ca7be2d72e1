// The keyboard and the mouse buttons as the frame sees them, indexed by virtual-key code
// (platform/virtual_keys.h); entries 1 and 2 are the left and right mouse buttons.
//
// Three things per key: whether it is down, whether this frame has a press of it, and whether that
// press is a new one rather than the keyboard's auto-repeat. The window procedure writes them
// between frames: a key-down message (a new press or auto-repeat) holds the key and gathers a
// press, a key-up lets it go. Once per pass, before the frame, the main loop turns the presses
// gathered since the last pass into this frame's. A press reaches the next frame even when its
// key-up came first, so a tap shorter than a frame is never lost.
//
// Held controls read held(), which is also true in the frame that follows a press whose key is
// already up again; one-shot controls read pressed(), so that they act once per key-down message;
// the screenshot reads newlyPressed(), once per press however long the key is held. Nothing a
// reader does changes what another reader sees, except keepPress().
//
// The one instance lives in the program state (shell/program_state.h).
#pragma once

#include "platform/virtual_keys.h"

class KeyTable {
  public:
    // A key-down message: the key is held, and the next frame has a press of it. `repeat` marks
    // the keyboard's auto-repeat of a key that is already down.
    void keyDown(int key, bool repeat = false) {
        if (!inTable(key)) return;
        down[key] = true;
        gathered[key] = true;
        if (!repeat) gatheredNew[key] = true;
    }
    // A key-up message: the key is no longer held. A press gathered before it still reaches the
    // next frame; only a press kept back by keepPress goes with it.
    void keyUp(int key) {
        if (!inTable(key)) return;
        down[key] = false;
        kept[key] = false;
    }

    // The presses gathered since the last call become this frame's; a frame's presses that no
    // control kept are done with.
    void beginFrame() {
        for (int key = 0; key < vk::TableSize; ++key) {
            framePresses[key] = gathered[key] || kept[key];
            frameNewPresses[key] = gatheredNew[key];
            gathered[key] = false;
            gatheredNew[key] = false;
            kept[key] = false;
        }
    }

    // Down now, or pressed since the frame before: a tap between two frames holds its key for the
    // one frame that follows it.
    bool held(int key) const { return inTable(key) && (down[key] || framePresses[key]); }
    // Whether this frame has a key-down message of `key`, auto-repeat included.
    bool pressed(int key) const { return inTable(key) && framePresses[key]; }
    // Whether this frame has a key-down of `key` that is not auto-repeat.
    bool newlyPressed(int key) const { return inTable(key) && frameNewPresses[key]; }
    // For a one-shot control that gave way to another in this frame: its press is also the next
    // frame's, unless the key is let go before.
    void keepPress(int key) {
        if (pressed(key)) kept[key] = true;
    }

    // Nothing held, no press.
    void clear() { *this = KeyTable{}; }

  private:
    static bool inTable(int key) { return key >= 0 && key < vk::TableSize; }

    bool down[vk::TableSize] = {};
    bool framePresses[vk::TableSize] = {};
    bool frameNewPresses[vk::TableSize] = {};
    // Since the last beginFrame: every press, the new ones among them, and those kept back.
    bool gathered[vk::TableSize] = {};
    bool gatheredNew[vk::TableSize] = {};
    bool kept[vk::TableSize] = {};
};
