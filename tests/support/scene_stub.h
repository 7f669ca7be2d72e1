// A recording stand-in for the Scene, so that the shell's tests run on the fake window-system
// layer without GL. Every Scene operation is appended to platform::fake::calls ("Scene",
// "~Scene", "drawFrame", "resize 640 480"), in one order with the layer's own calls.
#pragma once

struct SceneStubScript {
    bool loadFails = false;     // the Scene is incomplete, as with a missing data file
    bool memberMissing = false; // the Scene is incomplete, as after a failed member allocation
};

extern SceneStubScript sceneStub;
extern int liveScenes; // constructed and not yet destroyed
// The first viewport the last Scene was given; -1 before any.
extern int firstViewportWidth;
extern int firstViewportHeight;

void resetSceneStub();
