// The drawing that the frame hands over to other parts: the blur layers of each mode and the
// text display. A Scene calls them through the table it was made with, the program's own
// (standardFrameDrawers) unless a test passes recorders in their place to watch the hand-overs.
#pragma once

#include "effect/effect_state.h"
#include "effect/text_display.h"

// `layers` layers over the width x height screen, `maxShift` in texture-coordinate units, their
// alphas summing to `totalAlpha` (blur_layers.h).
using LayerDrawer = void (*)(int layers, float maxShift, float totalAlpha, int width, int height);

struct FrameDrawers {
    LayerDrawer layers[BlurModeCount]; // indexed by BlurMode: radial, vertical, horizontal
    // The status rows and, while the help control is held, the help box.
    void (*text)(BitmapFont& font, const TextValues& values, char* buffer, std::size_t size);
};

// drawRadialLayers, drawVerticalLayers, drawHorizontalLayers and drawTextDisplay.
extern const FrameDrawers standardFrameDrawers;
