// The Win32 window-system layer on a real desktop (Wine's, in the tests): what only it does, and
// its translation of real desktop messages, posted to and sent to a real window, into the
// program's events. What every layer promises is in platform_layer_test.cpp.
#include "platform/platform.h"
#include "platform/virtual_keys.h"
#include "platform/win32/win32_layer.h"
#include "tests/support/recording_sink.h"

#include <windows.h>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

class Win32Layer : public ::testing::Test {
  protected:
    void SetUp() override {
        char reason[200] = {};
        ASSERT_TRUE(platform::initialize(reason, sizeof reason)) << reason;
        ASSERT_TRUE(platform::registerWindowClass(ClassName, 103));
    }
    void TearDown() override {
        if (window) platform::destroyWindow(window);
        RecordingSink drain;
        platform::pollEvents(drain);
        platform::unregisterWindowClass(ClassName);
    }

    platform::WindowHandle open(int width, int height) {
        window = platform::createWindow(ClassName, "Win32 layer test", platform::WindowStyle::Framed, 0, 0,
                                        width, height, Format);
        return window;
    }
    HWND hwnd() const { return reinterpret_cast<HWND>(window); }

    // What the next pollEvents delivers, the events of other windows marked.
    std::vector<std::string> poll() {
        RecordingSink sink(window);
        platform::pollEvents(sink);
        return sink.events;
    }

    static constexpr const char* ClassName = "CorvelleWin32Test";
    static constexpr platform::PixelFormat Format{24, 16, true, true};
    platform::WindowHandle window = nullptr;
};

} // namespace

TEST(Win32Text, Utf8BecomesTheWideTextOfTheWideCalls) {
    using platform::win32::widen;
    EXPECT_EQ(widen("Nejde n\xC3\xA1jst PixelFormat."), std::wstring(L"Nejde n\u00E1jst PixelFormat."));
    EXPECT_EQ(widen("Chyba na\xC4\x8D\xC3\xADtania obr\xC3\xA1zka."),
              std::wstring(L"Chyba na\u010D\u00EDtania obr\u00E1zka."));
    EXPECT_EQ(widen("ERROR"), std::wstring(L"ERROR"));
    EXPECT_EQ(widen(""), std::wstring());
    EXPECT_EQ(widen(nullptr), std::wstring());
    // A byte that starts no UTF-8 sequence is shown as the replacement character, not dropped.
    EXPECT_EQ(widen("a\xFFz"), std::wstring(L"a\uFFFDz"));
}

TEST_F(Win32Layer, ImpossibleWindowsAndFormatsAreRefused) {
    const int sizes[][2] = {{0, 10}, {10, 0}, {-5, 600}, {800, -1}, {100000, 600}, {800, 70000}};
    for (const auto& size : sizes)
        EXPECT_EQ(platform::createWindow(ClassName, "x", platform::WindowStyle::Framed, 0, 0, size[0],
                                         size[1], Format),
                  nullptr)
            << size[0] << "x" << size[1];
    EXPECT_EQ(platform::createWindow("NoSuchClass", "x", platform::WindowStyle::Framed, 0, 0, 10, 10, Format),
              nullptr);

    ASSERT_NE(open(10, 10), nullptr);
    platform::DeviceContext device = platform::getDeviceContext(window);
    ASSERT_NE(device, nullptr);
    // The descriptor holds bytes: 999 bits would be cut to 231 rather than refused.
    EXPECT_EQ(platform::choosePixelFormat(device, platform::PixelFormat{999, 16, true, true}), 0);
    EXPECT_EQ(platform::choosePixelFormat(device, platform::PixelFormat{-5, 16, true, true}), 0);
    EXPECT_EQ(platform::choosePixelFormat(device, platform::PixelFormat{24, 16, true, false}), 0);
    const int index = platform::choosePixelFormat(device, Format);
    EXPECT_GT(index, 0);
    EXPECT_FALSE(platform::setPixelFormat(device, 0, Format));
    EXPECT_TRUE(platform::setPixelFormat(device, index, Format));
    EXPECT_TRUE(platform::releaseDeviceContext(window, device));
}

// Wine on Xvfb, like a desktop whose monitor lists no such size, refuses modes it lacks.
TEST_F(Win32Layer, DisplayModesTheScreenLacksAreRefused) {
    EXPECT_EQ(platform::changeDisplayMode(123, 457, 16), platform::DisplayChange::BadMode);
    EXPECT_EQ(platform::changeDisplayMode(-800, 600, 16), platform::DisplayChange::BadMode);
    EXPECT_FALSE(platform::win32::displayModeChanged());
    platform::restoreDisplayMode();
}

namespace {

// One desktop message, posted to the window's queue (taken and dispatched by pollEvents) or sent
// (the window procedure runs at once, outside pollEvents, and the event waits for it).
struct DesktopMessage {
    bool posted;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// The key-down and key-up lParam of the A key: repeat count 1, scan code 0x1E; bit 30 set on a
// key-down when the key was down already (auto-repeat), and bits 30 and 31 on every key-up. Bit
// 29: Alt is held.
constexpr LPARAM KeyDownA = 0x001E0001;
constexpr LPARAM RepeatA = 0x401E0001;
constexpr LPARAM KeyUpA = static_cast<LPARAM>(0xC01E0001u);
constexpr LPARAM AltDownA = 0x201E0001;
constexpr LPARAM AltUpA = static_cast<LPARAM>(0xE01E0001u);

struct MessageCase {
    const char* name;
    std::vector<DesktopMessage> messages;
    std::vector<std::string> delivered;
};

void PrintTo(const MessageCase& c, std::ostream* out) {
    *out << c.name;
}

const std::string A = std::to_string('A');

const MessageCase messageCases[] = {
    {"KeyDown", {{true, WM_KEYDOWN, 'A', KeyDownA}}, {"key " + A + " down"}},
    {"KeyUp",
     {{true, WM_KEYDOWN, 'A', KeyDownA}, {true, WM_KEYUP, 'A', KeyUpA}},
     {"key " + A + " down", "key " + A + " up"}},
    {"AutoRepeat", {{true, WM_KEYDOWN, 'A', RepeatA}}, {"key " + A + " down repeat"}},
    {"SentKeysWaitForTheNextEvents",
     {{false, WM_KEYDOWN, VK_ESCAPE, 0x00010001},
      {false, WM_KEYUP, VK_ESCAPE, static_cast<LPARAM>(0xC0010001u)}},
     {"key " + std::to_string(vk::Escape) + " down", "key " + std::to_string(vk::Escape) + " up"}},
    // A key pressed with Alt is the desktop's; a key let go with Alt held is let go all the same.
    {"SystemKeyDownsNeverArriveTheirLetGoDoes",
     {{false, WM_SYSKEYDOWN, 'A', AltDownA}, {false, WM_SYSKEYUP, 'A', AltUpA}},
     {"key " + A + " up"}},
    {"AltF4AsksToClose", {{false, WM_SYSKEYDOWN, VK_F4, 0x203E0001}}, {"close"}},
    {"Buttons",
     {{true, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 6)},
      {true, WM_LBUTTONUP, 0, MAKELPARAM(5, 6)},
      {true, WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(5, 6)},
      {true, WM_RBUTTONUP, 0, MAKELPARAM(5, 6)},
      {true, WM_MBUTTONDOWN, MK_MBUTTON, MAKELPARAM(5, 6)}},
     {"button left down", "button left up", "button right down", "button right up"}},
    {"Size", {{false, WM_SIZE, SIZE_RESTORED, MAKELPARAM(320, 200)}}, {"resized 320 200"}},
    {"ActivateAndMinimize",
     {{false, WM_ACTIVATE, MAKEWPARAM(WA_ACTIVE, 1), 0},
      {false, WM_ACTIVATE, MAKEWPARAM(WA_INACTIVE, 0), 0},
      {false, WM_ACTIVATE, MAKEWPARAM(WA_CLICKACTIVE, 0), 0}},
     {"activated minimized", "activated", "activated"}},
    {"Close", {{true, WM_CLOSE, 0, 0}}, {"close"}},
    // Swallowed: neither the screen saver nor monitor power-saving starts, and nothing arrives;
    // any other command is the desktop's, whose close command closes.
    {"ScreenSaverAndMonitorPower",
     {{false, WM_SYSCOMMAND, SC_SCREENSAVE, 0}, {false, WM_SYSCOMMAND, SC_MONITORPOWER, 2}},
     {}},
    {"OtherCommandsAreTheDesktops", {{false, WM_SYSCOMMAND, SC_CLOSE, 0}}, {"close"}},
};

class Win32Messages : public Win32Layer, public ::testing::WithParamInterface<MessageCase> {};

} // namespace

TEST_P(Win32Messages, BecomeTheProgramsEvents) {
    const MessageCase& c = GetParam();
    ASSERT_NE(open(320, 240), nullptr);
    poll(); // whatever the window said while it came up
    for (const DesktopMessage& m : c.messages) {
        if (m.posted) {
            ASSERT_TRUE(PostMessageW(hwnd(), m.message, m.wParam, m.lParam));
        } else {
            const LRESULT result = SendMessageW(hwnd(), m.message, m.wParam, m.lParam);
            const bool handled = m.message != WM_SYSKEYDOWN && m.message != WM_SYSKEYUP;
            if (handled) {
                EXPECT_EQ(result, 0) << "handled: " << m.message;
            }
        }
    }
    EXPECT_EQ(poll(), c.delivered);
    EXPECT_TRUE(poll().empty()) << "each message once";
}

INSTANTIATE_TEST_SUITE_P(Desktop, Win32Messages, ::testing::ValuesIn(messageCases),
                         [](const ::testing::TestParamInfo<MessageCase>& info) { return info.param.name; });

TEST_F(Win32Layer, TheQuitComesAfterEverythingPendingWithItsExitCode) {
    ASSERT_NE(open(320, 240), nullptr);
    poll();
    ASSERT_TRUE(PostMessageW(hwnd(), WM_KEYDOWN, 'A', KeyDownA));
    platform::postQuit(5);
    ASSERT_TRUE(PostMessageW(hwnd(), WM_KEYUP, 'A', KeyUpA));
    EXPECT_EQ(poll(), (std::vector<std::string>{"key " + A + " down", "key " + A + " up", "quit 5"}));
}

// The desktop sends its window messages while the window comes up and is shown; they wait for
// the next pollEvents, which delivers them first.
TEST_F(Win32Layer, WhatTheWindowSaysWhileItComesUpWaitsForTheNextEvents) {
    ASSERT_NE(open(320, 240), nullptr);
    platform::showWindow(window);
    const std::vector<std::string> events = poll();
    bool sized = false;
    for (const std::string& e : events)
        if (e == "resized 320 240") sized = true;
    EXPECT_TRUE(sized);
}

TEST_F(Win32Layer, WhatWaitsForADestroyedWindowIsDroppedButTheLetGos) {
    ASSERT_NE(open(320, 240), nullptr);
    poll();
    SendMessageW(hwnd(), WM_KEYDOWN, 'A', KeyDownA);
    SendMessageW(hwnd(), WM_SIZE, SIZE_RESTORED, MAKELPARAM(10, 10));
    SendMessageW(hwnd(), WM_KEYUP, 'A', KeyUpA);
    SendMessageW(hwnd(), WM_RBUTTONUP, 0, MAKELPARAM(5, 6));
    ASSERT_TRUE(platform::destroyWindow(window));
    window = nullptr;
    EXPECT_EQ(poll(), (std::vector<std::string>{"other: key " + A + " up", "other: button right up"}));
}

// The desktop sends a key's let-go to the window that has the keyboard focus then: a window that
// loses the focus, to another window or by its destruction (F1), lets go of whatever went down in
// it, and only that.
TEST_F(Win32Layer, AWindowThatLosesTheFocusLetsGoOfItsKeysAndButtons) {
    ASSERT_NE(open(320, 240), nullptr);
    platform::WindowHandle other =
        platform::createWindow(ClassName, "other", platform::WindowStyle::Framed, 400, 0, 100, 100, Format);
    ASSERT_NE(other, nullptr);
    platform::showWindow(window);
    platform::showWindow(other);
    const HWND otherWindow = reinterpret_cast<HWND>(other);
    const std::string Shift = std::to_string(vk::Shift);
    // In the order of their codes: Shift (16) before A (65).
    const std::vector<std::string> letGo{"key " + Shift + " up", "key " + A + " up", "button left up"};

    struct Round {
        const char* name;
        bool destroy; // the focus goes with the window rather than to the other one
    };
    for (const Round round : {Round{"focus to another window", false}, Round{"window destroyed", true}}) {
        SCOPED_TRACE(round.name);
        ASSERT_NE(window, nullptr);
        platform::setFocus(window);
        ASSERT_EQ(GetFocus(), hwnd());
        SendMessageW(hwnd(), WM_KEYDOWN, 'A', KeyDownA);
        SendMessageW(hwnd(), WM_KEYDOWN, VK_SHIFT, 0x002A0001);
        SendMessageW(hwnd(), WM_KEYDOWN, 'B', 0x00300001);
        SendMessageW(hwnd(), WM_KEYUP, 'B', static_cast<LPARAM>(0xC0300001u));
        SendMessageW(hwnd(), WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 6));
        SendMessageW(otherWindow, WM_KEYDOWN, 'C', 0x002E0001); // not the focused window's
        poll();
        const HWND focused = hwnd();
        if (round.destroy) {
            ASSERT_TRUE(platform::destroyWindow(window));
            window = nullptr;
        } else {
            platform::setFocus(other);
            ASSERT_EQ(GetFocus(), otherWindow);
        }
        std::vector<std::string> events;
        RecordingSink sink(reinterpret_cast<platform::WindowHandle>(focused));
        platform::pollEvents(sink);
        for (const std::string& e : sink.events)
            if (e.rfind("key", 0) == 0 || e.rfind("button", 0) == 0 || e.rfind("other: key", 0) == 0)
                events.push_back(e);
        EXPECT_EQ(events, letGo);
    }
    platform::destroyWindow(other);
}

// Mouse look reads the pointer from the motion messages the window already gets.
TEST_F(Win32Layer, ThePointerIsWhereTheLastMotionPutIt) {
    ASSERT_NE(open(320, 240), nullptr);
    poll();
    ASSERT_TRUE(PostMessageW(hwnd(), WM_MOUSEMOVE, 0, MAKELPARAM(37, 21)));
    EXPECT_TRUE(poll().empty());
    int left = 0, top = 0;
    ASSERT_TRUE(platform::clientToScreen(window, left, top));
    int x = 0, y = 0;
    ASSERT_TRUE(platform::getCursorPos(x, y));
    EXPECT_EQ(x, left + 37);
    EXPECT_EQ(y, top + 21);
}
