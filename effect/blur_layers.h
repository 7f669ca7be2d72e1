// The streak: the bound texture laid over the whole width x height screen (the Settings size, in
// the 2D overlay's pixels) as `layers` additive quads, each sampling a smaller window of the
// texture than the one before, with rising alpha. `maxShift` is in texture-coordinate units; the
// alphas of all layers sum to `totalAlpha`. Blending is off on return and the blend function is
// left at (GL_SRC_ALPHA, GL_ONE).
#pragma once

void drawRadialLayers(int layers, float maxShift, float totalAlpha, int width, int height);
void drawVerticalLayers(int layers, float maxShift, float totalAlpha, int width, int height);
void drawHorizontalLayers(int layers, float maxShift, float totalAlpha, int width, int height);
