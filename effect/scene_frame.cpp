// Scene::drawFrame: one whole frame of the effect. The order of the steps is the behaviour: the
// model is drawn into the textureSize square, copied into the blur texture, drawn again at the
// Settings size and overlaid with the layers, and only then are the frame rate and the text done.
// The Settings-sized picture hangs from the client area's top edge (effect/frame_layout.h).
// Nothing here allocates.
#include "effect/scene.h"

#include "camera/camera.h"
#include "effect/effect_controls.h"
#include "effect/effect_state.h"
#include "effect/frame_layout.h"
#include "effect/frame_rate.h"
#include "effect/screenshot.h"
#include "effect/screenshot_file.h"
#include "effect/text_display.h"
#include "media/bitmap_font.h"
#include "model/face_model.h"
#include "state/controls.h"

#include <cstdio>

namespace {

constexpr float LayerTotalAlpha = 1.5f;

const GLfloat BlueMaterial[4] = {0.0f, 0.0f, 1.0f, 1.0f};
const GLfloat HalfMaterial[4] = {0.5f, 0.5f, 0.5f, 1.0f};
const GLfloat WhiteMaterial[4] = {1.0f, 1.0f, 1.0f, 1.0f};

void clearBuffers() {
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

void applyLighting(bool lighting) {
    // Switched off again only by Scene::overlayMode.
    if (lighting) glEnable(GL_LIGHTING);
}

void rotateModel(const EffectState& effect) {
    glRotatef(effect.angleX, 1.0f, 0.0f, 0.0f);
    glRotatef(effect.angleY, 0.0f, 1.0f, 0.0f);
    glRotatef(effect.angleZ, 0.0f, 0.0f, 1.0f);
}

// The front material's ambient and diffuse colours, as GL_AMBIENT_AND_DIFFUSE sets them, in two
// calls (the page's GL emulation refuses the combined name).
void applyMaterial(const GLfloat colour[4]) {
    glMaterialfv(GL_FRONT, GL_AMBIENT, colour);
    glMaterialfv(GL_FRONT, GL_DIFFUSE, colour);
}

void applyBlueCopyColour() {
    glColor3f(0.0f, 0.0f, 1.0f);
    applyMaterial(BlueMaterial);
}

void applyBaseColour() {
    glColor4f(0.5f, 0.5f, 0.5f, 1.0f);
    applyMaterial(HalfMaterial);
}

// The next frame's copy pass draws with this white material unless B is held.
void applyWhiteColour() {
    applyMaterial(WhiteMaterial);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
}

// The wire frame is the faces' edges drawn as lines; the polygon mode stays GL_FILL (the page's GL
// has none).
void drawModel(const FaceModel* model, bool wireFrame) {
    if (!model) return;
    if (wireFrame)
        model->drawEdges();
    else
        model->draw();
}

void drawBlurLayers(const FrameDrawers& drawers, const EffectState& effect, const Settings& settings) {
    const std::int32_t mode = effect.blurMode;
    if (mode < 0 || mode >= BlurModeCount) return;
    drawers.layers[mode](effect.layerCount, effect.maxShift, LayerTotalAlpha, settings.width,
                         settings.height);
}

// The whole texture, stretched opaque over the Settings-sized screen (blending is off by now).
void drawTextureView(GLuint texture, int width, int height) {
    glBindTexture(GL_TEXTURE_2D, texture);
    glLoadIdentity();
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 0.0f);
    glVertex2i(0, 0);
    glTexCoord2f(1.0f, 0.0f);
    glVertex2i(width, 0);
    glTexCoord2f(1.0f, 1.0f);
    glVertex2i(width, height);
    glTexCoord2f(0.0f, 1.0f);
    glVertex2i(0, height);
    glEnd();
}

} // namespace

// Replaces the blur texture's image and size with the textureSize square in the corner of the
// back buffer. The pipeline is not drained, so copyTime is how long the call takes to return.
void Scene::copyIntoBlurTexture(bool skip) {
    copyClock.reset();
    if (!skip) {
        const GLsizei side = effectState.textureSize;
        glCopyTexImage2D(GL_TEXTURE_2D, 0, GL_RGB, 0, 0, side, side, 0);
    }
    effectState.copyTime = copyClock.elapsed();
}

// The controls that act before drawing, then the view of the model.
void Scene::prepareView() {
    applyControlsBeforeDraw(effectState, keyTable, settings.english, wireFrame, frameRate);
    clearBuffers();
    perspectiveMode();
    if (camera) camera->update(frameRate, keyTable);
    applyLightingKey(keyTable, lighting);
    applyLighting(lighting);
    rotateModel(effectState);
}

// The full-screen view squeezed into the textureSize square in the client's lower-left corner
// (inside the window whatever the window's size), copied into the blur texture. Fill-rate mode
// draws and copies nothing, so the texture keeps its old content.
void Scene::drawCopyPass(bool fillRate) {
    glViewport(0, 0, effectState.textureSize, effectState.textureSize);
    if (acts(keyTable, Control::Blue)) applyBlueCopyColour();
    if (!fillRate) drawModel(model.get(), wireFrame);
    glColor3f(1.0f, 1.0f, 1.0f);
    glBindTexture(GL_TEXTURE_2D, blurTexture);
    copyIntoBlurTexture(fillRate);
}

// The model again, at the Settings size and half intensity, over a cleared screen. This viewport,
// its top row on the client's, is also the layers' and the text's.
void Scene::drawBasePass(bool fillRate) {
    clearBuffers();
    glViewport(0, layout().pictureBottom(), settings.width, settings.height);
    applyBaseColour();
    if (!acts(keyTable, Control::HideBase) && !fillRate) drawModel(model.get(), wireFrame);
    applyWhiteColour();
}

// The layers with this frame's parameters; the keys that change them act after the drawing.
void Scene::drawOverlay() {
    overlayMode();
    glBindTexture(GL_TEXTURE_2D, blurTexture);
    drawBlurLayers(drawers, effectState, settings);
    applyControlsAfterLayers(effectState, keyTable, frameRate, settings.width, settings.height);
    if (acts(keyTable, Control::TextureView)) drawTextureView(blurTexture, settings.width, settings.height);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
}

// The frame clock is read at this same point of every frame, so its period covers a whole pass
// of the main loop, buffer swap and messages included.
void Scene::measureAndDrawText() {
    if (font) font->beginText();
    measureFrameRate(frameClock.elapsed(), frameRate, accumulatedTime, frameCount, shownFrameRate);
    frameClock.reset();
    if (font) {
        const TextValues values{{shownFrameRate, effectState.maxShift, effectState.layerCount,
                                 effectState.copyTime, effectState.textureSize},
                                settings.english != 0,
                                acts(keyTable, Control::Help)};
        drawers.text(*font, values, textBuffer, sizeof textBuffer);
        font->endText();
    }
}

// S saves the finished frame, read from the back buffer before the swap, as the next free
// screenNN.raw in the working directory. No box in any case, so the frames go on; only a full
// series of names is said, on standard error, since nothing else would tell the user why S
// does nothing.
void Scene::saveScreenshot() {
    if (saveFrameAsScreenshot(layout(), "") == ScreenshotNoFreeName)
        std::fputs("corvelle: no screenshot saved: screen00.raw to screen98.raw all exist\n", stderr);
}

void Scene::drawFrame() {
    // The keys stand still for the whole frame: messages are handled between frames.
    const bool fillRate = acts(keyTable, Control::FillRate);
    prepareView();
    drawCopyPass(fillRate);
    drawBasePass(fillRate);
    drawOverlay();
    measureAndDrawText();
    // Last, so that the file holds the finished frame with its text. One file per frame that
    // follows a key-down of S, a new press or the keyboard's auto-repeat.
    if (acts(keyTable, Control::Screenshot)) saveScreenshot();
}
