// The page's keys as the program's virtual-key codes: the browser's keyCode for every key but the
// numeric keypad's, which goes by its code whatever Num Lock says.
#include "platform/virtual_keys.h"
#include "platform/web/web_keys.h"

#include <gtest/gtest.h>

namespace {

using platform::web::virtualKeyOf;

TEST(WebKeys, EveryKeyOfTheProgramHasItsVirtualKey) {
    const struct {
        unsigned long keyCode;
        const char* code;
        int virtualKey;
    } cases[] = {
        {65, "KeyA", 'A'},
        {90, "KeyZ", 'Z'},
        {48, "Digit0", '0'},
        {57, "Digit9", '9'},
        {27, "Escape", vk::Escape},
        {32, "Space", vk::Space},
        {13, "Enter", vk::Return},
        {16, "ShiftLeft", vk::Shift},
        {16, "ShiftRight", vk::Shift},
        {17, "ControlLeft", vk::Control},
        {17, "ControlRight", vk::Control},
        {33, "PageUp", vk::Prior},
        {34, "PageDown", vk::Next},
        {35, "End", vk::End},
        {36, "Home", vk::Home},
        {37, "ArrowLeft", vk::Left},
        {38, "ArrowUp", vk::Up},
        {39, "ArrowRight", vk::Right},
        {40, "ArrowDown", vk::Down},
        {45, "Insert", vk::Insert},
        {46, "Delete", vk::Delete},
        {112, "F1", vk::F1},
        {123, "F12", vk::F12},
        // The keypad by its code: with Num Lock off the browser gives 7 the keyCode of Home (36),
        // + and - keep theirs.
        {36, "Numpad7", vk::Numpad0 + 7},
        {103, "Numpad7", vk::Numpad0 + 7},
        {45, "Numpad0", vk::Numpad0},
        {107, "NumpadAdd", vk::Add},
        {109, "NumpadSubtract", vk::Subtract},
        {13, "NumpadEnter", vk::Return},
        {106, "NumpadMultiply", vk::Multiply},
        {111, "NumpadDivide", vk::Divide},
        {46, "NumpadDecimal", vk::Decimal},
    };
    for (const auto& c : cases) EXPECT_EQ(virtualKeyOf(c.keyCode, c.code), c.virtualKey) << c.code;
}

TEST(WebKeys, KeysTheProgramDoesNotKnowHaveNone) {
    const struct {
        unsigned long keyCode;
        const char* code;
    } cases[] = {
        {0, ""},
        {91, "MetaLeft"},
        {186, "Semicolon"},
        {189, "Minus"},
        {144, "NumLock"},
        {12, "NumpadClear"},
        {97, nullptr}, // a keypad keyCode without its code: the keypad is told by its code alone
        {255, "Unidentified"},
    };
    for (const auto& c : cases) EXPECT_EQ(virtualKeyOf(c.keyCode, c.code), 0) << c.keyCode;
}

TEST(WebKeys, TheBrowserKeepsReloadItsFullScreenAndItsTools) {
    for (int key : {vk::F1 + 4, vk::F1 + 10, vk::F12})
        EXPECT_TRUE(platform::web::browserKeepsKey(key)) << key;
    for (int key : {vk::F1, int('L'), vk::Space, vk::Up, vk::Escape, vk::Add})
        EXPECT_FALSE(platform::web::browserKeepsKey(key)) << key;
}

} // namespace
