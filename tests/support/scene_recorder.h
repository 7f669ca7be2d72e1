// A recording WindowScene for the shell's tests, handed to the shell in place of the program's
// SceneHolder, so that the shell runs on the fake window-system layer without GL. Each operation
// is appended to platform::fake::calls ("Scene", "~Scene", "drawFrame", "resize 640 480"), in one
// order with the layer's own calls; nothing is loaded or drawn.
#pragma once

#include "effect/window_scene.h"
#include "platform/platform.h"

// How the next Scene turns out.
struct SceneRecorderScript {
    bool loadFails = false;     // made but incomplete, as with a missing data file
    bool memberMissing = false; // made but incomplete, as after a failed member allocation
    bool notAllocated = false;  // not made at all, as when the Scene itself finds no memory
};

class SceneRecorder final : public WindowScene {
  public:
    bool make(Settings& settings, KeyTable& keyTable, EffectState& effectState, int firstWidth,
              int firstHeight, platform::WindowHandle window) override;
    void destroy() override;
    bool exists() const override { return live > 0; }
    void drawFrame() override;
    void resize(int width, int height) override;

    SceneRecorderScript script;
    int live = 0; // made and not yet destroyed: more than 1 when a Scene was made over another
    // What the last Scene was made with: its first viewport (-1 before any) and its render window.
    int firstViewportWidth = -1;
    int firstViewportHeight = -1;
    platform::WindowHandle window = nullptr;
};
