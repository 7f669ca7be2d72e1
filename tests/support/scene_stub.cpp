#include "tests/support/scene_stub.h"

#include "effect/scene.h"
#include "platform/fake_platform.h"
#include "state/shared_state.h"

#include <string>

SceneStubScript sceneStub;
int liveScenes = 0;
Scene* scene = nullptr;

namespace {

// Stand-ins for the members: never dereferenced by the shell, only tested for being set.
char memberToken[3];

void record(const std::string& call) {
    platform::fake::calls.push_back(call);
}

} // namespace

void resetSceneStub() {
    sceneStub = SceneStubScript{};
    liveScenes = 0;
}

Scene::Scene() {
    record("Scene");
    ++liveScenes;
    font = reinterpret_cast<BitmapFont*>(&memberToken[0]);
    camera = reinterpret_cast<Camera*>(&memberToken[1]);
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

void Scene::perspectiveMode() {}
void Scene::overlayMode() {}
void Scene::drawFrame() {
    record("drawFrame");
}
void Scene::saveScreenshot() {}
void Scene::initGL() {}
