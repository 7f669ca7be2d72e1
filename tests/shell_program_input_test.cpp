// The shell's sink of the window system's events, fed directly: what each event does to the
// program state. How each window system's own events become these is tested with that system
// (platform_sdl_test, platform_win32_test).
#include "shell/program_input.h"
#include "tests/shell_fixture.h"

namespace {

using platform::MouseButton;

struct InputCase {
    const char* name;
    std::function<void(ProgramInput&, platform::WindowHandle)> send;
    int entry;
    bool down;
    bool newPress; // a key-down that is not the keyboard's auto-repeat
};

const InputCase inputCases[] = {
    {"KeyDown", [](ProgramInput& in, platform::WindowHandle w) { in.key(w, 'A', true, false); }, 'A', true,
     true},
    {"KeyDownRepeated", [](ProgramInput& in, platform::WindowHandle w) { in.key(w, 'A', true, true); }, 'A',
     true, false},
    {"KeyUp", [](ProgramInput& in, platform::WindowHandle w) { in.key(w, 'A', false, false); }, 'A', false,
     false},
    {"EscapeDown", [](ProgramInput& in, platform::WindowHandle w) { in.key(w, vk::Escape, true, false); },
     vk::Escape, true, true},
    {"LastEntry", [](ProgramInput& in, platform::WindowHandle w) { in.key(w, 255, true, false); }, 255, true,
     true},
    {"LeftButtonDown",
     [](ProgramInput& in, platform::WindowHandle w) { in.mouseButton(w, MouseButton::Left, true); },
     vk::LeftButton, true, true},
    {"LeftButtonUp",
     [](ProgramInput& in, platform::WindowHandle w) { in.mouseButton(w, MouseButton::Left, false); },
     vk::LeftButton, false, false},
    {"RightButtonDown",
     [](ProgramInput& in, platform::WindowHandle w) { in.mouseButton(w, MouseButton::Right, true); },
     vk::RightButton, true, true},
    {"RightButtonUp",
     [](ProgramInput& in, platform::WindowHandle w) { in.mouseButton(w, MouseButton::Right, false); },
     vk::RightButton, false, false},
};

class InputEvents : public ShellTest, public testing::WithParamInterface<InputCase> {};

TEST_P(InputEvents, WriteTheKeyTable) {
    const InputCase& c = GetParam();
    openAndForget(false);
    ProgramInput input(state);
    if (!c.down) {
        state.keyTable.keyDown(c.entry);
        state.keyTable.beginFrame(); // a frame has had the press
    }
    c.send(input, state.window.windowHandle);
    state.keyTable.beginFrame();
    EXPECT_EQ(state.keyTable.pressed(c.entry), c.down) << "a key-down is the next frame's press";
    EXPECT_EQ(state.keyTable.newlyPressed(c.entry), c.newPress);
    // A key let go is still held by the frame after its key-up (it was down since the frame
    // before), and no longer by the next.
    state.keyTable.beginFrame();
    EXPECT_EQ(state.keyTable.held(c.entry), c.down);
    EXPECT_TRUE(platform::fake::calls.empty());
}

// Another window's events (a benchmark's floor, a test's context) are not the program's.
TEST_P(InputEvents, OfAnotherWindowAreIgnored) {
    const InputCase& c = GetParam();
    openAndForget(false);
    ProgramInput input(state);
    int other = 0;
    c.send(input, reinterpret_cast<platform::WindowHandle>(&other));
    state.keyTable.beginFrame();
    EXPECT_FALSE(state.keyTable.held(c.entry));
}

INSTANTIATE_TEST_SUITE_P(Events, InputEvents, testing::ValuesIn(inputCases),
                         [](const testing::TestParamInfo<InputCase>& info) { return info.param.name; });

TEST_F(ShellTest, KeyCodesBeyondTheTableAreIgnored) {
    ProgramInput input(state);
    input.key(nullptr, 256, true, false);
    input.key(nullptr, -1, true, false);
    input.key(nullptr, 0x7FFFFFFF, true, false);
    state.keyTable.beginFrame();
    for (int key = 0; key < vk::TableSize; ++key) EXPECT_FALSE(state.keyTable.held(key)) << key;
}

TEST_F(ShellTest, OnlyMinimizingStopsTheFrames) {
    openAndForget(false);
    ProgramInput input(state);
    const platform::WindowHandle window = state.window.windowHandle;
    input.activated(window, true);
    EXPECT_FALSE(state.active);
    input.activated(window, false); // restored, or another window clicked: frames go on
    EXPECT_TRUE(state.active);
    int other = 0;
    input.activated(reinterpret_cast<platform::WindowHandle>(&other), true);
    EXPECT_TRUE(state.active);
}

TEST_F(ShellTest, ACloseRequestOnlyAsksForTheQuitZero) {
    openAndForget(false);
    ProgramInput input(state);
    input.closeRequested(state.window.windowHandle);
    EXPECT_EQ(platform::fake::calls, std::vector<std::string>{"postQuit 0"});
    EXPECT_FALSE(input.quitRequested()) << "the quit comes with the next events";
    ProgramInput next(state);
    platform::pollEvents(next);
    EXPECT_TRUE(next.quitRequested());
    EXPECT_EQ(next.exitCode(), 0);
}

TEST_F(ShellTest, TheQuitCarriesItsExitCode) {
    ProgramInput input(state);
    EXPECT_FALSE(input.quitRequested());
    input.quit(3);
    EXPECT_TRUE(input.quitRequested());
    EXPECT_EQ(input.exitCode(), 3);
}

TEST_F(ShellTest, SizeGoesToTheSceneOnceItExists) {
    ProgramInput input(state);
    input.resized(nullptr, 640, 480);
    EXPECT_EQ(countCalls("resize"), 0);

    openAndForget(false);
    input.resized(state.window.windowHandle, 65535, 0);
    EXPECT_EQ(platform::fake::calls, std::vector<std::string>{"resize 65535 0"});
}

// Nothing reaches the shell while the window comes up: what the desktop says then waits.
TEST_F(ShellTest, SizeSentWhileTheWindowComesUpWaitsForTheNextEvents) {
    platform::fake::script.eventsOnCreate = {platform::fake::resizedEvent(800, 600)};
    platform::fake::script.eventsOnShow = {platform::fake::resizedEvent(800, 600)};
    ASSERT_TRUE(open(800, 600, 16, false));
    EXPECT_EQ(countCalls("resize"), 0);
    platform::fake::calls.clear();
    ProgramInput input(state);
    platform::pollEvents(input);
    EXPECT_EQ(platform::fake::calls, (std::vector<std::string>{"resize 800 600", "resize 800 600"}));
}

} // namespace
