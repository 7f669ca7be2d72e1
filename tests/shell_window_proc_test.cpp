#include "shell/window_proc.h"
#include "tests/shell_fixture.h"

namespace {

using platform::MessageKind;

long send(MessageKind kind, std::uint32_t wParam = 0, std::uint32_t lParam = 0) {
    return windowProc(nullptr, kind, wParam, lParam);
}

struct InputCase {
    const char* name;
    MessageKind kind;
    std::uint32_t wParam;
    int entry;
    bool down;
};

const InputCase inputCases[] = {
    {"KeyDown", MessageKind::KeyDown, 'A', 'A', true},
    {"KeyUp", MessageKind::KeyUp, 'A', 'A', false},
    {"EscapeDown", MessageKind::KeyDown, vk::Escape, vk::Escape, true},
    {"LastEntry", MessageKind::KeyDown, 255, 255, true},
    {"LeftButtonDown", MessageKind::LButtonDown, 0, vk::LeftButton, true},
    {"LeftButtonUp", MessageKind::LButtonUp, 0, vk::LeftButton, false},
    {"RightButtonDown", MessageKind::RButtonDown, 0, vk::RightButton, true},
    {"RightButtonUp", MessageKind::RButtonUp, 0, vk::RightButton, false},
};

class InputMessages : public ShellTest, public testing::WithParamInterface<InputCase> {};

TEST_P(InputMessages, WriteTheKeyTableWithoutDefaultProcessing) {
    const InputCase& c = GetParam();
    keyTable.set(c.entry, !c.down);
    EXPECT_EQ(send(c.kind, c.wParam), 0);
    EXPECT_EQ(keyTable.held(c.entry), c.down);
    EXPECT_EQ(countCalls("defaultWindowProc"), 0);
}

INSTANTIATE_TEST_SUITE_P(Messages, InputMessages, testing::ValuesIn(inputCases),
                         [](const testing::TestParamInfo<InputCase>& info) { return info.param.name; });

TEST_F(ShellTest, KeyCodesBeyondTheTableAreIgnored) {
    send(MessageKind::KeyDown, 256);
    send(MessageKind::KeyDown, 0xFFFFFFFFu);
    for (int key = 0; key < vk::TableSize; ++key) EXPECT_FALSE(keyTable.held(key)) << key;
}

TEST_F(ShellTest, SystemKeysNeverReachTheKeyTable) {
    send(MessageKind::SysKeyDown, 'A');
    send(MessageKind::SysKeyDown, vk::F10);
    EXPECT_FALSE(keyTable.held('A'));
    EXPECT_FALSE(keyTable.held(vk::F10));
    keyTable.set('A', true);
    send(MessageKind::SysKeyUp, 'A');
    EXPECT_TRUE(keyTable.held('A'));
    EXPECT_EQ(countCalls("defaultWindowProc"), 3);
}

TEST_F(ShellTest, ActivateFollowsTheMinimizedWord) {
    send(MessageKind::Activate, 0x00010001u); // activated, minimized
    EXPECT_FALSE(active);
    send(MessageKind::Activate, 0x00000001u); // restored
    EXPECT_TRUE(active);
    send(MessageKind::Activate, 0x00010000u); // deactivated and minimized
    EXPECT_FALSE(active);
    send(MessageKind::Activate, 0); // deactivated, another window clicked: frames go on
    EXPECT_TRUE(active);
    EXPECT_EQ(countCalls("defaultWindowProc"), 0);
}

TEST_F(ShellTest, CloseOnlyPostsQuitZero) {
    EXPECT_EQ(send(MessageKind::Close), 0);
    EXPECT_EQ(platform::fake::calls, std::vector<std::string>{"postQuitMessage 0"});
    platform::Message message{};
    ASSERT_TRUE(platform::peekMessage(message));
    EXPECT_EQ(message.kind, MessageKind::Quit);
    EXPECT_EQ(message.wParam, 0u);
}

TEST_F(ShellTest, ScreenSaverAndMonitorPowerAreSwallowed) {
    EXPECT_EQ(send(MessageKind::SysCommand, platform::SysCommandScreenSave), 0);
    EXPECT_EQ(send(MessageKind::SysCommand, platform::SysCommandMonitorPower), 0);
    EXPECT_EQ(countCalls("defaultWindowProc"), 0);
    send(MessageKind::SysCommand, platform::SysCommandClose);
    EXPECT_EQ(platform::fake::calls,
              std::vector<std::string>{"defaultWindowProc " +
                                       std::to_string(static_cast<int>(MessageKind::SysCommand)) + " " +
                                       std::to_string(platform::SysCommandClose)});
}

TEST_F(ShellTest, SizeGoesToTheSceneOnceItExists) {
    send(MessageKind::Size, 0, 640u | (480u << 16));
    EXPECT_EQ(countCalls("resize"), 0);

    openAndForget(false);
    send(MessageKind::Size, 0, 65535u | (0u << 16));
    EXPECT_EQ(platform::fake::calls, std::vector<std::string>{"resize 65535 0"});
}

TEST_F(ShellTest, SizeSentWhileTheWindowComesUpIsDropped) {
    platform::fake::script.sentOnCreate = {{nullptr, MessageKind::Size, 0, 800u | (600u << 16)}};
    platform::fake::script.sentOnShow = {{nullptr, MessageKind::Size, 0, 800u | (600u << 16)}};
    ASSERT_TRUE(openWindow("Corvelle", 800, 600, 16, false));
    EXPECT_EQ(countCalls("resize"), 0);
}

} // namespace
