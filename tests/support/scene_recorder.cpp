/*
 * Turns the Scene calls made through WindowScene into lines in the fake platform's call list. The
 * script decides how make() ends, and the live count decides what destroy(), drawFrame() and
 * resize() record afterwards.
 */
#include "tests/support/scene_recorder.h"

#include "platform/fake/fake_platform.h"

#include <string>

namespace {

void record(const std::string& call) {
    platform::fake::calls.push_back(call);
}

} // namespace

bool SceneRecorder::make(Settings&, KeyTable&, EffectState&, int firstWidth, int firstHeight,
                         platform::WindowHandle renderWindow) {
    // Nothing is recorded or counted here, whereas the two failures below return false with a
    // counted Scene that still needs destroy().
    if (script.notAllocated) return false;
    record("Scene");
    ++live;
    firstViewportWidth = firstWidth;
    firstViewportHeight = firstHeight;
    window = renderWindow;
    return !script.loadFails && !script.memberMissing;
}

void SceneRecorder::destroy() {
    if (live == 0) return;
    record("~Scene");
    --live;
}

// A call that finds no Scene is recorded as such, so that it shows in any expected order.
void SceneRecorder::drawFrame() {
    record(live > 0 ? "drawFrame" : "drawFrame without a Scene");
}

void SceneRecorder::resize(int width, int height) {
    record(std::string(live > 0 ? "resize " : "resize without a Scene ") + std::to_string(width) + " " +
           std::to_string(height));
}
