// PLACEHOLDER until the blur layers land: the interface only.
#include "effect/blur_layers.h"
void drawRadialLayers(int, float, float) {}
void drawVerticalLayers(int, float, float) {}
void drawHorizontalLayers(int, float, float) {}
