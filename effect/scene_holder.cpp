#include "effect/scene_holder.h"

#include <new>

// Plain new aborts when memory runs out (exceptions are off); nothrow new gives the empty result
// that the opener reports. The frame uses the font, the camera and the model without testing
// them, so a Scene that lacks one counts as incomplete, like one whose files failed to load.
bool SceneHolder::make(Settings& settings, KeyTable& keyTable, EffectState& effectState, int firstWidth,
                       int firstHeight, platform::WindowHandle window) {
    scene.reset(new (std::nothrow) Scene(settings, keyTable, effectState, firstWidth, firstHeight, window));
    return scene && scene->complete();
}
