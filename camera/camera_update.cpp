// The camera's per-frame step: movement keys, mouse look with the cursor held at one point, and the
// key nudges of the turns.
#include "camera/camera.h"

#include "platform/platform.h"
#include "platform/virtual_keys.h"

namespace {

// Units per second: normal travel, and with Shift held.
constexpr float Speed = 5.0f;
constexpr float SlowSpeed = 1.0f;
// Turn amount (tangent of the angle) per pixel of cursor displacement.
constexpr float MouseAmountPerPixel = 0.005f;
// Key turns, as a fraction of the frame's travel step.
constexpr float KeyTurnFactor = 0.3f;

// One movement line: either key moves, both together move once. Directions are multiples of
// the step along the camera's right, up and forward axes.
struct MoveLine {
    int key;
    int alsoKey; // 0: no second key
    float alongRight, alongUp, alongForward;
};

constexpr MoveLine MoveLines[] = {
    {vk::Up, vk::LeftButton, 0, 0, 1},
    {vk::Down, vk::RightButton, 0, 0, -1},
    {vk::Home, 0, 0, 1, 0},
    {vk::End, 0, 0, -1, 0},
    {vk::Insert, 0, 1, 0, 0},
    {vk::Delete, 0, -1, 0, 0},
};

// A pair of nudge keys: the first wins when both are held. `sign` is the direction the first
// key adds to its amount.
struct NudgePair {
    int first, second;
    float sign;
};

// Page Down raises the view, since the vertical amount is a screen-y displacement (down is +).
constexpr NudgePair VerticalNudge = {vk::Next, vk::Prior, -1};
constexpr NudgePair YawNudge = {vk::Right, vk::Left, 1};

float nudge(const KeyTable& keys, const NudgePair& pair, float size) {
    if (keys.held(pair.first)) return pair.sign * size;
    if (keys.held(pair.second)) return -pair.sign * size;
    return 0;
}

} // namespace

void Camera::update(float frameRate, const KeyTable& keys) {
    const float step = (keys.held(vk::Shift) ? SlowSpeed : Speed) / frameRate;

    // One reset per key-down of R (the frame resets the model's angles on the same press).
    if (keys.pressed('R')) reset();

    for (const MoveLine& line : MoveLines)
        if (keys.held(line.key) || (line.alsoKey != 0 && keys.held(line.alsoKey)))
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
