#include "effect/effect_controls.h"

#include "state/controls.h"

#include <cmath>

namespace {

struct SpeedKey {
    Control control;
    float EffectState::*speed;
    float sign;
};

// Tested each on its own, in this order.
const SpeedKey SpeedKeys[] = {
    {Control::SpeedXDown, &EffectState::speedX, -1.0f}, {Control::SpeedXUp, &EffectState::speedX, +1.0f},
    {Control::SpeedYDown, &EffectState::speedY, -1.0f}, {Control::SpeedYUp, &EffectState::speedY, +1.0f},
    {Control::SpeedZDown, &EffectState::speedZ, -1.0f}, {Control::SpeedZUp, &EffectState::speedZ, +1.0f},
};

struct StopPair {
    Control control; // both keys of the pair held
    float EffectState::*speed;
};

const StopPair StopPairs[] = {
    {Control::StopX, &EffectState::speedX},
    {Control::StopY, &EffectState::speedY},
    {Control::StopZ, &EffectState::speedZ},
};

struct AngleAxis {
    float EffectState::*angle;
    float EffectState::*speed;
};

const AngleAxis AngleAxes[] = {
    {&EffectState::angleX, &EffectState::speedX},
    {&EffectState::angleY, &EffectState::speedY},
    {&EffectState::angleZ, &EffectState::speedZ},
};

struct DigitSize {
    Control control;
    std::int32_t textureSize;
};

// The first digit held wins: 1 to 9 first, 0 last.
const DigitSize DigitSizes[] = {
    {Control::Size2, 2},     {Control::Size4, 4},   {Control::Size8, 8},     {Control::Size16, 16},
    {Control::Size32, 32},   {Control::Size64, 64}, {Control::Size128, 128}, {Control::Size256, 256},
    {Control::Size512, 512}, {Control::Size1, 1},
};

constexpr float SpeedPerSecond = 30.0f; // degrees per second, gained in every second held
constexpr float ShiftPerSecond = 0.1f;  // texture-coordinate units per second

// Ctrl+L is the language's; lighting takes L alone (applyLightingKey).
void applyLanguageKey(const KeyTable& keys, std::int32_t& english) {
    if (acts(keys, Control::Language)) english = !english;
}

void applySpeedKeys(EffectState& effect, const KeyTable& keys, float frameRate) {
    const float rate = acts(keys, Control::Slow) ? 2.0f * frameRate : frameRate;
    const float step = perFrame(SpeedPerSecond, rate);
    for (const SpeedKey& k : SpeedKeys) {
        if (acts(keys, k.control)) effect.*k.speed += k.sign * step;
    }
}

void applyStops(EffectState& effect, const KeyTable& keys) {
    for (const StopPair& p : StopPairs) {
        if (acts(keys, p.control)) effect.*p.speed = 0.0f;
    }
}

// The camera resets on the same press later in the frame.
void applyAngleReset(EffectState& effect, const KeyTable& keys) {
    if (!acts(keys, Control::Reset)) return;
    for (const AngleAxis& a : AngleAxes) effect.*a.angle = 0.0f;
}

// 0 and 360 themselves stay; one wrap per frame.
void integrateAngles(EffectState& effect, float frameRate) {
    for (const AngleAxis& a : AngleAxes) {
        float angle = effect.*a.angle + perFrame(effect.*a.speed, frameRate);
        if (angle > 360.0f)
            angle -= 360.0f;
        else if (angle < 0.0f)
            angle += 360.0f;
        effect.*a.angle = angle;
    }
}

void applyWireFrameKey(const KeyTable& keys, bool& wireFrame) {
    if (acts(keys, Control::WireFrame)) wireFrame = !wireFrame;
}

void applyTextureSizeKeys(EffectState& effect, const KeyTable& keys) {
    for (const DigitSize& d : DigitSizes) {
        if (acts(keys, d.control)) {
            effect.textureSize = d.textureSize;
            return;
        }
    }
}

void applyModeKey(EffectState& effect, const KeyTable& keys) {
    if (!acts(keys, Control::NextMode)) return;
    effect.blurMode = effect.blurMode + 1;
    if (effect.blurMode == BlurModeCount) effect.blurMode = Radial;
}

void applyShiftKeys(EffectState& effect, const KeyTable& keys, float frameRate) {
    if (acts(keys, Control::ShiftUp))
        effect.maxShift += perFrame(ShiftPerSecond, frameRate);
    else if (acts(keys, Control::ShiftDown))
        effect.maxShift -= perFrame(ShiftPerSecond, frameRate);
}

// Keypad + wins over keypad -, whose press then waits for the next frame.
void applyLayerKeys(EffectState& effect, KeyTable& keys) {
    if (acts(keys, Control::LayerUp)) {
        effect.layerCount += 1;
        keys.keepPress(controlKey(Control::LayerDown));
    } else if (acts(keys, Control::LayerDown)) {
        effect.layerCount -= 1;
        if (effect.layerCount < 0) effect.layerCount = 0;
    }
}

// The product is taken in 64 bits so that no screen size can overflow it; the settings reader
// never lets a zero size through, and an empty screen would leave the count as it is.
void applyFillRateRule(EffectState& effect, const KeyTable& keys, int width, int height) {
    if (!acts(keys, Control::FillRate)) return;
    const std::int64_t texelsPerLayer = static_cast<std::int64_t>(width) * height;
    if (texelsPerLayer == 0) return;
    effect.layerCount = static_cast<std::int32_t>(FillRateTexels / texelsPerLayer);
}

} // namespace

float perFrame(float perSecond, float frameRate) {
    const float step = perSecond / frameRate;
    return std::isfinite(step) ? step : 0.0f;
}

void applyControlsBeforeDraw(EffectState& effect, const KeyTable& keys, std::int32_t& english,
                             bool& wireFrame, float frameRate) {
    applyLanguageKey(keys, english);
    applySpeedKeys(effect, keys, frameRate);
    applyStops(effect, keys);
    applyAngleReset(effect, keys);
    integrateAngles(effect, frameRate);
    applyWireFrameKey(keys, wireFrame);
    applyTextureSizeKeys(effect, keys);
}

void applyLightingKey(const KeyTable& keys, bool& lighting) {
    if (acts(keys, Control::Lighting)) lighting = !lighting;
}

void applyControlsAfterLayers(EffectState& effect, KeyTable& keys, float frameRate, int width, int height) {
    applyModeKey(effect, keys);
    applyShiftKeys(effect, keys, frameRate);
    applyLayerKeys(effect, keys);
    applyFillRateRule(effect, keys, width, height);
}
