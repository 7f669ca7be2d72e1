// The Scene owns everything that is drawn and lives exactly as long as one render window.
#pragma once

#include "effect/frame_timer.h"

#include <GL/gl.h>

class BitmapFont;
class Camera;
class FaceModel;

class Scene {
  public:
    Scene();  // needs a current GL context; writes loadFailed through its members
    ~Scene(); // needs the GL context still current

    void resize(int width, int height);
    void perspectiveMode();
    void overlayMode();
    void drawFrame();
    void saveScreenshot();
    // False when a member could not be allocated; such a Scene also sets loadFailed.
    bool complete() const { return font && camera && model; }

    BitmapFont* font = nullptr;
    Camera* camera = nullptr;
    FaceModel* model = nullptr;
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

    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

  private:
    void initGL();
    // The steps of drawFrame, in their order.
    void prepareView();
    void drawCopyPass(bool fillRate);
    void copyIntoBlurTexture(bool skip);
    void drawBasePass(bool fillRate);
    void drawOverlay();
    void measureAndDrawText();
};

// The current Scene; nullptr whenever none exists.
extern Scene* scene;
