// PLACEHOLDER until the camera lands: the interface only.
#include "camera/camera.h"
Camera::Camera() { reset(); }
void Camera::reset() {
    position = {0, 0, 1.5f};
    forward = {0, 0, -1};
    up = {0, 1, 0};
    right = {1, 0, 0};
}
void Camera::normalize(Vector3&) {}
void Camera::move(float, float, float) {}
void Camera::rotate(float, float) {}
void Camera::lookAt() const {}
void Camera::update(float) {}
