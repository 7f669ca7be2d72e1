#include "tests/support/scene_recorder.h"

#include "effect/scene.h"

#include "camera/camera.h"
#include "media/bitmap_font.h"
#include "model/face_model.h"
#include "platform/fake_platform.h"

#include <string>

SceneRecorderScript sceneScript;
int liveScenes = 0;
int firstViewportWidth = -1;
int firstViewportHeight = -1;
platform::WindowHandle sceneWindow = nullptr;

namespace {

void record(const std::string& call) {
    platform::fake::calls.push_back(call);
}

} // namespace

void resetSceneRecorder() {
    sceneScript = SceneRecorderScript{};
    liveScenes = 0;
    firstViewportWidth = -1;
    firstViewportHeight = -1;
    sceneWindow = nullptr;
}

Scene::Scene(Settings& runSettings, KeyTable& keys, EffectState& effect, int firstWidth, int firstHeight,
             platform::WindowHandle window)
    : settings(runSettings), keyTable(keys), effectState(effect) {
    record("Scene");
    ++liveScenes;
    firstViewportWidth = firstWidth;
    firstViewportHeight = firstHeight;
    sceneWindow = window;
    loadFailed = sceneScript.loadFails;
}

// The members stay empty: the shell only asks whether the Scene is complete.
bool Scene::complete() const {
    return !sceneScript.memberMissing && !loadFailed;
}

Scene::~Scene() {
    record("~Scene");
    --liveScenes;
}

void Scene::resize(int width, int height) {
    record("resize " + std::to_string(width) + " " + std::to_string(height));
    viewportWidth = width;
    viewportHeight = height;
}

void Scene::perspectiveMode() {}
void Scene::overlayMode() {}
void Scene::drawFrame() {
    record("drawFrame");
}
void Scene::saveScreenshot() {}
void Scene::initGL(int, int) {}
