// The camera's per-frame step: movement keys, mouse look with the cursor held at one point, and the
// key nudges of the turns.
#include "camera/camera.h"

#include "platform/platform.h"
#include "state/controls.h"

namespace {

// Units per second: normal travel, and with Shift held.
constexpr float Speed = 5.0f;
constexpr float SlowSpeed = 1.0f;
// Turn amount (tangent of the angle) per pixel of cursor displacement.
constexpr float MouseAmountPerPixel = 0.005f;
// Key turns, as a fraction of the frame's travel step.
constexpr float KeyTurnFactor = 0.3f;

// One movement line: either control moves, both together move once. Directions are multiples
// of the step along the camera's right, up and forward axes.
struct MoveLine {
    Control control;
    Control also; // the same control again: no second one
    float alongRight, alongUp, alongForward;
};

constexpr MoveLine MoveLines[] = {
    {Control::Forward, Control::ForwardButton, 0, 0, 1}, {Control::Back, Control::BackButton, 0, 0, -1},
    {Control::MoveUp, Control::MoveUp, 0, 1, 0},         {Control::MoveDown, Control::MoveDown, 0, -1, 0},
    {Control::MoveRight, Control::MoveRight, 1, 0, 0},   {Control::MoveLeft, Control::MoveLeft, -1, 0, 0},
};

// A pair of nudge controls: the first wins when both are held. `sign` is the direction the first
// adds to its amount.
struct NudgePair {
    Control first, second;
    float sign;
};

// Page Down raises the view, since the vertical amount is a screen-y displacement (down is +).
constexpr NudgePair VerticalNudge = {Control::LookUp, Control::LookDown, -1};
constexpr NudgePair YawNudge = {Control::TurnRight, Control::TurnLeft, 1};

float nudge(const KeyTable& keys, const NudgePair& pair, float size) {
    if (acts(keys, pair.first)) return pair.sign * size;
    if (acts(keys, pair.second)) return -pair.sign * size;
    return 0;
}

} // namespace

void Camera::update(float frameRate, const KeyTable& keys) {
    const float step = (acts(keys, Control::Slow) ? SlowSpeed : Speed) / frameRate;

    // One reset per key-down (the frame resets the model's angles on the same press).
    if (acts(keys, Control::Reset)) reset();

    for (const MoveLine& line : MoveLines)
        if (acts(keys, line.control) || acts(keys, line.also))
            move(line.alongRight * step, line.alongUp * step, line.alongForward * step);

    int cursorX = heldX; // a failed read leaves the point, so it reads as no movement
    int cursorY = heldY;
    platform::getCursorPos(cursorX, cursorY);
    float yawAmount = static_cast<float>(cursorX - heldX) * MouseAmountPerPixel;
    float verticalAmount = static_cast<float>(cursorY - heldY) * MouseAmountPerPixel;
    cursorCentre(heldX, heldY);
    platform::setCursorPos(heldX, heldY);

    const float nudgeSize = KeyTurnFactor * step;
    verticalAmount += nudge(keys, VerticalNudge, nudgeSize);
    yawAmount += nudge(keys, YawNudge, nudgeSize);

    // Screen y grows downwards: moving the mouse up turns the view up.
    rotate(yawAmount, -verticalAmount);
    lookAt();
}
