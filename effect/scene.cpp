// PLACEHOLDER until the Scene lands: the interface only.
#include "effect/scene.h"
#include "effect/effect_state.h"
Scene* scene = nullptr;
EffectState effectState;
Scene::Scene() {}
Scene::~Scene() {}
void Scene::resize(int, int) {}
void Scene::perspectiveMode() {}
void Scene::overlayMode() {}
void Scene::drawFrame() {}
void Scene::saveScreenshot() {}
void Scene::initGL() {}
FrameTimer::FrameTimer() : frequency(1000), secondsPerTick(0.001f), startMs(0), highResolution(false), startTicks(0) {}
float FrameTimer::elapsed() const { return 0; }
void FrameTimer::reset() {}
