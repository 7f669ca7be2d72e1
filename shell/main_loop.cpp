#include "shell/main_loop.h"

#include "effect/scene.h"
#include "shell/window.h"
#include "state/shared_state.h"

namespace {

void destroyScene() {
    delete scene;
    scene = nullptr;
}

} // namespace

bool switchFullscreen() {
    keyTable.release(vk::F1); // one press switches once
    destroyScene();           // while its rendering context is still current
    closeWindow();
    settings.fullscreen = !settings.fullscreen;
    return openWindow(windowTitle, settings.width, settings.height, settings.colorBits, settings.fullscreen);
}

int runMainLoop(IdlePassHook hook, void* context) {
    // No sleep and no frame limiter: frames follow each other as fast as the driver allows.
    int exitCode = 0;
    bool endRequested = false;
    platform::Message message{};
    for (;;) {
        if (platform::peekMessage(message)) {
            if (message.kind == platform::MessageKind::Quit) {
                exitCode = static_cast<int>(message.wParam);
                break;
            }
            platform::dispatchMessage(message);
            continue;
        }

        if (hook) hook(context);
        if (active && scene) scene->drawFrame();
        // A frame drawn while Escape is held is not presented; a minimized window goes on
        // presenting on every pass.
        if (keyTable.held(vk::Escape))
            endRequested = true;
        else
            platform::swapBuffers(deviceContext);
        // The switch runs even in the pass that saw Escape.
        if (keyTable.held(vk::F1) && !switchFullscreen()) return 0;
        if (endRequested) break;
    }
    destroyScene();
    closeWindow();
    return exitCode;
}
