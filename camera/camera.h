// The fly camera: keys and mouse look, horizon kept level.
//
// Yaw turns about the world's vertical axis, pitch about the camera's own right axis, which is
// kept horizontal; the view reaches straight up or down but never tips over. All values are
// single precision; turns are arctangents of the amounts given, in radians.
#pragma once

#include "platform/platform.h"
#include "state/key_table.h"
#include "state/settings.h"

struct Vector3 {
    float x, y, z;
};

// What lookAt hands its look-at matrix (render/view_matrices.h, gluLookAt's arithmetic): the
// camera's floats widened to double.
struct LookAtArguments {
    double eye[3];
    double centre[3];
    double up[3];
};

class Camera {
  public:
    // Initial pose, and the cursor put on the point where mouse look holds it: in a window (when
    // `settings` is not full screen and `window` is given) the centre of the window's client area
    // wherever the window stands and whatever its size, so the mouse buttons always reach it;
    // otherwise the screen point (width div 2, height div 2) of `settings`, which in full screen
    // is the same point.
    explicit Camera(const Settings& settings, platform::WindowHandle window = nullptr);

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
    // Where the cursor is to be held in this frame, in screen coordinates.
    void cursorCentre(int& x, int& y) const;

    platform::WindowHandle window; // nullptr: the fixed screen point
    int screenCentreX;
    int screenCentreY;
    // Where the cursor was last put; each frame's displacement from it is the mouse input, also
    // in the frame after the window moved, when the point to hold it at moves too.
    int heldX;
    int heldY;
};
