// PLACEHOLDER until the frame sequence lands: the interface only.
#include "effect/scene.h"
void Scene::drawFrame() {}
