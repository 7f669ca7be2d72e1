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
void Scene::initGL() {}
