// The Scene owns everything that is drawn and lives exactly as long as one render window.
#pragma once

#include "effect/effect_state.h"
#include "effect/frame_drawers.h"
#include "effect/frame_timer.h"
#include "platform/platform.h"
#include "state/key_table.h"
#include "state/settings.h"

#include <GL/gl.h>

#include <memory>

class BitmapFont;
class Camera;
class FaceModel;

class Scene {
  public:
    // Needs a current GL context. `settings`, `keyTable` and `effectState` are the program's, alive
    // for the whole run; the Scene reads them and its frame changes them. The first viewport is
    // firstWidth x firstHeight: the window's client size, or the Settings size in full screen.
    // `window` is the render window, whose client area holds the cursor for mouse look (none:
    // the Settings screen point).
    Scene(Settings& settings, KeyTable& keyTable, EffectState& effectState, int firstWidth, int firstHeight,
          platform::WindowHandle window = nullptr);
    ~Scene(); // needs the GL context still current

    void resize(int width, int height);
    void perspectiveMode();
    void overlayMode();
    void drawFrame();
    void saveScreenshot();
    // False when a member could not be allocated or its file could not be loaded (the member has
    // then shown its message); such a Scene has not set up the GL state and must be discarded.
    bool complete() const;

    Settings& settings;
    KeyTable& keyTable;
    EffectState& effectState;
    // What the frame hands its layers and text to; a test may point it at recorders.
    const FrameDrawers* drawers = &standardFrameDrawers;

    // Owned; each stays empty when its allocation failed.
    std::unique_ptr<BitmapFont> font;
    std::unique_ptr<Camera> camera;
    std::unique_ptr<FaceModel> model;
    FrameTimer frameClock;
    FrameTimer copyClock;
    GLuint blurTexture = 0;
    float frameRate = 200.0f; // frames per second of the last frame
    float accumulatedTime = 0.0f;
    float frameCount = 0.0f;
    float shownFrameRate = 0.0f;
    char textBuffer[30] = {}; // numbers of the text display; every write is bounded by its size
    bool lighting = true;
    bool wireFrame = false;
    int viewportWidth = 0;
    int viewportHeight = 0;
    // Set while the members are made, when one cannot be allocated or its file fails to load.
    bool loadFailed = false;

    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

  private:
    void initGL(int firstWidth, int firstHeight);
    // The steps of drawFrame, in their order.
    void prepareView();
    void drawCopyPass(bool fillRate);
    void copyIntoBlurTexture(bool skip);
    void drawBasePass(bool fillRate);
    void drawOverlay();
    void measureAndDrawText();
};
