// PLACEHOLDER until the screenshot writer lands: the interface only.
#include "effect/scene.h"
void Scene::saveScreenshot() {}
