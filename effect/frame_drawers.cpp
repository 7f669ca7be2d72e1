/*
 * Fills the standard table with the real layer and text drawing functions.
 */
#include "effect/frame_drawers.h"

#include "effect/blur_layers.h"
#include "effect/text_display.h"

// The layer entries are picked by blur mode number, so their order must match it.
const FrameDrawers standardFrameDrawers = {
    {drawRadialLayers, drawVerticalLayers, drawHorizontalLayers},
    drawTextDisplay,
};
