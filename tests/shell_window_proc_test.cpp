/*
 * Sends window messages straight to the handler and checks what they do to the program state and
 * what the recording window-system layer is asked for. Input messages end up in the key table,
 * which shows them to the frame begun after them. Others set the active flag, post the quit
 * message or reach the scene as a resize. A count of zero default-processing calls shows that a
 * message was fully handled.
 */
#include "shell/window_proc.h"
#include "tests/shell_fixture.h"

namespace {

using platform::MessageKind;

// Calls the handler with the state in hand and no window. windowProc, which has to find the state
// from the window, has a test of its own below.
long send(ProgramState& state, MessageKind kind, std::uint32_t wParam = 0, std::uint32_t lParam = 0) {
    return handleWindowMessage(state, nullptr, kind, wParam, lParam);
}

struct InputCase {
    const char* name;
    MessageKind kind;
    std::uint32_t wParam;
    std::uint32_t lParam;
    // Index in the key table. Mouse buttons share that table with the keys, so their messages name
    // an entry although wParam is 0.
    int entry;
    bool down;
    bool newPress; // a key-down that is not the keyboard's auto-repeat
};

// The repeated key-down differs from the first only in the KeyWasDown bit of lParam: it is still
// pressed, but not newly pressed. A repeat count of 3 sits in other bits and leaves the press new.
// Entry 255 is the highest that a key code can reach.
const InputCase inputCases[] = {
    {"KeyDown", MessageKind::KeyDown, 'A', 0, 'A', true, true},
    {"KeyDownRepeated", MessageKind::KeyDown, 'A', platform::KeyWasDown, 'A', true, false},
    {"KeyDownWithARepeatCount", MessageKind::KeyDown, 'A', 3, 'A', true, true},
    {"KeyUp", MessageKind::KeyUp, 'A', 0, 'A', false, false},
    {"EscapeDown", MessageKind::KeyDown, vk::Escape, 0, vk::Escape, true, true},
    {"LastEntry", MessageKind::KeyDown, 255, 0, 255, true, true},
    {"LeftButtonDown", MessageKind::LButtonDown, 0, 0, vk::LeftButton, true, true},
    {"LeftButtonUp", MessageKind::LButtonUp, 0, 0, vk::LeftButton, false, false},
    {"RightButtonDown", MessageKind::RButtonDown, 0, 0, vk::RightButton, true, true},
    {"RightButtonUp", MessageKind::RButtonUp, 0, 0, vk::RightButton, false, false},
};

class InputMessages : public ShellTest, public testing::WithParamInterface<InputCase> {};

TEST_P(InputMessages, WriteTheKeyTableWithoutDefaultProcessing) {
    const InputCase& c = GetParam();
    // A release needs a key that is down; on an empty table the test would pass even if the
    // message were ignored.
    if (!c.down) {
        state.keyTable.keyDown(c.entry);
        state.keyTable.beginFrame(); // a frame has had the press
    }
    EXPECT_EQ(send(state, c.kind, c.wParam, c.lParam), 0);
    // Starts the frame that sees the message just sent.
    state.keyTable.beginFrame();
    EXPECT_EQ(state.keyTable.pressed(c.entry), c.down) << "a key-down is the next frame's press";
    EXPECT_EQ(state.keyTable.newlyPressed(c.entry), c.newPress);
    // A key let go is still held by the frame after its key-up (it was down since the frame
    // before), and no longer by the next.
    state.keyTable.beginFrame();
    EXPECT_EQ(state.keyTable.held(c.entry), c.down);
    EXPECT_EQ(countCalls("defaultWindowProc"), 0);
}

INSTANTIATE_TEST_SUITE_P(Messages, InputMessages, testing::ValuesIn(inputCases),
                         [](const testing::TestParamInfo<InputCase>& info) { return info.param.name; });

// 256 is the first code past the table. 0xFFFFFFFF would be -1 as a signed int, so a check of the
// upper bound alone, made after such a conversion, would let it through to the index.
TEST_F(ShellTest, KeyCodesBeyondTheTableAreIgnored) {
    send(state, MessageKind::KeyDown, 256);
    send(state, MessageKind::KeyDown, 0xFFFFFFFFu);
    for (int key = 0; key < vk::TableSize; ++key) EXPECT_FALSE(state.keyTable.held(key)) << key;
}

TEST_F(ShellTest, SystemKeysNeverReachTheKeyTable) {
    send(state, MessageKind::SysKeyDown, 'A');
    send(state, MessageKind::SysKeyDown, vk::F10);
    EXPECT_FALSE(state.keyTable.held('A'));
    EXPECT_FALSE(state.keyTable.held(vk::F10));
    state.keyTable.keyDown('A');
    send(state, MessageKind::SysKeyUp, 'A');
    EXPECT_TRUE(state.keyTable.held('A'));
    // Two key-downs and one key-up, each handed on to default processing.
    EXPECT_EQ(countCalls("defaultWindowProc"), 3);
}

// The high word alone decides. 0x00010001 and 0x00010000 both stop the frames, while 1 and 0 both
// let them run, whatever the low word says about activation.
TEST_F(ShellTest, ActivateFollowsTheMinimizedWord) {
    send(state, MessageKind::Activate, 0x00010001u); // activated, minimized
    EXPECT_FALSE(state.active);
    send(state, MessageKind::Activate, 0x00000001u); // restored
    EXPECT_TRUE(state.active);
    send(state, MessageKind::Activate, 0x00010000u); // deactivated and minimized
    EXPECT_FALSE(state.active);
    send(state, MessageKind::Activate, 0); // deactivated, another window clicked: frames go on
    EXPECT_TRUE(state.active);
    EXPECT_EQ(countCalls("defaultWindowProc"), 0);
}

TEST_F(ShellTest, CloseOnlyPostsQuitZero) {
    EXPECT_EQ(send(state, MessageKind::Close), 0);
    // Comparing the whole list shows that closing destroys nothing here; the window is still there
    // when the loop takes the quit message.
    EXPECT_EQ(platform::fake::calls, std::vector<std::string>{"postQuitMessage 0"});
    platform::Message message{};
    ASSERT_TRUE(platform::peekMessage(message));
    EXPECT_EQ(message.kind, MessageKind::Quit);
    EXPECT_EQ(message.wParam, 0u);
}

TEST_F(ShellTest, ScreenSaverAndMonitorPowerAreSwallowed) {
    EXPECT_EQ(send(state, MessageKind::SysCommand, platform::SysCommandScreenSave), 0);
    EXPECT_EQ(send(state, MessageKind::SysCommand, platform::SysCommandMonitorPower), 0);
    EXPECT_EQ(countCalls("defaultWindowProc"), 0);
    // Other system commands must still reach default processing. The recorded text holds the
    // message kind and wParam, and being the only entry it also shows that the two before left no
    // call.
    send(state, MessageKind::SysCommand, platform::SysCommandClose);
    EXPECT_EQ(platform::fake::calls,
              std::vector<std::string>{"defaultWindowProc " +
                                       std::to_string(static_cast<int>(MessageKind::SysCommand)) + " " +
                                       std::to_string(platform::SysCommandClose)});
}

TEST_F(ShellTest, SizeGoesToTheSceneOnceItExists) {
    // The low word of lParam is the width and the high word the height. With no scene yet there is
    // nobody to tell, and the message is dropped.
    send(state, MessageKind::Size, 0, 640u | (480u << 16));
    EXPECT_EQ(countCalls("resize"), 0);

    openAndForget(false);
    // 65535 would turn into -1 if the word were read as signed. A height of 0 is handed on as it
    // is.
    send(state, MessageKind::Size, 0, 65535u | (0u << 16));
    EXPECT_EQ(platform::fake::calls, std::vector<std::string>{"resize 65535 0"});
}

TEST_F(ShellTest, AWindowWithoutTheProgramStateGetsDefaultProcessing) {
    // No state belongs to a null window, so the key must not reach the fixture's table. The 0 is
    // what the fake's default processing returns.
    EXPECT_EQ(windowProc(nullptr, MessageKind::KeyDown, 'A', 0), 0);
    EXPECT_FALSE(state.keyTable.held('A'));
    EXPECT_EQ(countCalls("defaultWindowProc"), 1);
}

TEST_F(ShellTest, SizeSentWhileTheWindowComesUpIsDropped) {
    // These arrive from inside createWindow and showWindow, both of which run before the scene is
    // made. The scene does not miss the size, because it is given its first viewport when it is
    // created.
    platform::fake::script.sentOnCreate = {{nullptr, MessageKind::Size, 0, 800u | (600u << 16)}};
    platform::fake::script.sentOnShow = {{nullptr, MessageKind::Size, 0, 800u | (600u << 16)}};
    ASSERT_TRUE(open(800, 600, 16, false));
    EXPECT_EQ(countCalls("resize"), 0);
}

} // namespace
