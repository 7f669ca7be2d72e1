// The program after the window system is up: settings, the start-up question, the render window
// and the main loop.
#pragma once

class WindowScene;

// Makes the program state, which lives until it returns; reads the settings file at
// `settingsPath` (data/init.txt for the program), asks the full-screen question when it is
// missing or says so, opens the window and runs the loop, with every Scene made, drawn and
// destroyed through `scene` (the program's SceneHolder, effect/scene_holder.h). Returns the exit
// code: 0 also after a failed opening, which has been reported in its message boxes.
int runProgram(const char* settingsPath, WindowScene& scene);
