// The keyboard and the mouse buttons as the frame sees them, indexed by virtual-key code
// (platform/virtual_keys.h); entries 1 and 2 are the left and right mouse buttons.
//
// The window procedure writes the key messages between frames: a key-down message (a new press or
// the keyboard's auto-repeat, alike) puts its key down and gives the next frame a press of it; a
// key-up lets it go. Once per pass, before the frame, the main loop turns what happened since the
// last pass into this frame's view, which stands still for the whole frame.
//
// The one rule of every reader: a key is held in a frame when it is down at the frame's start, or
// went down since the frame before. A tap shorter than a frame is therefore held in the next
// frame, once; a key that was down at the frame before and went up since is not held, unless it
// went down again (the keyboard's auto-repeat is no going down: the key was down already). Two
// keys are held together in a frame when each is held in it by that rule.
//
// A frame has a press of a key when at least one key-down message of it came since the frame
// before; several are one press. Every press also records, at the moment of its key-down, whether
// each modifier (Shift, Ctrl) was down, so that a one-shot control with a modifier is judged at
// its key-down: L pressed while Ctrl is down is Ctrl+L whatever Ctrl does before the frame, and L
// pressed after Ctrl was let go is L alone, however the frames fall between the messages.
//
// Held controls read held(); one-shot controls read pressed(), or pressedWith() and
// pressedWithout() for a modifier. Nothing a reader does changes what another reader sees, except
// keepPress().
//
// The one instance lives in the program state (shell/program_state.h).
#pragma once

#include "platform/virtual_keys.h"

#include <cstdint>

class KeyTable {
  public:
    // The keys whose state every press records.
    static constexpr int Modifiers[] = {vk::Shift, vk::Control};
    static constexpr int ModifierCount = sizeof Modifiers / sizeof Modifiers[0];
    static constexpr bool isModifier(int key) { return modifierIndex(key) >= 0; }

    // A key-down message, a new press or the keyboard's auto-repeat. Only a key that was up goes
    // down: the auto-repeat of a key that is down is a press, not a going down, so a key let go
    // right after its auto-repeat is not held in the next frame.
    void keyDown(int key) {
        if (!inTable(key)) return;
        PressKinds kinds = AnyPress;
        for (int m = 0; m < ModifierCount; ++m) kinds |= down[Modifiers[m]] ? withBit(m) : withoutBit(m);
        if (!down[key]) wentDown[key] = true;
        down[key] = true;
        gathered[key] |= kinds;
    }
    // A key-up message. A press gathered before it still reaches the next frame; only a press kept
    // back by keepPress goes with it.
    void keyUp(int key) {
        if (!inTable(key)) return;
        down[key] = false;
        kept[key] = false;
    }

    // What happened since the last call becomes this frame's view; the last frame's presses that
    // no control kept are done with.
    void beginFrame() {
        for (int key = 0; key < vk::TableSize; ++key) {
            frameHeld[key] = down[key] || wentDown[key];
            framePresses[key] = static_cast<PressKinds>(gathered[key] | (kept[key] ? framePresses[key] : 0));
            wentDown[key] = false;
            gathered[key] = 0;
            kept[key] = false;
        }
    }

    // Down at this frame's start, or went down since the frame before.
    bool held(int key) const { return inTable(key) && frameHeld[key]; }
    // Whether this frame has a key-down message of `key`, auto-repeat included.
    bool pressed(int key) const { return inTable(key) && (framePresses[key] & AnyPress) != 0; }
    // Whether this frame has a key-down of `key` that came while `modifier` was down, or one that
    // came while it was up. False for a key that is not among the Modifiers.
    bool pressedWith(int key, int modifier) const { return hasPress(key, modifier, true); }
    bool pressedWithout(int key, int modifier) const { return hasPress(key, modifier, false); }
    // For a one-shot control that gave way to another in this frame: its press is also the next
    // frame's, unless the key is let go before.
    void keepPress(int key) {
        if (pressed(key)) kept[key] = true;
    }

    // Nothing down, no press.
    void clear() { *this = KeyTable{}; }

  private:
    // Bit 0: a press; then, per modifier m, bit 1 + 2m: a press while it was down, bit 2 + 2m: a
    // press while it was up.
    using PressKinds = std::uint8_t;
    static constexpr PressKinds AnyPress = 1;
    static constexpr PressKinds withBit(int m) { return static_cast<PressKinds>(1u << (1 + 2 * m)); }
    static constexpr PressKinds withoutBit(int m) { return static_cast<PressKinds>(1u << (2 + 2 * m)); }
    static_assert(2 + 2 * (ModifierCount - 1) < 8, "the press kinds fit their byte");

    static constexpr int modifierIndex(int key) {
        for (int m = 0; m < ModifierCount; ++m)
            if (Modifiers[m] == key) return m;
        return -1;
    }
    static constexpr bool inTable(int key) { return key >= 0 && key < vk::TableSize; }

    bool hasPress(int key, int modifier, bool modifierDown) const {
        const int m = modifierIndex(modifier);
        if (!inTable(key) || m < 0) return false;
        return (framePresses[key] & (modifierDown ? withBit(m) : withoutBit(m))) != 0;
    }

    bool down[vk::TableSize] = {};
    bool frameHeld[vk::TableSize] = {};
    PressKinds framePresses[vk::TableSize] = {};
    // Since the last beginFrame: went down at any moment, the presses, and those kept back.
    bool wentDown[vk::TableSize] = {};
    PressKinds gathered[vk::TableSize] = {};
    bool kept[vk::TableSize] = {};
};
