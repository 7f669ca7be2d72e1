#include "shell/main_loop.h"

#include "shell/program_input.h"
#include "shell/program_state.h"
#include "shell/window.h"
#include "state/controls.h"

bool switchFullscreen(ProgramState& state) {
    state.scene.destroy(); // while its rendering context is still current
    closeWindow(state);
    state.settings.fullscreen = !state.settings.fullscreen;
    return openWindow(state, windowTitle);
}

int runMainLoop(ProgramState& state, IdlePassHook hook, void* context) {
    // No sleep and no frame limiter: frames follow each other as fast as the driver allows.
    ProgramInput input(state);
    bool endRequested = false;
    for (;;) {
        platform::pollEvents(input); // everything pending, before the frame
        if (input.quitRequested()) break;

        if (hook) hook(context);
        // A pass that draws no frame (minimized) lets its presses go, apart from F1's below.
        state.keyTable.beginFrame();
        if (state.active && state.scene.exists()) state.scene.drawFrame();
        // Ctrl+L switches the language inside the frame.
        platform::setTextLanguage(state.settings.english != 0);
        // A frame drawn while Escape is held is not presented; a minimized window goes on
        // presenting on every pass.
        if (acts(state.keyTable, Control::Quit))
            endRequested = true;
        else
            presentFrame(state.window);
        // One switch per key-down of F1; it runs even in the pass that saw Escape.
        if (acts(state.keyTable, Control::SwitchScreen) && !switchFullscreen(state)) return 0;
        if (endRequested) break;
    }
    state.scene.destroy();
    closeWindow(state);
    return input.exitCode();
}
