// The keyboard and the mouse buttons as the frame sees them, indexed by virtual-key code
// (platform/virtual_keys.h); entries 1 and 2 are the left and right mouse buttons.
//
// Three things per key and frame: whether it is held, whether the frame has a press of it, and
// whether that press is a new one rather than the keyboard's auto-repeat. The window procedure
// writes the key messages between frames: a key-down message (a new press or auto-repeat) holds
// the key and gathers a press, a key-up lets it go. Once per pass, before the frame, the main
// loop turns what happened since the last pass into this frame's view.
//
// A key is held for a frame when it was down at any moment since the frame before: down now,
// pressed in between, or let go in between. So a tap shorter than a frame holds its key for one
// frame, and a modifier let go just before the frame still modifies the key pressed with it
// (Ctrl let go a moment after L still makes Ctrl+L, never L alone), however the frames fall
// between the messages. The cost is one frame: a key let go is held once more in the frame that
// follows its key-up.
//
// Held controls read held(); one-shot controls read pressed(), so that they act once per key-down
// message; the screenshot reads newlyPressed(), once per press however long the key is held.
// Nothing a reader does changes what another reader sees, except keepPress().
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
        downSinceFrame[key] = true;
        gathered[key] = true;
        if (!repeat) gatheredNew[key] = true;
    }
    // A key-up message: the key is no longer down, though the next frame still holds it. A press
    // gathered before it still reaches the next frame; only a press kept back by keepPress goes
    // with it.
    void keyUp(int key) {
        if (!inTable(key)) return;
        down[key] = false;
        kept[key] = false;
    }

    // What happened since the last call becomes this frame's view; a frame's presses that no
    // control kept are done with.
    void beginFrame() {
        for (int key = 0; key < vk::TableSize; ++key) {
            frameHeld[key] = downSinceFrame[key];
            framePresses[key] = gathered[key] || kept[key];
            frameNewPresses[key] = gatheredNew[key];
            downSinceFrame[key] = down[key];
            gathered[key] = false;
            gatheredNew[key] = false;
            kept[key] = false;
        }
    }

    // Down at any moment since the frame before this one, or down now.
    bool held(int key) const { return inTable(key) && (down[key] || frameHeld[key]); }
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
    bool frameHeld[vk::TableSize] = {};
    bool framePresses[vk::TableSize] = {};
    bool frameNewPresses[vk::TableSize] = {};
    // Since the last beginFrame: down at any moment, every press, the new ones among them, and
    // those kept back.
    bool downSinceFrame[vk::TableSize] = {};
    bool gathered[vk::TableSize] = {};
    bool gatheredNew[vk::TableSize] = {};
    bool kept[vk::TableSize] = {};
};
