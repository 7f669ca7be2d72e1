// The Win32 window-system layer on a real desktop (Wine's, in the tests): what only it does.
// What every layer promises is in platform_layer_test.cpp.
#include "platform/platform.h"
#include "platform/virtual_keys.h"
#include "platform/win32_layer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

struct Received {
    platform::MessageKind kind;
    std::uint32_t wParam;
    std::uint32_t lParam;
};

std::vector<Received> received;

// Records what reaches the window procedure; everything but the close message gets the
// desktop's default processing, as the program's own procedure does with what it does not know.
long recordingProc(platform::WindowHandle window, platform::MessageKind kind, std::uint32_t wParam,
                   std::uint32_t lParam) {
    received.push_back(Received{kind, wParam, lParam});
    if (kind == platform::MessageKind::Close) return 0;
    return platform::defaultWindowProc(window, kind, wParam, lParam);
}

bool receivedKind(platform::MessageKind kind, std::uint32_t wParam) {
    for (const Received& r : received)
        if (r.kind == kind && r.wParam == wParam) return true;
    return false;
}

// Takes and dispatches messages until the queue is empty; false when it never runs empty.
bool drain() {
    platform::Message m{};
    for (int i = 0; i < 10000; ++i) {
        if (!platform::peekMessage(m)) return true;
        if (m.kind != platform::MessageKind::Quit) platform::dispatchMessage(m);
    }
    return false;
}

class Win32Layer : public ::testing::Test {
  protected:
    void SetUp() override {
        char reason[200] = {};
        ASSERT_TRUE(platform::initialize(reason, sizeof reason)) << reason;
        ASSERT_TRUE(platform::registerWindowClass(ClassName, recordingProc, 103));
        received.clear();
    }
    void TearDown() override {
        if (window) platform::destroyWindow(window);
        drain();
        platform::unregisterWindowClass(ClassName);
    }

    platform::WindowHandle open(int width, int height) {
        window = platform::createWindow(ClassName, "Win32 layer test", platform::WindowStyle::Framed, 0, 0,
                                        width, height, Format);
        return window;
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

// The creation data is there for every message the desktop sends the window, from those it sends
// while the window comes up and is shown on.
TEST(Win32Window, EveryMessageFindsTheCreationData) {
    char reason[200] = {};
    ASSERT_TRUE(platform::initialize(reason, sizeof reason)) << reason;
    static int marker = 0;
    static int withData = 0, without = 0;
    const platform::WindowProc proc = [](platform::WindowHandle window, platform::MessageKind kind,
                                         std::uint32_t wParam, std::uint32_t lParam) -> long {
        (platform::windowUserData(window) == &marker ? withData : without) += 1;
        return platform::defaultWindowProc(window, kind, wParam, lParam);
    };
    ASSERT_TRUE(platform::registerWindowClass("CorvelleWin32Data", proc, 103));
    platform::WindowHandle window =
        platform::createWindow("CorvelleWin32Data", "data", platform::WindowStyle::Framed, 0, 0, 320, 240,
                               platform::PixelFormat{24, 16, true, true}, &marker);
    ASSERT_NE(window, nullptr);
    platform::showWindow(window);
    EXPECT_TRUE(drain());
    EXPECT_GT(withData, 0) << "no message reached the window procedure";
    EXPECT_EQ(without, 0);
    EXPECT_TRUE(platform::destroyWindow(window));
    EXPECT_TRUE(drain());
    EXPECT_TRUE(platform::unregisterWindowClass("CorvelleWin32Data"));
}

TEST_F(Win32Layer, WindowMessagesReachTheClassProcedureAsRecords) {
    ASSERT_NE(open(320, 240), nullptr);
    platform::showWindow(window);
    // The desktop sends the client size while the window comes up and when it is shown.
    bool sized = false;
    for (const Received& r : received)
        if (r.kind == platform::MessageKind::Size && r.lParam == (320u | 240u << 16)) sized = true;
    EXPECT_TRUE(sized);
    // Paints and the like are handled inside the layer, so the queue runs empty.
    EXPECT_TRUE(drain());

    received.clear();
    // The key-down of the keyboard's auto-repeat: bit 30, the key was down already.
    platform::dispatchMessage(
        platform::Message{window, platform::MessageKind::KeyDown, 'A', platform::KeyWasDown | 0x001E0001u});
    platform::dispatchMessage(
        platform::Message{window, platform::MessageKind::KeyUp, vk::Escape, 0xC0010001u});
    ASSERT_EQ(received.size(), 2u);
    EXPECT_EQ(received[0].kind, platform::MessageKind::KeyDown);
    EXPECT_EQ(received[0].wParam, static_cast<std::uint32_t>('A'));
    EXPECT_EQ(received[0].lParam, platform::KeyWasDown | 0x001E0001u);
    EXPECT_EQ(received[1].kind, platform::MessageKind::KeyUp);
    EXPECT_EQ(received[1].wParam, static_cast<std::uint32_t>(vk::Escape));
    EXPECT_EQ(received[1].lParam, 0xC0010001u); // the transition bits survive, without a sign
}

// Alt+F4's default processing asks to close, and the close command becomes the close message.
TEST_F(Win32Layer, AltF4BecomesTheCloseMessage) {
    ASSERT_NE(open(320, 240), nullptr);
    platform::showWindow(window);
    drain();
    received.clear();
    const std::uint32_t altDown = 1u << 29;
    platform::dispatchMessage(
        platform::Message{window, platform::MessageKind::SysKeyDown, vk::F4, altDown | 1u});
    drain();
    EXPECT_TRUE(receivedKind(platform::MessageKind::SysCommand, platform::SysCommandClose));
    EXPECT_TRUE(receivedKind(platform::MessageKind::Close, 0));
    int w = 0, h = 0;
    EXPECT_TRUE(platform::clientSize(window, w, h)) << "the window itself stays until it is destroyed";
}
