/*
 * Defines Scene's members so that they log calls and set plain fields, with the script and the
 * observed values in globals. These outlast each Scene, so a test that needs a fresh start calls
 * resetSceneStub first; the call list is not cleared there.
 */
#include "tests/support/scene_stub.h"

#include "effect/scene.h"
#include "platform/fake_platform.h"

#include <string>

SceneStubScript sceneStub;
int liveScenes = 0;
int firstViewportWidth = -1;
int firstViewportHeight = -1;

namespace {

// Stand-ins for the members: never dereferenced by the shell, only tested for being set.
char memberToken[3];

void record(const std::string& call) {
    platform::fake::calls.push_back(call);
}

} // namespace

void resetSceneStub() {
    sceneStub = SceneStubScript{};
    // A Scene still alive here would take the count to -1 when destroyed later.
    liveScenes = 0;
    firstViewportWidth = -1;
    firstViewportHeight = -1;
}

Scene::Scene(Settings& runSettings, KeyTable& keys, EffectState& effect, int firstWidth, int firstHeight)
    : settings(runSettings), keyTable(keys), effectState(effect) {
    record("Scene");
    ++liveScenes;
    firstViewportWidth = firstWidth;
    firstViewportHeight = firstHeight;
    font = reinterpret_cast<BitmapFont*>(&memberToken[0]);
    camera = reinterpret_cast<Camera*>(&memberToken[1]);
    // With memberMissing set, `model` is not assigned here, while the other two still are.
    if (!sceneStub.memberMissing) model = reinterpret_cast<FaceModel*>(&memberToken[2]);
    loadFailed = sceneStub.loadFails;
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

// The empty bodies leave no line in the call list.
void Scene::perspectiveMode() {}
void Scene::overlayMode() {}
void Scene::drawFrame() {
    record("drawFrame");
}
void Scene::saveScreenshot() {}
void Scene::initGL(int, int) {}
