// The fly camera: keys and mouse look, horizon kept level.
//
// Yaw turns about the world's vertical axis, pitch about the camera's own right axis, which is
// kept horizontal; the view reaches straight up or down but never tips over. All values are
// single precision; turns are arctangents of the amounts given, in radians.
#pragma once

#include "state/key_table.h"
#include "state/settings.h"

struct Vector3 {
    float x, y, z;
};

// What lookAt hands gluLookAt: the camera's floats widened to double.
struct LookAtArguments {
    double eye[3];
    double centre[3];
    double up[3];
};

class Camera {
  public:
    // Initial pose; holds the cursor at the screen point (width div 2, height div 2) of `settings`,
    // whose size never changes after start-up, and puts it there.
    explicit Camera(const Settings& settings);

    void reset();
    static void normalize(Vector3& v);
    void move(float alongRight, float alongUp, float alongForward);
    void rotate(float yawAmount, float pitchAmount);
    LookAtArguments lookAtArguments() const;
    void lookAt() const; // loads the view into the current matrix
    // One frame: keys and mouse from `keys` and the cursor, then lookAt. `frameRate` in frames per
    // second, so movement and key turns are independent of the frame rate.
    void update(float frameRate, const KeyTable& keys);

    Vector3 position;
    Vector3 forward;
    Vector3 up;
    Vector3 right;

  private:
    // The screen point where the cursor is held; each frame's displacement from it is the mouse
    // input.
    int centreX;
    int centreY;
};
