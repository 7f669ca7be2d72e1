// Frames whose every pixel follows from the drawing alone, for the tests that compare pictures:
// the status rows printed with fixed values in place of the measured frame rate and copy time,
// and each frame drawn from the camera's start pose with the pointer where mouse look holds it.
#pragma once

#include "camera/camera.h"
#include "effect/blur_layers.h"
#include "effect/effect_state.h"
#include "effect/frame_drawers.h"
#include "effect/scene.h"
#include "effect/text_display.h"
#include "platform/platform.h"

#include <GL/gl.h>

// The status rows with fixed values (the frame rate and the copy time are measured), the help
// box while H is held.
inline void drawFixedText(BitmapFont& font, const TextValues& values, char* buffer, std::size_t size) {
    TextValues fixed = values;
    fixed.status.shownFrameRate = 59.94f;
    fixed.status.copyTime = 0.000123f;
    drawTextDisplay(font, fixed, buffer, size);
}

inline const FrameDrawers FixedTextDrawers = {
    {drawRadialLayers, drawVerticalLayers, drawHorizontalLayers},
    drawFixedText,
};

inline bool inStartPose(const Camera& camera) {
    const auto same = [](const Vector3& v, float x, float y, float z) {
        return v.x == x && v.y == y && v.z == z;
    };
    return same(camera.position, 0, 0, 1.5f) && same(camera.forward, 0, 0, -1) && same(camera.up, 0, 1, 0) &&
           same(camera.right, 1, 0, 0);
}

// One frame with the key presses gathered since the last, from the start pose with the pointer at
// the screen centre of `settings` (the Scene's). A pointer that something else on the display
// moved during the frame turns the view; such a frame is drawn again. False when every try was
// turned.
inline bool drawFixedFrame(Scene& scene, KeyTable& keys, const Settings& settings) {
    for (int attempt = 0; attempt < 5; ++attempt) {
        scene.resetCameraForTest();
        platform::setCursorPos(settings.width / 2, settings.height / 2);
        scene.setFrameRateForTest(60.0f);
        keys.beginFrame();
        scene.drawFrame();
        if (inStartPose(*scene.flyCamera())) return true;
    }
    return false;
}
