/*
 * Turns a browser key event into an index of the key table, trying keypad names, then letters and
 * digits, then named keys, and picks out the keys whose browser action onKey leaves alone.
 */
#include "platform/web/web_keys.h"

#include "platform/virtual_keys.h"

#include <cstring>

namespace platform::web {

namespace {

struct KeypadKey {
    const char* code;
    int virtualKey;
};

// Keypad Enter gives the main Enter's code, so both share one entry in keysDown.
const KeypadKey keypadKeys[] = {
    {"Numpad0", vk::Numpad0 + 0},     {"Numpad1", vk::Numpad0 + 1},     {"Numpad2", vk::Numpad0 + 2},
    {"Numpad3", vk::Numpad0 + 3},     {"Numpad4", vk::Numpad0 + 4},     {"Numpad5", vk::Numpad0 + 5},
    {"Numpad6", vk::Numpad0 + 6},     {"Numpad7", vk::Numpad0 + 7},     {"Numpad8", vk::Numpad0 + 8},
    {"Numpad9", vk::Numpad0 + 9},     {"NumpadMultiply", vk::Multiply}, {"NumpadAdd", vk::Add},
    {"NumpadSubtract", vk::Subtract}, {"NumpadDecimal", vk::Decimal},   {"NumpadDivide", vk::Divide},
    {"NumpadEnter", vk::Return},
};

// Letters and main-keyboard digits are their characters, taken by range below; the other keys the
// program knows are listed here by the keyCode the browser gives them.
const int namedKeys[] = {
    vk::Escape, vk::Space,  vk::Return, vk::Tab,    vk::Back,    vk::Shift,   vk::Control, vk::Menu,
    vk::Prior,  vk::Next,   vk::End,    vk::Home,   vk::Left,    vk::Up,      vk::Right,   vk::Down,
    vk::Insert, vk::Delete, vk::F1 + 0, vk::F1 + 1, vk::F1 + 2,  vk::F1 + 3,  vk::F1 + 4,  vk::F1 + 5,
    vk::F1 + 6, vk::F1 + 7, vk::F1 + 8, vk::F1 + 9, vk::F1 + 10, vk::F1 + 11,
};

constexpr int ReloadKey = vk::F1 + 4;      // F5
constexpr int FullScreenKey = vk::F1 + 10; // F11
constexpr int DeveloperKey = vk::F12;

} // namespace

int virtualKeyOf(unsigned long keyCode, const char* code) {
    // Comes before the keyCode tests: Numpad7 with Num Lock off has keyCode 0x24 and would match
    // Home, but by name gives 0x60 + 7 = 0x67.
    if (code && std::strncmp(code, "Numpad", 6) == 0) {
        for (const KeypadKey& key : keypadKeys)
            if (std::strcmp(key.code, code) == 0) return key.virtualKey;
        // An unlisted keypad key is not tried by keyCode; onKey ignores the 0.
        return 0;
    }
    // Capitals only: 'p' is 0x70, which is F1 and must reach the list below.
    if ((keyCode >= 'A' && keyCode <= 'Z') || (keyCode >= '0' && keyCode <= '9'))
        return static_cast<int>(keyCode);
    for (int key : namedKeys)
        if (static_cast<unsigned long>(key) == keyCode) return key;
    return 0;
}

// onKey has already queued the key when it asks this.
bool browserKeepsKey(int virtualKey) {
    return virtualKey == ReloadKey || virtualKey == FullScreenKey || virtualKey == DeveloperKey;
}

} // namespace platform::web
