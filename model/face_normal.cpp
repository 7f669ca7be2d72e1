/*
 * Crosses the face's first two edges in double precision and writes the unit-length result back
 * into the face, so the corners must be filled in beforehand.
 */
#include "model/face_normal.h"

#include "model/face_model.h"

#include <cmath>

void computeNormal(Face& face) {
    // Double precision: the cross product of finite float corners can exceed the float range.
    const float* c0 = face.corners[0];
    const float* c1 = face.corners[1];
    const float* c2 = face.corners[2];
    const double a[3] = {double(c1[0]) - c0[0], double(c1[1]) - c0[1], double(c1[2]) - c0[2]};
    const double b[3] = {double(c2[0]) - c1[0], double(c2[1]) - c1[1], double(c2[2]) - c1[2]};
    // Corners (0,0,0), (1,0,0), (1,1,0) give a = (1,0,0), b = (0,1,0) and n = (0,0,1).
    const double n[3] = {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
    const double length = std::sqrt(n[0] * n[0] + n[1] * n[1] + n[2] * n[2]);
    if (length == 0.0 || !std::isfinite(length)) {
        face.normal[0] = face.normal[1] = face.normal[2] = 0.0f;
        return;
    }
    for (int i = 0; i < 3; ++i) face.normal[i] = float(n[i] / length);
}
