// The state of one run, in one object: made by the entry point (runProgram), which owns it, and
// passed by reference to whatever needs a part of it. Everything runs on one thread; none of this
// is locked.
//
// What survives an F1 switch: everything here except the Scene and the window's handles, which
// the switch releases and builds again from data/ (the pixel format, built once, stays too).
#pragma once

#include "effect/effect_state.h"
#include "effect/scene.h"
#include "shell/window.h"
#include "state/key_table.h"
#include "state/settings.h"

#include <memory>

struct ProgramState {
    Settings settings;       // data/init.txt and the start-up answer; F1 flips `fullscreen`
    KeyTable keyTable;       // written by the window procedure between frames
    bool active = true;      // false while the window is minimized: no frame is drawn then
    EffectState effectState; // the effect's parameters, changed by the frame's controls
    WindowHandles window;    // the render window and its GL surface and context; the shell's alone
    // The Scene of the open window; empty whenever no window is open. It must be destroyed while
    // its rendering context is still current, so the shell resets it before every closing.
    std::unique_ptr<Scene> scene;
};
