/*
 * Defines a global EffectState that starts with its struct's default values.
 */
#include "effect/effect_state.h"

EffectState effectState;
