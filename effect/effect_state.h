// The effect's parameters. The one instance lives in the program state (shell/program_state.h)
// for the whole run: it survives the F1 switch, which rebuilds the Scene.
#pragma once

#include <cstdint>

enum BlurMode : std::int32_t { Radial = 0, Vertical = 1, Horizontal = 2 };
constexpr std::int32_t BlurModeCount = 3;

struct EffectState {
    std::int32_t textureSize = 128; // side of the copied square and of the blur texture: 1, 2, 4 ... 512
    float maxShift = 0.4f;          // texture-coordinate units, unbounded
    std::int32_t layerCount = 10;   // never below 0
    std::int32_t blurMode = Radial; // 0, 1 or 2
    float angleX = 30.0f;           // degrees
    float angleY = 0.0f;
    float angleZ = 0.0f;
    float speedX = 0.0f; // degrees per second
    float speedY = 45.0f;
    float speedZ = 0.0f;
    float copyTime = 0.0f; // seconds taken by the last copy into the blur texture
};
