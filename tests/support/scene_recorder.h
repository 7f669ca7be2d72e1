// A recording Scene for the shell's tests, chosen at link time in place of the program's
// (target corvelle_scene_recorder instead of corvelle_effect), so that the shell runs on the fake
// window-system layer without GL. It defines every Scene operation the shell uses; a program links
// it or corvelle_effect, never both. Each operation is appended to platform::fake::calls
// ("Scene", "~Scene", "drawFrame", "resize 640 480"), in one order with the layer's own calls; the
// members stay empty and nothing is loaded or drawn.
#pragma once

#include "platform/platform.h"

struct SceneRecorderScript {
    bool loadFails = false;     // the Scene is incomplete, as with a missing data file
    bool memberMissing = false; // the Scene is incomplete, as after a failed member allocation
};

extern SceneRecorderScript sceneScript;
extern int liveScenes; // constructed and not yet destroyed
// The first viewport the last Scene was given; -1 before any.
extern int firstViewportWidth;
extern int firstViewportHeight;
// The render window the last Scene was given; nullptr before any.
extern platform::WindowHandle sceneWindow;

void resetSceneRecorder();
