// The fly camera: keys and mouse look, horizon kept level.
#pragma once

struct Vector3 {
    float x, y, z;
};

class Camera {
  public:
    Camera(); // initial pose; puts the cursor on the screen point (width div 2, height div 2)

    void reset();
    static void normalize(Vector3& v);
    void move(float alongRight, float alongUp, float alongForward);
    void rotate(float yawAmount, float pitchAmount);
    void lookAt() const;
    void update(float frameRate);

    Vector3 position;
    Vector3 forward;
    Vector3 up;
    Vector3 right;
};
