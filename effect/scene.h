// The Scene owns everything that is drawn and lives exactly as long as one render window.
#pragma once

#include "effect/effect_state.h"
#include "effect/frame_drawers.h"
#include "effect/frame_layout.h"
#include "effect/frame_rate.h"
#include "effect/frame_timer.h"
#include "platform/platform.h"
#include "state/key_table.h"
#include "state/settings.h"

#include <GL/gl.h>

#include <cstddef>
#include <memory>

class BitmapFont;
class Camera;
class FaceModel;

class Scene {
  public:
    // Bytes of textBuffer, the scratch text of the text display's numbers.
    static constexpr std::size_t TextBufferSize = 30;

    // Needs a current GL context. `settings`, `keyTable` and `effectState` are the program's, alive
    // for the whole run; the Scene reads them and its frame changes them. The first viewport is
    // firstWidth x firstHeight: the window's client size, or the Settings size in full screen.
    // `window` is the render window, whose client area holds the cursor for mouse look (none:
    // the Settings screen point). The frame hands its layers and text to `drawers`, the
    // program's own unless a test passes recorders to watch the hand-overs; they must outlive
    // the Scene.
    Scene(Settings& settings, KeyTable& keyTable, EffectState& effectState, int firstWidth, int firstHeight,
          platform::WindowHandle window = nullptr, const FrameDrawers& drawers = standardFrameDrawers);
    ~Scene(); // needs the GL context still current

    void resize(int width, int height);
    void perspectiveMode();
    void overlayMode();
    void drawFrame();
    void saveScreenshot();
    // False when a member could not be allocated or its file could not be loaded (the member has
    // then shown its message); such a Scene has not set up the GL state and must be discarded.
    bool complete() const;

    // What the Scene holds, for what stands beside its frame (the benchmark's floors, tests).
    // A member is empty when its allocation failed.
    BitmapFont* textFont() { return font.get(); }
    const Camera* flyCamera() const { return camera.get(); }
    const FaceModel* faceModel() const { return model.get(); }
    GLuint blurTextureName() const { return blurTexture; }
    // Whether a member could not be allocated or its file failed to load.
    bool memberFailed() const { return loadFailed; }
    // The frame-rate measurement as the last frame left it.
    FrameRates frameRates() const { return {frameRate, accumulatedTime, frameCount, shownFrameRate}; }
    // Seconds on the frame clock since the frame's measurement restarted it.
    float sinceFrameMeasured() const { return frameClock.elapsed(); }
    bool lightingOn() const { return lighting; }
    bool wireFrameOn() const { return wireFrame; }
    // The picture at the Settings size in the client area as the last resize gave it.
    FrameLayout layout() const { return {settings.width, settings.height, viewportWidth, viewportHeight}; }

    // Test hooks, for state that otherwise only the Scene's own frame writes: the camera back in
    // its start pose, the frame rate of the last frame, the lighting and wire-frame switches.
    void resetCameraForTest();
    void setFrameRateForTest(float framesPerSecond) { frameRate = framesPerSecond; }
    void setSwitchesForTest(bool lightingOn, bool wireFrameOn) {
        lighting = lightingOn;
        wireFrame = wireFrameOn;
    }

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

    Settings& settings;
    KeyTable& keyTable;
    EffectState& effectState;
    const FrameDrawers& drawers;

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
    char textBuffer[TextBufferSize] = {}; // every write is bounded by its size
    bool lighting = true;
    bool wireFrame = false;
    int viewportWidth = 0;
    int viewportHeight = 0;
    // Set while the members are made, when one cannot be allocated or its file fails to load.
    bool loadFailed = false;
};
