// The program's look-at and perspective matrices against GLU's own, in a real GL context: what
// OpenGL holds afterwards must be the same floats, bit for bit, since the pixels follow from them.
#include "render/view_matrices.h"
#include "tests/support/gl_test_context.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <array>
#include <cstring>

namespace {

using Matrix = std::array<GLfloat, 16>;

Matrix current() {
    Matrix m{};
    glGetFloatv(GL_MODELVIEW_MATRIX, m.data());
    return m;
}

// The matrix `multiply` leaves on top of a starting one that is not the identity, so that the
// multiplication itself is compared too.
template <typename Multiply> Matrix after(Multiply multiply) {
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glRotatef(17.0f, 0.3f, 0.8f, 0.1f);
    glTranslatef(0.25f, -1.5f, 3.0f);
    multiply();
    return current();
}

void expectSameBits(const Matrix& ours, const Matrix& glu) {
    for (int i = 0; i < 16; ++i)
        EXPECT_EQ(std::memcmp(&ours[i], &glu[i], sizeof(GLfloat)), 0)
            << i << ": " << ours[i] << " and " << glu[i];
}

TEST(ViewMatricesGl, LookAtIsGlusBitForBit) {
    GlTestContext context(64, 64);
    ASSERT_TRUE(context.ok());
    struct Case {
        Point3 eye, centre, up;
    };
    const Case cases[] = {
        {{0, 0, 1.5}, {0, 0, 0.5}, {0, 1, 0}}, // the camera's start pose
        {{0.1f, -0.3f, 1.2f}, {0.1f + 0.7071068f, -0.3f, 1.2f - 0.7071068f}, {0, 1, 0}}, // turned right
        {{0, 0, 1.5}, {0, 1, 1.5}, {0, 0, 1}},                                           // straight up
        {{2.5, 1.25, -3.75}, {-1, 0.5, 0.25}, {0.1, 0.9, 0.2}}, // an up not at right angles
        {{1, 2, 3}, {1, 2, 3}, {0, 1, 0}},                      // no direction at all
        {{0, 0, 0}, {0, 5, 0}, {0, 1, 0}},                      // looking along up
        {{1e-7, 3e5, -2.0}, {-4e-3, 3e5 + 1, 7.0}, {0.3, 0.3, 0.3}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.eye.x << " " << c.eye.y << " " << c.eye.z << " to " << c.centre.x
                                        << " " << c.centre.y << " " << c.centre.z);
        const Matrix glu = after([&] {
            gluLookAt(c.eye.x, c.eye.y, c.eye.z, c.centre.x, c.centre.y, c.centre.z, c.up.x, c.up.y, c.up.z);
        });
        expectSameBits(after([&] { multiplyLookAt(c.eye, c.centre, c.up); }), glu);
    }
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST(ViewMatricesGl, PerspectiveIsGlusBitForBit) {
    GlTestContext context(64, 64);
    ASSERT_TRUE(context.ok());
    struct Case {
        double fovy, aspect, zNear, zFar;
    };
    const Case cases[] = {
        {45, 800.0f / 600.0f, double(0.1f), 100},  // the program's, at 800 x 600
        {45, 1022.0f / 743.0f, double(0.1f), 100}, // a client shorter than the settings
        {45, 1.0f / 1.0f, double(0.1f), 100},
        {45, 5000.0f, double(0.1f), 100},
        {90, 0.75, 1, 2},
        {1e-3, 2.5, 0.5, 1e6},
        {179.9, 1.25, 3, 1}, // far in front of near
        {45, 1.5, 2, 2},     // no depth range: GLU leaves the matrix alone
        {0, 1.5, 0.1, 100},  // no field of view: likewise
        {45, 0, 0.1, 100},   // no aspect: likewise
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.fovy << " " << c.aspect << " " << c.zNear << " " << c.zFar);
        const Matrix glu = after([&] { gluPerspective(c.fovy, c.aspect, c.zNear, c.zFar); });
        expectSameBits(after([&] { multiplyPerspective(c.fovy, c.aspect, c.zNear, c.zFar); }), glu);
    }
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

} // namespace
