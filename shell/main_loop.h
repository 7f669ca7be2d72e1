// The program's only loop: takes every pending event, then draws and presents one frame; Escape
// or the quit ends it, F1 switches between full screen and a window.
#pragma once

struct ProgramState;

// Called on every pass once its events are taken, before the frame takes its key presses and is
// drawn. The program passes none; tests use it to press keys and queue events between frames.
using IdlePassHook = void (*)(void* context);

// Runs until Escape, the quit or a failed reopening after F1; then destroys the Scene and closes
// the window. Returns the quit's exit code, else 0. Needs an open window.
int runMainLoop(ProgramState& state, IdlePassHook hook = nullptr, void* context = nullptr);

// F1: destroys the Scene, closes the window, flips settings.fullscreen and opens it again.
// False when the reopening failed (reported, nothing left open).
bool switchFullscreen(ProgramState& state);
