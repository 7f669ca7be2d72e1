// The shell's sink of the window system's events, fed directly: what each event does to the
// program state. How each window system's own events become these is tested with that system
// (platform_sdl_test, platform_win32_test).
#include "shell/program_input.h"
#include "tests/shell_fixture.h"

#include <utility>

namespace {

using platform::MouseButton;

struct InputCase {
    const char* name;
    std::function<void(ProgramInput&, platform::WindowHandle)> send;
    int entry;
    bool down;
};

const InputCase inputCases[] = {
    {"KeyDown", [](ProgramInput& in, platform::WindowHandle w) { in.key(w, 'A', true, false); }, 'A', true},
    {"KeyDownRepeated", [](ProgramInput& in, platform::WindowHandle w) { in.key(w, 'A', true, true); }, 'A',
     true},
    {"KeyUp", [](ProgramInput& in, platform::WindowHandle w) { in.key(w, 'A', false, false); }, 'A', false},
    {"EscapeDown", [](ProgramInput& in, platform::WindowHandle w) { in.key(w, vk::Escape, true, false); },
     vk::Escape, true},
    {"LastEntry", [](ProgramInput& in, platform::WindowHandle w) { in.key(w, 255, true, false); }, 255, true},
    {"LeftButtonDown",
     [](ProgramInput& in, platform::WindowHandle w) { in.mouseButton(w, MouseButton::Left, true); },
     vk::LeftButton, true},
    {"LeftButtonUp",
     [](ProgramInput& in, platform::WindowHandle w) { in.mouseButton(w, MouseButton::Left, false); },
     vk::LeftButton, false},
    {"RightButtonDown",
     [](ProgramInput& in, platform::WindowHandle w) { in.mouseButton(w, MouseButton::Right, true); },
     vk::RightButton, true},
    {"RightButtonUp",
     [](ProgramInput& in, platform::WindowHandle w) { in.mouseButton(w, MouseButton::Right, false); },
     vk::RightButton, false},
};

class InputEvents : public ShellTest, public testing::WithParamInterface<InputCase> {
  protected:
    // The entry down, and seen so by a frame, before the event is sent for `window`; what the next
    // two frames hold of it then.
    std::pair<bool, bool> heldAfter(platform::WindowHandle window) {
        const InputCase& c = GetParam();
        ProgramInput input(state);
        if (!c.down) {
            input.key(state.window.windowHandle, c.entry, true, false);
            state.keyTable.beginFrame();
        }
        c.send(input, window);
        state.keyTable.beginFrame();
        const bool next = state.keyTable.held(c.entry);
        EXPECT_EQ(state.keyTable.pressed(c.entry), c.down && next) << "a key-down is the next frame's press";
        state.keyTable.beginFrame();
        return {next, state.keyTable.held(c.entry)};
    }
};

TEST_P(InputEvents, WriteTheKeyTable) {
    const InputCase& c = GetParam();
    openAndForget(false);
    // A key-down holds the key in the frames that follow; a key-up lets it go at once, since it
    // was down at the frame before.
    EXPECT_EQ(heldAfter(state.window.windowHandle), std::make_pair(c.down, c.down));
    EXPECT_TRUE(platform::fake::calls.empty());
}

// Another window's key-downs (a benchmark's floor, a test's context) are not the program's; a
// key-up lets its key go whichever window it is for, one already destroyed or none.
TEST_P(InputEvents, OfAnotherWindowOnlyLetGo) {
    openAndForget(false);
    int other = 0;
    for (const platform::WindowHandle window :
         {reinterpret_cast<platform::WindowHandle>(&other), static_cast<platform::WindowHandle>(nullptr)}) {
        state.keyTable.clear();
        EXPECT_EQ(heldAfter(window), std::make_pair(false, false))
            << (window ? "another window" : "no window");
    }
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
