#include "effect/scene.h"

#include "camera/camera.h"
#include "effect/load_reports.h"
#include "media/bitmap_font.h"
#include "media/data_folder.h"
#include "model/face_model.h"
#include "platform/platform.h"
#include "platform/quit_signals.h"
#include "render/clamped_texture.h"
#include "render/gl_profile.h"
#include "render/view_matrices.h"

#include <new>

namespace {

// In the data folders (media/data_folder.h).
const char* const FontFile = "font.bmp";
const char* const ModelFile = "6kriz.dxf";

// The 2D space of the blur layers and the text: always the Settings size, origin bottom left.
void loadOverlayProjection(const Settings& settings) {
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    glOrtho(0.0, settings.width, 0.0, settings.height, -1.0, 1.0);
}

void selectIdentityModelView() {
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
}

} // namespace

// A member whose allocation fails stays empty and counts as a failed load, so the opener refuses
// this Scene through its ordinary failure path instead of a frame ever meeting the empty member.
Scene::Scene(Settings& runSettings, KeyTable& keys, EffectState& effect, int firstWidth, int firstHeight,
             platform::WindowHandle window, const FrameDrawers& frameDrawers)
    : settings(runSettings), keyTable(keys), effectState(effect), drawers(frameDrawers) {
    blurTexture = newClampedTexture();
    const unsigned char black[4] = {0, 0, 0, 0}; // one pixel, RGBA (RGB in the page)
    glTexImage2D(GL_TEXTURE_2D, 0, glprofile::BlurInternalFormat, 1, 1, 0, glprofile::BlurDataFormat,
                 GL_UNSIGNED_BYTE, black);

    // Plain new aborts when memory runs out (exceptions are off); nothrow new leaves the member
    // empty instead. Each member's failure is told right after it, in the order met.
    // A quit signal stops the loading where it is, with no box: what failed because of it is not
    // told, and nothing more is loaded.
    const std::string fontPath = dataFilePath(FontFile);
    font.reset(new (std::nothrow) BitmapFont(fontPath.c_str()));
    if (platform::quitSignalled()) {
        loadFailed = true;
        return;
    }
    if (font && !font->loaded()) reportImageFailure(fontPath.c_str(), font->imageLoad().decoder);
    loadFailed = !font || !font->loaded();
    camera.reset(new (std::nothrow) Camera(settings, window));
    if (!camera) loadFailed = true;
    // After a failure the model file is read no further than its start, whose premature end
    // is still told.
    const ModelRead scope = loadFailed ? ModelRead::StartOnly : ModelRead::Whole;
    model.reset(new (std::nothrow) FaceModel(dataFilePath(ModelFile).c_str(), fileTextures, scope));
    if (platform::quitSignalled()) {
        loadFailed = true;
        return;
    }
    if (model) reportModelFailures(*model);
    if (!model || model->failed()) loadFailed = true;

    if (complete()) initGL(firstWidth, firstHeight);
}

// Members go in the order they were made, not in reverse.
Scene::~Scene() {
    font.reset();
    camera.reset();
    model.reset();
    glDeleteTextures(1, &blurTexture);
    blurTexture = 0;
    platform::showCursor(true);
}

bool Scene::complete() const {
    return font && camera && model && !loadFailed;
}

void Scene::resetCameraForTest() {
    if (camera) camera->reset();
}

void Scene::initGL(int firstWidth, int firstHeight) {
    resize(firstWidth, firstHeight);
    glEnable(GL_TEXTURE_2D);
    glShadeModel(GL_SMOOTH);
    glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    glClearDepth(1.0);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    if (glprofile::PerspectiveCorrectionHint) glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);

    const GLfloat ambient[4] = {0.2f, 0.2f, 0.2f, 1.0f};
    glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
    const GLfloat diffuse[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    glLightfv(GL_LIGHT0, GL_DIFFUSE, diffuse);
    // Given under the identity model-view left by resize: a directional light along the view
    // axis that stays fixed relative to the eye.
    const GLfloat position[4] = {0.0f, 0.0f, 1.0f, 0.0f};
    glLightfv(GL_LIGHT0, GL_POSITION, position);
    // GL_LIGHTING itself is switched per frame while `lighting` is set.
    glEnable(GL_LIGHT0);
    glColor3f(1.0f, 1.0f, 1.0f);
}

void Scene::resize(int width, int height) {
    viewportWidth = width;
    viewportHeight = height;
    glViewport(0, 0, width, height == 0 ? 1 : height);
    loadOverlayProjection(settings);
    selectIdentityModelView();
}

// A zero-height client area keeps the aspect ratio of a one-pixel-high one, the height the
// viewport itself then has, so the projection never gets an infinite aspect.
void Scene::perspectiveMode() {
    glEnable(GL_DEPTH_TEST);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    const int height = viewportHeight == 0 ? 1 : viewportHeight;
    multiplyPerspective(45.0, static_cast<float>(viewportWidth) / static_cast<float>(height),
                        static_cast<double>(0.1f), 100.0);
    selectIdentityModelView();
}

void Scene::overlayMode() {
    if (lighting) glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    loadOverlayProjection(settings);
    selectIdentityModelView();
}
