// The state of one run, in one object: made by the entry point (runProgram), which owns it, and
// passed by reference to whatever needs a part of it. Everything runs on one thread; none of this
// is locked.
//
// What survives an F1 switch: everything here except the Scene and the window's handles, which
// the switch releases and builds again from data/ (the pixel format, built once, stays too). The
// Scene is made, held and destroyed by the WindowScene the entry point hands in: the real Scene
// in the program, a recording one in the shell's tests.
#pragma once

#include "effect/effect_state.h"
#include "effect/window_scene.h"
#include "shell/window.h"
#include "state/key_table.h"
#include "state/settings.h"

struct ProgramState {
    explicit ProgramState(WindowScene& windowScene) : scene(windowScene) {}

    Settings settings;       // data/init.txt and the start-up answer; F1 flips `fullscreen`
    KeyTable keyTable;       // written by ProgramInput between frames
    bool active = true;      // false while the window is minimized: no frame is drawn then
    EffectState effectState; // the effect's parameters, changed by the frame's controls
    WindowHandles window;    // the render window and its GL surface and context; the shell's alone
    // The Scene of the open window; none exists whenever no window is open. It must be destroyed
    // while its rendering context is still current, so the shell destroys it before every closing.
    WindowScene& scene;
};
