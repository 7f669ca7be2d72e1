#include "shell/program_input.h"

#include "shell/program_state.h"

namespace {

struct ButtonEntry {
    platform::MouseButton button;
    int entry; // its key table entry
};

const ButtonEntry buttonEntries[] = {
    {platform::MouseButton::Left, vk::LeftButton},
    {platform::MouseButton::Right, vk::RightButton},
};

} // namespace

bool ProgramInput::fromRenderWindow(platform::WindowHandle window) const {
    return window == program.window.windowHandle;
}

// Every key-down counts, the keyboard's auto-repeat too. A key-up lets its key go whichever
// window it comes for, one that F1 has destroyed or none at all, so that no key stays held when
// the window it went down in is gone. A code beyond the key table is ignored there.
void ProgramInput::key(platform::WindowHandle window, int virtualKey, bool down, bool) {
    if (!down)
        program.keyTable.keyUp(virtualKey);
    else if (fromRenderWindow(window))
        program.keyTable.keyDown(virtualKey);
}

void ProgramInput::mouseButton(platform::WindowHandle window, platform::MouseButton button, bool down) {
    for (const ButtonEntry& pair : buttonEntries)
        if (pair.button == button) key(window, pair.entry, down, false);
}

void ProgramInput::resized(platform::WindowHandle window, int width, int height) {
    if (fromRenderWindow(window) && program.scene.exists()) program.scene.resize(width, height);
}

// Only minimizing stops the frames: a window behind another goes on drawing.
void ProgramInput::activated(platform::WindowHandle window, bool minimized) {
    if (fromRenderWindow(window)) program.active = !minimized;
}

// The window stays; the main loop ends on the quit and closes it.
void ProgramInput::closeRequested(platform::WindowHandle window) {
    if (fromRenderWindow(window)) platform::postQuit(0);
}

void ProgramInput::quit(int exitCode) {
    quitting = true;
    quitCode = exitCode;
}
