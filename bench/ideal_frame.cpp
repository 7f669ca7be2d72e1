#include "bench/ideal_frame.h"

#include "media/bitmap_font.h"
#include "model/face_model.h"

#include <chrono>

namespace {

const GLfloat HalfMaterial[4] = {0.5f, 0.5f, 0.5f, 1.0f};
const GLfloat WhiteMaterial[4] = {1.0f, 1.0f, 1.0f, 1.0f};

// Texture windows of the three modes for a layer of shift s (d = 1 - s): the same sums as the
// program's layers, in single precision.
void layerWindow(int mode, float s, float tex[4][2]) {
    const float d = 1.0f - s;
    const float radial[4][2] = {{s, s}, {d, s}, {d, d}, {s, d}};
    const float vertical[4][2] = {{0.0f, s}, {1.0f, s}, {1.0f, d}, {0.0f, d}};
    const float horizontal[4][2] = {{s, 0.0f}, {d, 0.0f}, {d, 1.0f}, {s, 1.0f}};
    const float(*chosen)[2] = mode == 1 ? vertical : mode == 2 ? horizontal : radial;
    for (int corner = 0; corner < 4; ++corner) {
        tex[corner][0] = chosen[corner][0];
        tex[corner][1] = chosen[corner][1];
    }
}

float wrapDegrees(float angle) {
    if (angle > 360.0f) return angle - 360.0f;
    if (angle < 0.0f) return angle + 360.0f;
    return angle;
}

} // namespace

void captureMatrix(GLenum which, float out[16]) {
    glGetFloatv(which, out);
    glMatrixMode(GL_MODELVIEW);
}

IdealFrame::IdealFrame(const IdealSetup& setup) : s(setup) {
    // The layer mode other than 0..2 draws no layers, as the program's dispatch does.
    const int count = s.blurMode >= 0 && s.blurMode <= 2 && s.layers > 0 ? s.layers : 0;
    quads.resize(static_cast<std::size_t>(count));
    if (count == 0) return;
    const double n = count;
    const auto alphaStep = static_cast<float>(1.5 / (((n + 1.0) * n) * 0.5));
    const float shiftStep = s.maxShift / static_cast<float>(count);
    float alpha = 0.0f;
    float shift = 0.0f;
    for (LayerQuad& quad : quads) {
        alpha += alphaStep;
        quad.alpha = alpha;
        layerWindow(s.blurMode, shift, quad.tex);
        shift += shiftStep;
    }
}

// The glyphs of the three status rows at the start-up settings, through the font's own display
// lists: the same GL work as the program's text display, without its number formatting.
void drawStatusGlyphs(BitmapFont& font) {
    font.beginText();
    font.print(0, 0, "135.7", 0);
    font.print(20, 0, "max shift:", 0);
    font.print(30, 0, "0.4", 0);
    font.print(50, 0, "count of layers:", 0);
    font.print(66, 0, "10", 0);
    font.print(0, 1, "0.5589 ms", 0);
    font.print(0, 2, "128", 0);
    font.endText();
}

double IdealFrame::draw(double previousSeconds) {
    using Clock = std::chrono::steady_clock;
    double copySeconds = 0.0;
    for (int axis = 0; axis < 3; ++axis)
        s.angles[axis] = wrapDegrees(s.angles[axis] + static_cast<float>(s.speeds[axis] * previousSeconds));

    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_LIGHTING);
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(s.projection);
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(s.view);
    glRotatef(s.angles[0], 1.0f, 0.0f, 0.0f);
    glRotatef(s.angles[1], 0.0f, 1.0f, 0.0f);
    glRotatef(s.angles[2], 0.0f, 0.0f, 1.0f);
    if (s.drawModel) {
        glViewport(0, 0, s.textureSize, s.textureSize);
        s.model->draw();
        glColor3f(1.0f, 1.0f, 1.0f);
        glBindTexture(GL_TEXTURE_2D, s.texture);
        const Clock::time_point before = Clock::now();
        glCopyTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 0, 0, s.textureSize, s.textureSize, 0);
        copySeconds = std::chrono::duration<double>(Clock::now() - before).count();
    }
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glViewport(0, 0, s.width, s.height);
    if (s.drawModel) {
        glColor4f(0.5f, 0.5f, 0.5f, 1.0f);
        glMaterialfv(GL_FRONT, GL_AMBIENT_AND_DIFFUSE, HalfMaterial);
        s.model->draw();
        glMaterialfv(GL_FRONT, GL_AMBIENT_AND_DIFFUSE, WhiteMaterial);
    }
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(s.overlay);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();

    glBindTexture(GL_TEXTURE_2D, s.texture);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    const auto w = static_cast<float>(s.width);
    const auto h = static_cast<float>(s.height);
    glBegin(GL_QUADS);
    for (const LayerQuad& quad : quads) {
        glColor4f(1.0f, 1.0f, 1.0f, quad.alpha);
        glTexCoord2fv(quad.tex[0]);
        glVertex2f(0.0f, 0.0f);
        glTexCoord2fv(quad.tex[1]);
        glVertex2f(w, 0.0f);
        glTexCoord2fv(quad.tex[2]);
        glVertex2f(w, h);
        glTexCoord2fv(quad.tex[3]);
        glVertex2f(0.0f, h);
    }
    glEnd();
    glDisable(GL_BLEND);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    if (s.font) drawStatusGlyphs(*s.font);
    return copySeconds;
}
