// The keyboard controls of the effect, apart from drawing, so that they run without a GL context.
// The frame calls them at their places in its sequence: applyControlsBeforeDraw first,
// applyLightingKey after the camera has moved, applyControlsAfterLayers after the blur layers.
#pragma once

#include "effect/effect_state.h"
#include "state/key_table.h"

#include <cstdint>

// `perSecond` / `frameRate`: the change a continuous control makes in one frame. An infinite
// frame rate (a frame clock reading of 0 s) gives 0; a quotient that is not finite is taken as 0
// as well, so that no per-frame step can turn a value into infinity or NaN.
float perFrame(float perSecond, float frameRate);

// Ctrl+L, the speed keys and their stops, R, angle integration and wrap, P, the digit keys.
void applyControlsBeforeDraw(EffectState& effect, const KeyTable& keys, std::int32_t& english,
                             bool& wireFrame, float frameRate);

// L alone (a press of L with Ctrl held switched the language instead).
void applyLightingKey(const KeyTable& keys, bool& lighting);

// Space, M / N, keypad + / -, then the fill-rate rule for a width x height screen. A press of
// keypad - that keypad + beat is kept for the next frame.
void applyControlsAfterLayers(EffectState& effect, KeyTable& keys, float frameRate, int width, int height);

// Texels of blur layers that every fill-rate frame draws (frame rate x 100 = Mtexel/s).
constexpr std::int32_t FillRateTexels = 100000000;
