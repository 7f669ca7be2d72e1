// GLU's arithmetic, step by step: gluLookAt works in floats (its vectors are float arrays, its
// normalisation takes a double square root of a float sum), gluPerspective in doubles that
// glMultMatrixd rounds to float. glTranslated and glMultMatrixd round their arguments to float, so
// glTranslatef and glMultMatrixf of the rounded values give OpenGL the same.
#include "render/view_matrices.h"

#include <cmath>

namespace {

constexpr double Pi = 3.14159265358979323846;

struct Vector {
    float x, y, z;
};

// Left alone when its length is zero, as GLU does.
void normalize(Vector& v) {
    const float length =
        static_cast<float>(std::sqrt(static_cast<double>(v.x * v.x + v.y * v.y + v.z * v.z)));
    if (length == 0.0f) return;
    v.x /= length;
    v.y /= length;
    v.z /= length;
}

Vector cross(const Vector& a, const Vector& b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}

void identity(GLfloat out[16]) {
    for (int i = 0; i < 16; ++i) out[i] = (i % 5 == 0) ? 1.0f : 0.0f;
}

} // namespace

void lookAtRotation(const Point3& eye, const Point3& centre, const Point3& up, GLfloat out[16]) {
    Vector forward{static_cast<float>(centre.x - eye.x), static_cast<float>(centre.y - eye.y),
                   static_cast<float>(centre.z - eye.z)};
    Vector upward{static_cast<float>(up.x), static_cast<float>(up.y), static_cast<float>(up.z)};
    normalize(forward);
    Vector side = cross(forward, upward);
    normalize(side);
    upward = cross(side, forward);

    identity(out);
    out[0] = side.x;
    out[4] = side.y;
    out[8] = side.z;
    out[1] = upward.x;
    out[5] = upward.y;
    out[9] = upward.z;
    out[2] = -forward.x;
    out[6] = -forward.y;
    out[10] = -forward.z;
}

void multiplyLookAt(const Point3& eye, const Point3& centre, const Point3& up) {
    GLfloat rotation[16];
    lookAtRotation(eye, centre, up, rotation);
    glMultMatrixf(rotation);
    glTranslatef(static_cast<GLfloat>(-eye.x), static_cast<GLfloat>(-eye.y), static_cast<GLfloat>(-eye.z));
}

bool perspectiveMatrix(double fovy, double aspect, double zNear, double zFar, GLfloat out[16]) {
    const double radians = fovy / 2 * Pi / 180;
    const double deltaZ = zFar - zNear;
    const double sine = std::sin(radians);
    if (deltaZ == 0 || sine == 0 || aspect == 0) return false;
    const double cotangent = std::cos(radians) / sine;
    identity(out);
    out[0] = static_cast<GLfloat>(cotangent / aspect);
    out[5] = static_cast<GLfloat>(cotangent);
    out[10] = static_cast<GLfloat>(-(zFar + zNear) / deltaZ);
    out[11] = -1.0f;
    out[14] = static_cast<GLfloat>(-2 * zNear * zFar / deltaZ);
    out[15] = 0.0f;
    return true;
}

void multiplyPerspective(double fovy, double aspect, double zNear, double zFar) {
    GLfloat matrix[16];
    if (perspectiveMatrix(fovy, aspect, zNear, zFar, matrix)) glMultMatrixf(matrix);
}
