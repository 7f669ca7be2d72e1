/*
 * Replays one effect frame as bare GL calls from a copied setup. The constructor turns the layer
 * table into vertices once; each draw advances the angles, renders the model small, copies it to
 * the texture, renders it at full size and lays the layers on top. The angles carry over from
 * frame to frame, so a draw depends on those before it.
 */
#include "bench/ideal_frame.h"

#include "media/bitmap_font.h"
#include "model/face_model.h"

#include <chrono>

namespace {

const GLfloat HalfMaterial[4] = {0.5f, 0.5f, 0.5f, 1.0f};
const GLfloat WhiteMaterial[4] = {1.0f, 1.0f, 1.0f, 1.0f};

// As the program's frame sets the material: ambient and diffuse in two calls.
void applyMaterial(const GLfloat colour[4]) {
    glMaterialfv(GL_FRONT, GL_AMBIENT, colour);
    glMaterialfv(GL_FRONT, GL_DIFFUSE, colour);
}

// Corrects by one turn at most, 370 to 10 or -5 to 355, so a single step has to stay below 360
// degrees.
float wrapDegrees(float angle) {
    if (angle > 360.0f) return angle - 360.0f;
    if (angle < 0.0f) return angle + 360.0f;
    return angle;
}

} // namespace

void loadModelView(const float projection[16], const float view[16], const float angles[3]) {
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(projection);
    glMatrixMode(GL_MODELVIEW);
    glLoadMatrixf(view);
    // GL multiplies on the right, so a vertex is turned about z first, then y, then x, and the
    // view comes last.
    glRotatef(angles[0], 1.0f, 0.0f, 0.0f);
    glRotatef(angles[1], 0.0f, 1.0f, 0.0f);
    glRotatef(angles[2], 0.0f, 0.0f, 1.0f);
}

// The first argument is a query name such as GL_MODELVIEW_MATRIX, not a glMatrixMode name such as
// GL_MODELVIEW.
void captureMatrix(GLenum which, float out[16]) {
    glGetFloatv(which, out);
    glMatrixMode(GL_MODELVIEW);
}

IdealFrame::IdealFrame(const IdealSetup& setup)
    : s(setup), layers(layerVertices(layerQuads(setup.blurMode, setup.layers, setup.maxShift), setup.width,
                                     setup.height)) {}

// The glyphs of the three status rows at the start-up settings, through the font as the program
// prints them: the same GL work as the program's text display, without its number formatting.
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
    loadModelView(s.projection, s.view, s.angles);
    if (s.drawModel) {
        glViewport(0, 0, s.textureSize, s.textureSize);
        s.model->draw();
        glColor3f(1.0f, 1.0f, 1.0f);
        glBindTexture(GL_TEXTURE_2D, s.texture);
        const Clock::time_point before = Clock::now();
        glCopyTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 0, 0, s.textureSize, s.textureSize, 0);
        copySeconds = std::chrono::duration<double>(Clock::now() - before).count();
    }
    // Colour and depth of the small rendering go once it is copied; its depth values would
    // otherwise hide parts of the full-size model.
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glViewport(0, 0, s.width, s.height);
    if (s.drawModel) {
        glColor4f(0.5f, 0.5f, 0.5f, 1.0f);
        applyMaterial(HalfMaterial);
        s.model->draw();
        applyMaterial(WhiteMaterial);
    }
    glDisable(GL_LIGHTING);
    // The layers are a flat overlay, so the model's depth values must not cut holes in them.
    glDisable(GL_DEPTH_TEST);
    glMatrixMode(GL_PROJECTION);
    glLoadMatrixf(s.overlay);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();

    glBindTexture(GL_TEXTURE_2D, s.texture);
    drawLayerVertices(layers);
    if (s.font) drawStatusGlyphs(*s.font);
    return copySeconds;
}
