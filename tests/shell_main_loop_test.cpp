#include "shell/main_loop.h"
#include "tests/shell_fixture.h"

#include <functional>

namespace {

namespace fake = platform::fake;

// Runs the loop with `perPass` called on every idle pass, numbered from 1. A run that has not
// ended after 50 passes is stopped with Escape, so a faulty loop fails instead of hanging.
struct Passes {
    std::function<void(int pass)> perPass;
    int count = 0;
    ProgramState* state = nullptr;
};

void onIdlePass(void* context) {
    Passes& passes = *static_cast<Passes*>(context);
    ++passes.count;
    if (passes.perPass) passes.perPass(passes.count);
    if (passes.count >= 50) passes.state->keyTable.keyDown(vk::Escape);
}

int runLoop(ProgramState& state, Passes& passes) {
    passes.state = &state;
    return runMainLoop(state, onIdlePass, &passes);
}

// The calls after the index of the first `prefix`.
std::vector<std::string> callsAfter(const std::string& prefix) {
    const int at = platform::fake::indexOfCall(prefix);
    if (at < 0) return {};
    return std::vector<std::string>(platform::fake::calls.begin() + at + 1, platform::fake::calls.end());
}

TEST_F(ShellTest, EscapeEndsAfterTheFrameWithoutPresentingIt) {
    openAndForget(false);
    Passes passes{[this](int pass) {
        if (pass == 3) state.keyTable.keyDown(vk::Escape);
    }};
    EXPECT_EQ(runLoop(state, passes), 0);
    const std::vector<std::string> want = {
        "drawFrame",     "swapBuffers",
        "drawFrame",     "swapBuffers",
        "drawFrame",     "~Scene",
        "showCursor 1",  "makeCurrent none",
        "deleteContext", "releaseDeviceContext",
        "destroyWindow", "unregisterWindowClass OpenGL",
    };
    EXPECT_EQ(platform::fake::calls, want);
    EXPECT_EQ(scenes.live, 0);
    EXPECT_TRUE(state.keyTable.held(vk::Escape)); // read, never cleared
}

// A key pressed and let go again before the loop's next pass, both messages queued at once.
struct TapCase {
    const char* name;
    int key;
    int passes, frames, swaps, reopenings;
};

const TapCase tapCases[] = {
    // Ends after the frame, which is not presented.
    {"Escape", vk::Escape, 1, 1, 0, 0},
    // One switch; Escape on the third pass ends the run.
    {"F1", vk::F1, 3, 3, 2, 1},
};

class TapBetweenPasses : public ShellTest, public testing::WithParamInterface<TapCase> {};

TEST_P(TapBetweenPasses, ActsOnce) {
    const TapCase& c = GetParam();
    openAndForget(false);
    fake::queueEvent(fake::keyEvent(c.key, true));
    fake::queueEvent(fake::keyEvent(c.key, false));
    Passes passes{[this](int pass) {
        if (pass == 3) state.keyTable.keyDown(vk::Escape);
    }};
    EXPECT_EQ(runLoop(state, passes), 0);
    EXPECT_EQ(passes.count, c.passes);
    EXPECT_EQ(countCalls("drawFrame"), c.frames);
    EXPECT_EQ(countCalls("swapBuffers"), c.swaps);
    EXPECT_EQ(countCalls("createWindow"), c.reopenings);
}

INSTANTIATE_TEST_SUITE_P(Keys, TapBetweenPasses, testing::ValuesIn(tapCases),
                         [](const testing::TestParamInfo<TapCase>& info) { return info.param.name; });

TEST_F(ShellTest, PendingEventsAreAllTakenBeforeTheNextFrame) {
    openAndForget(false);
    fake::queueEvent(fake::keyEvent('P', true));
    fake::queueEvent(fake::resizedEvent(320, 200));
    fake::queueEvent(fake::keyEvent(vk::Escape, true));
    Passes passes;
    EXPECT_EQ(runLoop(state, passes), 0);
    EXPECT_EQ(passes.count, 1);
    EXPECT_EQ(platform::fake::indexOfCall("resize 320 200"), 0);
    EXPECT_EQ(platform::fake::indexOfCall("drawFrame"), 1);
    EXPECT_TRUE(state.keyTable.held('P'));
}

TEST_F(ShellTest, CloseRequestEndsWithExitCodeZero) {
    openAndForget(false);
    Passes passes{[](int pass) {
        if (pass == 2) fake::queueEvent(fake::closeEvent());
    }};
    EXPECT_EQ(runLoop(state, passes), 0);
    EXPECT_EQ(passes.count, 2);
    EXPECT_EQ(callsAfter("postQuit 0").front(), "~Scene");
    EXPECT_EQ(platform::fake::calls.back(), "unregisterWindowClass OpenGL");
    EXPECT_EQ(scenes.live, 0);
}

TEST_F(ShellTest, QuitCarriesItsExitCode) {
    openAndForget(false);
    fake::queueEvent(fake::keyEvent('A', true));
    platform::postQuit(3);
    fake::queueEvent(fake::keyEvent('B', true)); // pending too: the quit comes after it
    Passes passes;
    EXPECT_EQ(runLoop(state, passes), 3);
    EXPECT_EQ(passes.count, 0);
    state.keyTable.beginFrame(); // what a frame would have seen of the keys delivered
    EXPECT_TRUE(state.keyTable.held('A'));
    EXPECT_TRUE(state.keyTable.held('B'));
    EXPECT_EQ(countCalls("drawFrame"), 0);
}

TEST_F(ShellTest, MinimizedStopsDrawingWhilePresentingGoesOn) {
    openAndForget(false);
    Passes passes{[this](int pass) {
        if (pass == 1) fake::queueEvent(fake::activatedEvent(true));
        if (pass == 4) fake::queueEvent(fake::activatedEvent(false));
        if (pass == 5) state.keyTable.keyDown(vk::Escape);
    }};
    EXPECT_EQ(runLoop(state, passes), 0);
    // Pass 1 draws, passes 2 to 4 only present, pass 5 draws and ends without presenting.
    EXPECT_EQ(countCalls("drawFrame"), 2);
    EXPECT_EQ(countCalls("swapBuffers"), 4);
}

// Ctrl+L flips the language inside a frame; the layer hears of it in the same pass.
TEST_F(ShellTest, TellsTheLayerTheLanguageOfEveryPass) {
    openAndForget(false);
    std::vector<int> told;
    Passes passes{[this, &told](int pass) {
        told.push_back(fake::textLanguage());
        if (pass == 2) state.settings.english = 0;
        if (pass == 3) state.keyTable.keyDown(vk::Escape);
    }};
    state.settings.english = 1;
    EXPECT_EQ(runLoop(state, passes), 0);
    EXPECT_EQ(told, (std::vector<int>{-1, 1, 0}));
    EXPECT_EQ(fake::textLanguage(), 0);
}

TEST_F(ShellTest, F1SwitchesToFullScreenAndBack) {
    openAndForget(false);
    Passes passes{[this](int pass) {
        if (pass == 1 || pass == 2) state.keyTable.keyDown(vk::F1);
        if (pass == 3) state.keyTable.keyDown(vk::Escape);
    }};
    EXPECT_EQ(runLoop(state, passes), 0);
    // The windowed closing (no display mode to restore), then the full-screen opening.
    std::vector<std::string> firstSwitch = {
        "drawFrame",
        "swapBuffers",
        "~Scene",
        "showCursor 1",
        "makeCurrent none",
        "deleteContext",
        "releaseDeviceContext",
        "destroyWindow",
        "unregisterWindowClass OpenGL",
    };
    firstSwitch.insert(firstSwitch.end(), openingFull.begin(), openingFull.end());
    const std::vector<std::string>& calls = platform::fake::calls;
    ASSERT_GE(calls.size(), firstSwitch.size());
    EXPECT_EQ(std::vector<std::string>(calls.begin(), calls.begin() + static_cast<long>(firstSwitch.size())),
              firstSwitch);
    // The second switch leaves full screen: its closing restores the desktop mode.
    const int second = platform::fake::indexOfCall("~Scene", static_cast<int>(firstSwitch.size()));
    ASSERT_GE(second, 0);
    EXPECT_EQ(calls[second + 2], "restoreDisplayMode");
    EXPECT_EQ(platform::fake::indexOfCall("createWindow framed", second), second + 9);
    EXPECT_EQ(countCalls("Scene"), 2); // one per switch
    EXPECT_FALSE(state.settings.fullscreen);
    EXPECT_EQ(scenes.live, 0);
    EXPECT_TRUE(platform::fake::boxes.empty());
}

TEST_F(ShellTest, HeldF1SwitchesOncePerKeyDown) {
    openAndForget(false);
    Passes passes{[this](int pass) {
        if (pass == 1) state.keyTable.keyDown(vk::F1); // held from here on, no auto-repeat
        if (pass == 4) state.keyTable.keyDown(vk::Escape);
    }};
    EXPECT_EQ(runLoop(state, passes), 0);
    EXPECT_EQ(countCalls("Scene"), 1);
    EXPECT_TRUE(state.settings.fullscreen);
    EXPECT_TRUE(state.keyTable.held(vk::F1)) << "the loop lets F1 be";
}

TEST_F(ShellTest, CursorIsHiddenAgainAfterEverySwitch) {
    openAndForget(false);
    bool hiddenAfterSwitch[2] = {};
    Passes passes{[this, &hiddenAfterSwitch](int pass) {
        if (pass >= 2 && pass <= 3) hiddenAfterSwitch[pass - 2] = !platform::fake::cursorVisible();
        if (pass <= 2) state.keyTable.keyDown(vk::F1);
        if (pass == 3) state.keyTable.keyDown(vk::Escape);
    }};
    runLoop(state, passes);
    EXPECT_TRUE(hiddenAfterSwitch[0]);
    EXPECT_TRUE(hiddenAfterSwitch[1]);
    EXPECT_TRUE(platform::fake::cursorVisible()); // shown by the last closing
}

TEST_F(ShellTest, EscapeWithF1SwitchesOnceThenEndsWithoutPresenting) {
    openAndForget(false);
    Passes passes{[this](int pass) {
        if (pass == 1) {
            state.keyTable.keyDown(vk::Escape);
            state.keyTable.keyDown(vk::F1);
        }
    }};
    EXPECT_EQ(runLoop(state, passes), 0);
    EXPECT_EQ(passes.count, 1);
    EXPECT_EQ(countCalls("swapBuffers"), 0);
    EXPECT_EQ(countCalls("createWindow"), 1);
    EXPECT_EQ(countCalls("createWindow popup"), 1);
    EXPECT_EQ(countCalls("Scene"), 1);
    EXPECT_EQ(countCalls("~Scene"), 2);
    EXPECT_EQ(countCalls("unregisterWindowClass"), 2);
    EXPECT_TRUE(state.settings.fullscreen);
    EXPECT_EQ(scenes.live, 0);
}

TEST_F(ShellTest, FailedReopeningEndsTheProgramWithNothingOpen) {
    openAndForget(false);
    Passes passes{[this](int pass) {
        if (pass == 1) {
            platform::fake::script.createWindowFails = true;
            state.keyTable.keyDown(vk::F1);
        }
    }};
    EXPECT_EQ(runLoop(state, passes), 0);
    EXPECT_EQ(passes.count, 1);
    expectBoxes({8});
    // The failed opening's closing finds nothing but the class and the display mode.
    const std::vector<std::string> tail = callsAfter("createWindow popup");
    const std::vector<std::string> want = {"showCursor 1", "restoreDisplayMode",
                                           "unregisterWindowClass OpenGL", boxCall(8)};
    EXPECT_EQ(tail, want);
    EXPECT_EQ(scenes.live, 0);
    EXPECT_EQ(state.window.windowHandle, nullptr);
}

// What the desktop says while the new window comes up reaches the new Scene on the next pass,
// never the shell in the middle of its opening.
TEST_F(ShellTest, SizeDuringTheReopeningReachesTheNewSceneOnTheNextPass) {
    openAndForget(false);
    fake::script.eventsOnCreate = {fake::resizedEvent(800, 600)};
    fake::script.eventsOnShow = {fake::resizedEvent(801, 601)};
    Passes passes{[this](int pass) {
        if (pass == 1) state.keyTable.keyDown(vk::F1);
        if (pass == 2) state.keyTable.keyDown(vk::Escape);
    }};
    runLoop(state, passes);
    const int scene = fake::indexOfCall("Scene", fake::indexOfCall("createWindow"));
    ASSERT_GE(scene, 0);
    EXPECT_EQ(fake::indexOfCall("resize"), scene + 1);
    EXPECT_EQ(fake::calls[scene + 2], "resize 801 601");
    EXPECT_EQ(fake::calls[scene + 3], "drawFrame");
}

} // namespace
