// The Scene as the shell drives it: one is made at every opening of the render window and
// destroyed before every closing; in between it draws a frame on every pass of the main loop and
// takes the window's size changes. The shell holds it through this interface, so that the program
// hands it the real Scene (SceneHolder, effect/scene_holder.h) and the shell's tests a recording
// one that needs no GL (tests/support/scene_recorder.h).
#pragma once

#include "effect/effect_state.h"
#include "platform/platform.h"
#include "state/key_table.h"
#include "state/settings.h"

class WindowScene {
  public:
    // Makes the Scene while none exists, with the render window's GL context current (the Scene's
    // constructor, effect/scene.h): true when it is complete. An incomplete one has shown its
    // messages and exists until destroy(); one that could not be allocated does not exist.
    virtual bool make(Settings& settings, KeyTable& keyTable, EffectState& effectState, int firstWidth,
                      int firstHeight, platform::WindowHandle window) = 0;
    // Destroys the Scene, when one exists, while its GL context is still current.
    virtual void destroy() = 0;
    virtual bool exists() const = 0;
    // Only while one exists: one frame, and a size change of the client area.
    virtual void drawFrame() = 0;
    virtual void resize(int width, int height) = 0;

  protected:
    ~WindowScene() = default;
};
