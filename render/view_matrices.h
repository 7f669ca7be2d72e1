// The view and projection matrices that GLU's gluLookAt and gluPerspective build, computed here
// with GLU's own arithmetic (the same precision, the same order of every product and sum) and
// multiplied onto the current matrix with glMultMatrixf and glTranslatef, so that OpenGL ends up
// with exactly the matrix that GLU gave it. Matrices are column-major, as OpenGL keeps them.
#pragma once

#include <GL/gl.h>

struct Point3 {
    double x, y, z;
};

// gluLookAt's rotation, which it multiplies onto the current matrix before its translation by
// -eye: the rows are the side, up and backward directions, worked out in single precision.
void lookAtRotation(const Point3& eye, const Point3& centre, const Point3& up, GLfloat out[16]);
// gluLookAt: the current matrix times the rotation, times a translation by -eye.
void multiplyLookAt(const Point3& eye, const Point3& centre, const Point3& up);

// gluPerspective's matrix, worked out in double precision and rounded to float as OpenGL takes
// it: `fovy` in degrees, `aspect` width / height. False, with nothing written, where GLU leaves
// the matrix alone: a depth range of zero, a field of view whose half has a sine of zero, or an
// aspect of zero.
bool perspectiveMatrix(double fovy, double aspect, double zNear, double zFar, GLfloat out[16]);
// gluPerspective: the current matrix times that matrix (unchanged where GLU does nothing).
void multiplyPerspective(double fovy, double aspect, double zNear, double zFar);
