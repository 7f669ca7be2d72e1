#include "shell/window_proc.h"

#include "effect/scene.h"
#include "shell/program_state.h"

namespace {

using platform::MessageKind;

// Returns false when the message is to get the desktop's default processing after all.
using Action = bool (*)(ProgramState& state, std::uint32_t wParam, std::uint32_t lParam);

// A code beyond the table is ignored.
bool inTable(std::uint32_t key) {
    return key < static_cast<std::uint32_t>(vk::TableSize);
}

bool onSize(ProgramState& state, std::uint32_t, std::uint32_t lParam) {
    // Sent while the window comes up, before the Scene exists: dropped; the Scene sets its first
    // viewport itself.
    if (state.scene) state.scene->resize(static_cast<int>(lParam & 0xFFFFu), static_cast<int>(lParam >> 16));
    return true;
}

bool onActivate(ProgramState& state, std::uint32_t wParam, std::uint32_t) {
    state.active = (wParam >> 16) == 0; // high word: minimized
    return true;
}

bool onClose(ProgramState&, std::uint32_t, std::uint32_t) {
    // The window stays; the main loop ends on the quit message and closes it.
    platform::postQuitMessage(0);
    return true;
}

bool onKeyDown(ProgramState& state, std::uint32_t wParam, std::uint32_t lParam) {
    if (inTable(wParam))
        state.keyTable.keyDown(static_cast<int>(wParam), (lParam & platform::KeyWasDown) != 0);
    return true;
}

bool onKeyUp(ProgramState& state, std::uint32_t wParam, std::uint32_t) {
    if (inTable(wParam)) state.keyTable.keyUp(static_cast<int>(wParam));
    return true;
}

bool onSysCommand(ProgramState&, std::uint32_t wParam, std::uint32_t) {
    // Swallowed, so that neither the screen saver nor monitor power-saving starts.
    return wParam == platform::SysCommandScreenSave || wParam == platform::SysCommandMonitorPower;
}

bool onLeftDown(ProgramState& state, std::uint32_t, std::uint32_t) {
    state.keyTable.keyDown(vk::LeftButton);
    return true;
}

bool onLeftUp(ProgramState& state, std::uint32_t, std::uint32_t) {
    state.keyTable.keyUp(vk::LeftButton);
    return true;
}

bool onRightDown(ProgramState& state, std::uint32_t, std::uint32_t) {
    state.keyTable.keyDown(vk::RightButton);
    return true;
}

bool onRightUp(ProgramState& state, std::uint32_t, std::uint32_t) {
    state.keyTable.keyUp(vk::RightButton);
    return true;
}

struct MessageAction {
    MessageKind kind;
    Action act;
};

// SysKeyDown and SysKeyUp (keys with Alt, and F10) are not here: they get default processing and
// never reach the key table.
const MessageAction messageActions[] = {
    {MessageKind::Size, onSize},
    {MessageKind::Activate, onActivate},
    {MessageKind::Close, onClose},
    {MessageKind::KeyDown, onKeyDown},
    {MessageKind::KeyUp, onKeyUp},
    {MessageKind::SysCommand, onSysCommand},
    {MessageKind::LButtonDown, onLeftDown},
    {MessageKind::LButtonUp, onLeftUp},
    {MessageKind::RButtonDown, onRightDown},
    {MessageKind::RButtonUp, onRightUp},
};

} // namespace

long handleWindowMessage(ProgramState& state, platform::WindowHandle window, platform::MessageKind kind,
                         std::uint32_t wParam, std::uint32_t lParam) {
    for (const MessageAction& entry : messageActions)
        if (entry.kind == kind) {
            if (entry.act(state, wParam, lParam)) return 0;
            break;
        }
    return platform::defaultWindowProc(window, kind, wParam, lParam);
}

long windowProc(platform::WindowHandle window, platform::MessageKind kind, std::uint32_t wParam,
                std::uint32_t lParam) {
    auto* state = static_cast<ProgramState*>(platform::windowUserData(window));
    if (!state) return platform::defaultWindowProc(window, kind, wParam, lParam);
    return handleWindowMessage(*state, window, kind, wParam, lParam);
}
