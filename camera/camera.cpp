// The camera's pose maths: movement along its own axes, level-horizon turns with the pole lock,
// and the view matrix.
#include "camera/camera.h"

#include "platform/platform.h"
#include "render/view_matrices.h"

#include <GL/gl.h>
#include <cmath>

namespace {

Vector3 cross(const Vector3& p, const Vector3& q) {
    return {p.y * q.z - p.z * q.y, p.z * q.x - p.x * q.z, p.x * q.y - p.y * q.x};
}

// Turns about the world's vertical axis by the angle whose cosine is c and sine is s.
Vector3 turnAboutVertical(const Vector3& v, float c, float s) {
    return {c * v.x + s * v.z, v.y, c * v.z - s * v.x};
}

float horizontalLength(const Vector3& v) {
    return std::sqrt(v.x * v.x + v.z * v.z);
}

} // namespace

Camera::Camera(const Settings& settings, platform::WindowHandle renderWindow)
    : window(settings.fullscreen ? nullptr : renderWindow), screenCentreX(settings.width / 2),
      screenCentreY(settings.height / 2) {
    reset();
    cursorCentre(heldX, heldY);
    platform::setCursorPos(heldX, heldY);
}

// Asked every frame: the window may have been moved or resized since the last one. A window that
// cannot be asked leaves the screen point.
void Camera::cursorCentre(int& x, int& y) const {
    x = screenCentreX;
    y = screenCentreY;
    int width = 0, height = 0;
    if (!window || !platform::clientSize(window, width, height)) return;
    int centreX = width / 2, centreY = height / 2;
    if (!platform::clientToScreen(window, centreX, centreY)) return;
    x = centreX;
    y = centreY;
}

void Camera::reset() {
    position = {0, 0, 1.5f};
    forward = {0, 0, -1};
    up = {0, 1, 0};
    right = {1, 0, 0};
}

void Camera::normalize(Vector3& v) {
    const float length = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    if (length == 0) {
        v = {0, 0, 0};
        return;
    }
    v = {v.x / length, v.y / length, v.z / length};
}

void Camera::move(float alongRight, float alongUp, float alongForward) {
    position.x += alongRight * right.x + alongUp * up.x + alongForward * forward.x;
    position.y += alongRight * right.y + alongUp * up.y + alongForward * forward.y;
    position.z += alongRight * right.z + alongUp * up.z + alongForward * forward.z;
}

void Camera::rotate(float yawAmount, float pitchAmount) {
    // A positive yaw turns right, i.e. clockwise seen from above: a negative angle about +y.
    const float angle = std::atan2(-yawAmount, 1.0f);
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    forward = turnAboutVertical(forward, c, s);
    normalize(forward);
    right = turnAboutVertical(right, c, s);
    normalize(right);
    up = cross(right, forward);
    normalize(up);

    const Vector3 before = forward;
    const Vector3 step = {pitchAmount * up.x, pitchAmount * up.y, pitchAmount * up.z};
    forward = {forward.x + step.x, forward.y + step.y, forward.z + step.z};
    normalize(forward);
    // A step at least as long horizontally as the view itself would carry the view over the pole.
    if (horizontalLength(step) >= horizontalLength(before)) {
        if (before.y > 0 && pitchAmount > 0) forward = {0, 1, 0};
        if (before.y < 0 && pitchAmount < 0) forward = {0, -1, 0};
    }
    // `right` stays as the yaw left it: horizontal, so the horizon stays level.
    up = cross(right, forward);
    normalize(up);
}

LookAtArguments Camera::lookAtArguments() const {
    return {{position.x, position.y, position.z},
            {position.x + forward.x, position.y + forward.y, position.z + forward.z},
            {up.x, up.y, up.z}};
}

void Camera::lookAt() const {
    const LookAtArguments a = lookAtArguments();
    glLoadIdentity();
    multiplyLookAt({a.eye[0], a.eye[1], a.eye[2]}, {a.centre[0], a.centre[1], a.centre[2]},
                   {a.up[0], a.up[1], a.up[2]});
}
