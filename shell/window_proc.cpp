#include "shell/window_proc.h"

#include "effect/scene.h"
#include "state/shared_state.h"

namespace {

using platform::MessageKind;

// Returns false when the message is to get the desktop's default processing after all.
using Action = bool (*)(std::uint32_t wParam, std::uint32_t lParam);

void setKey(std::uint32_t key, bool down) {
    // A code beyond the table is ignored.
    if (key < static_cast<std::uint32_t>(vk::TableSize)) keyTable.set(static_cast<int>(key), down);
}

bool onSize(std::uint32_t, std::uint32_t lParam) {
    // Sent while the window comes up, before the Scene exists: dropped; the Scene sets its first
    // viewport itself.
    if (scene) scene->resize(static_cast<int>(lParam & 0xFFFFu), static_cast<int>(lParam >> 16));
    return true;
}

bool onActivate(std::uint32_t wParam, std::uint32_t) {
    active = (wParam >> 16) == 0; // high word: minimized
    return true;
}

bool onClose(std::uint32_t, std::uint32_t) {
    // The window stays; the main loop ends on the quit message and closes it.
    platform::postQuitMessage(0);
    return true;
}

bool onKeyDown(std::uint32_t wParam, std::uint32_t) {
    setKey(wParam, true);
    return true;
}

bool onKeyUp(std::uint32_t wParam, std::uint32_t) {
    setKey(wParam, false);
    return true;
}

bool onSysCommand(std::uint32_t wParam, std::uint32_t) {
    // Swallowed, so that neither the screen saver nor monitor power-saving starts.
    return wParam == platform::SysCommandScreenSave || wParam == platform::SysCommandMonitorPower;
}

bool onLeftDown(std::uint32_t, std::uint32_t) {
    keyTable.set(vk::LeftButton, true);
    return true;
}

bool onLeftUp(std::uint32_t, std::uint32_t) {
    keyTable.set(vk::LeftButton, false);
    return true;
}

bool onRightDown(std::uint32_t, std::uint32_t) {
    keyTable.set(vk::RightButton, true);
    return true;
}

bool onRightUp(std::uint32_t, std::uint32_t) {
    keyTable.set(vk::RightButton, false);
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

long windowProc(platform::WindowHandle window, platform::MessageKind kind, std::uint32_t wParam,
                std::uint32_t lParam) {
    for (const MessageAction& entry : messageActions)
        if (entry.kind == kind) {
            if (entry.act(wParam, lParam)) return 0;
            break;
        }
    return platform::defaultWindowProc(window, kind, wParam, lParam);
}
