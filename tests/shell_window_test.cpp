/*
 * Opens and closes the shell's window against a scripted layer and compares the full list of
 * recorded calls, so that order counts as much as content. Expected lists are put together from
 * the start of a complete full-screen opening, the releases that follow, and the boxes by number.
 * Failures of the opening are scripted before it starts; those of the closing are handed to the
 * closing helper, so that the opening before it succeeds. Refused display modes, first viewport
 * sizes and reopening after a close are covered too.
 */
#include "tests/shell_fixture.h"
#include "tests/support/quit_signal.h"

#include <functional>

namespace {

using platform::DisplayChange;
using Calls = std::vector<std::string>;

// The first n calls of a full-screen opening, counting the one that fails: a failed call is
// recorded as well. So prefix(3) ends with the attempt to create the window. The count must not
// exceed the length of openingFull.
Calls prefix(std::size_t n) {
    return Calls(openingFull.begin(), openingFull.begin() + n);
}

// The calls of a closing from full screen, where each flag says whether that handle was obtained.
// The cursor, the display mode and the class do not depend on the handles. The context goes before
// the device context, and that before the window, the reverse of the order they were obtained in.
Calls closing(bool context, bool device, bool window) {
    Calls c = {"showCursor 1", "restoreDisplayMode"};
    if (context) c.insert(c.end(), {"makeCurrent none", "deleteContext"});
    if (device) c.push_back("releaseDeviceContext");
    if (window) c.push_back("destroyWindow");
    c.push_back("unregisterWindowClass OpenGL");
    return c;
}

// Takes the first list by value, so the caller's list stays unchanged and calls can be nested.
Calls join(Calls a, const Calls& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// One way for the opening to fail, with the box number it ends in. The scene script is left at its
// default in rows where the window-system layer is what fails.
struct OpeningFailure {
    const char* name;
    std::function<void()> script; // the window-system layer's
    int message;
    Calls calls; // every call, the box last
    SceneRecorderScript scene = {};
};

// Each row pairs the point of failure with what was held by then. If the device context is
// refused, the fourth call was the last and only the window exists, hence prefix(4) and
// closing(false, false, true). A refused class leaves nothing to close, so its box follows at
// once. A Scene that was made but failed is destroyed before its context is let go; one that was
// not allocated leaves neither Scene nor ~Scene, so that row stops at prefix(12).
const OpeningFailure openingFailures[] = {
    {"ClassRegistration", [] { platform::fake::script.registerFails = true; }, 1,
     join(prefix(1), {boxCall(1)})},
    {"WindowCreation", [] { platform::fake::script.createWindowFails = true; }, 8,
     join(join(prefix(3), closing(false, false, false)), {boxCall(8)})},
    {"DeviceContext", [] { platform::fake::script.getDeviceContextFails = true; }, 9,
     join(join(prefix(4), closing(false, false, true)), {boxCall(9)})},
    {"NoPixelFormat", [] { platform::fake::script.pixelFormatIndex = 0; }, 10,
     join(join(prefix(5), closing(false, true, true)), {boxCall(10)})},
    {"SetPixelFormat", [] { platform::fake::script.setPixelFormatFails = true; }, 11,
     join(join(prefix(6), closing(false, true, true)), {boxCall(11)})},
    {"CreateContext", [] { platform::fake::script.createContextFails = true; }, 12,
     join(join(prefix(7), closing(false, true, true)), {boxCall(12)})},
    {"ActivateContext", [] { platform::fake::script.makeCurrentFails = true; }, 13,
     join(join(prefix(8), closing(true, true, true)), {boxCall(13)})},
    {"SceneLoadFailed",
     [] {},
     14,
     join(join(join(prefix(13), {"~Scene"}), closing(true, true, true)), {boxCall(14)}),
     {true, false, false}},
    {"SceneMemberMissing",
     [] {},
     14,
     join(join(join(prefix(13), {"~Scene"}), closing(true, true, true)), {boxCall(14)}),
     {false, true, false}},
    {"SceneNotAllocated",
     [] {},
     14,
     join(join(prefix(12), closing(true, true, true)), {boxCall(14)}),
     {false, false, true}},
};

class OpeningFails : public ShellTest, public testing::WithParamInterface<OpeningFailure> {};

// Full screen, so that the order shows the display mode restored before the user is told.
TEST_P(OpeningFails, ClosesThenReportsInOrder) {
    const OpeningFailure& f = GetParam();
    f.script();
    // Both scripts have to be in place before open(), which runs through the failure and the whole
    // cleanup before it returns.
    scenes.script = f.scene;
    EXPECT_FALSE(open(800, 600, 16, true));
    EXPECT_EQ(platform::fake::calls, f.calls);
    expectBoxes({f.message});
    // The calls alone do not prove the cleanup: no Scene may be left alive, and the state must not
    // keep a handle that was released.
    EXPECT_EQ(scenes.live, 0);
    EXPECT_EQ(state.window.windowHandle, nullptr);
    EXPECT_EQ(state.window.deviceContext, nullptr);
    EXPECT_EQ(state.window.renderingContext, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Rows, OpeningFails, testing::ValuesIn(openingFailures),
                         [](const testing::TestParamInfo<OpeningFailure>& info) { return info.param.name; });

// A quit signal cut the Scene's loading short: everything is released in the same order, the
// desktop's display mode back, and no box tells of it, since the program is ending.
TEST_F(ShellTest, AQuitSignalWhileTheSceneLoadsEndsTheOpeningWithoutABox) {
    const QuitSignal signal;
    if (!signal.available()) GTEST_SKIP() << "no quit signals on this system";
    // The signal does not make the recorded Scene fail, so the failure is scripted as well. The
    // calls are those of the SceneLoadFailed row without box 14, so the raised signal is all that
    // separates a silent end from a reported one.
    scenes.script.loadFails = true;
    signal.raise();
    EXPECT_FALSE(open(800, 600, 16, true));
    EXPECT_EQ(platform::fake::calls, join(join(prefix(13), {"~Scene"}), closing(true, true, true)));
    EXPECT_TRUE(platform::fake::boxes.empty());
    EXPECT_EQ(scenes.live, 0);
    EXPECT_EQ(state.window.windowHandle, nullptr);
}

// Some results have a message of their own, which comes before question 6; for the others the list
// is empty and the question comes first.
struct DisplayFailure {
    const char* name;
    DisplayChange result;
    std::vector<int> messagesBeforeQuestion;
};

const DisplayFailure displayFailures[] = {
    {"Restart", DisplayChange::Restart, {2}},      {"BadFlags", DisplayChange::BadFlags, {3}},
    {"BadMode", DisplayChange::BadMode, {4}},      {"Failed", DisplayChange::Failed, {5}},
    {"NotUpdated", DisplayChange::NotUpdated, {}}, {"BadParam", DisplayChange::BadParam, {}},
};

class DisplayModeRefused : public ShellTest, public testing::WithParamInterface<DisplayFailure> {};

TEST_P(DisplayModeRefused, AnswerNoEndsWithoutClosing) {
    const DisplayFailure& f = GetParam();
    platform::fake::script.displayChange = f.result;
    // Every message ahead of the question uses up one answer, so without these the No would go to
    // the wrong box. For Restart the boxes are 2, 6 and 7: Ok, then No, then the closing message 7
    // with no scripted answer.
    for (std::size_t i = 0; i < f.messagesBeforeQuestion.size(); ++i)
        platform::fake::script.boxAnswers.push_back(platform::BoxAnswer::Ok);
    platform::fake::script.boxAnswers.push_back(platform::BoxAnswer::No);

    EXPECT_FALSE(open(800, 600, 16, true));

    std::vector<int> want = f.messagesBeforeQuestion;
    want.insert(want.end(), {6, 7});
    expectBoxes(want);
    // Two calls come before the boxes: the class registration and the refused change of display
    // mode.
    Calls calls = prefix(2);
    for (int n : want) calls.push_back(boxCall(n));
    EXPECT_EQ(platform::fake::calls, calls); // no closing: nothing but the class is held
}

TEST_P(DisplayModeRefused, AnswerYesOpensAFramedWindow) {
    const DisplayFailure& f = GetParam();
    // No answers are queued, so the question gets the layer's unscripted reply, which has to count
    // as Yes for the window to open.
    platform::fake::script.displayChange = f.result;

    ASSERT_TRUE(open(800, 600, 16, true));

    std::vector<int> want = f.messagesBeforeQuestion;
    want.push_back(6);
    expectBoxes(want);
    // Going on in a window also changes the setting, and the closing goes by that setting when it
    // decides whether to restore the display mode.
    EXPECT_FALSE(state.settings.fullscreen);
    EXPECT_GE(platform::fake::indexOfCall("createWindow framed 0 0 800 600 OpenGL Corvelle"), 0);
    EXPECT_TRUE(scenes.exists());

    // Closing then leaves the display mode alone.
    closeOpenWindow();
    EXPECT_EQ(countCalls("restoreDisplayMode"), 0);
}

INSTANTIATE_TEST_SUITE_P(Results, DisplayModeRefused, testing::ValuesIn(displayFailures),
                         [](const testing::TestParamInfo<DisplayFailure>& info) { return info.param.name; });

TEST_F(ShellTest, WindowedOpeningInOrder) {
    ASSERT_TRUE(open(640, 480, 32, false));
    // Unlike the full-screen order, there is no change of display mode, and the client size is
    // asked for just before the Scene is made.
    const Calls want = {
        "registerWindowClass OpenGL 103",
        "createWindow framed 0 0 640 480 OpenGL Corvelle 32 16",
        "getDeviceContext",
        "choosePixelFormat 32 16 1 1",
        "setPixelFormat 1",
        "createContext",
        "makeCurrent",
        "showWindow",
        "setForegroundWindow",
        "setFocus",
        "showCursor 0",
        "clientSize",
        "Scene",
    };
    EXPECT_EQ(platform::fake::calls, want);
    EXPECT_TRUE(platform::fake::boxes.empty());
    EXPECT_FALSE(state.settings.fullscreen);
    EXPECT_FALSE(platform::fake::cursorVisible());
    EXPECT_NE(state.window.windowHandle, nullptr);
    EXPECT_NE(state.window.deviceContext, nullptr);
    EXPECT_NE(state.window.renderingContext, nullptr);
    EXPECT_TRUE(scenes.exists());
}

struct FirstViewportCase {
    const char* name;
    bool fullscreen;
    int clientWidth, clientHeight; // what the desktop gives the window; -1: the size asked for
    int width, height;
};

// The last row scripts a client size of 600 by 400 yet expects 640 by 480: in full screen the
// first viewport comes from the settings, whatever the window reports. In a window the reported
// size wins over the one asked for.
const FirstViewportCase firstViewportCases[] = {
    {"WindowGetsItsClientSize", false, -1, -1, 640, 480},
    {"WindowGetsTheClientSizeTheDesktopGave", false, 600, 400, 600, 400},
    {"FullScreenGetsTheSettingsSize", true, 600, 400, 640, 480},
};

class FirstViewport : public ShellTest, public testing::WithParamInterface<FirstViewportCase> {};

TEST_P(FirstViewport, IsHandedToTheScene) {
    const FirstViewportCase& c = GetParam();
    platform::fake::script.clientWidth = c.clientWidth;
    platform::fake::script.clientHeight = c.clientHeight;
    ASSERT_TRUE(open(640, 480, 16, c.fullscreen));
    EXPECT_EQ(scenes.firstViewportWidth, c.width);
    EXPECT_EQ(scenes.firstViewportHeight, c.height);
    // and the window, whose client area holds the cursor for mouse look
    EXPECT_NE(scenes.window, nullptr);
    EXPECT_EQ(scenes.window, state.window.windowHandle);
}

INSTANTIATE_TEST_SUITE_P(Modes, FirstViewport, testing::ValuesIn(firstViewportCases),
                         [](const testing::TestParamInfo<FirstViewportCase>& info) {
                             return info.param.name;
                         });

TEST_F(ShellTest, OpeningRecordsTheModeItIsAskedFor) {
    ASSERT_TRUE(open(800, 600, 16, true));
    EXPECT_TRUE(state.settings.fullscreen);
}

TEST_F(ShellTest, PixelFormatIsBuiltOnceFromTheFirstOpening) {
    ASSERT_TRUE(open(640, 480, 32, false));
    closeOpenWindow();
    // Without this the first opening's calls, which also hold 32, would satisfy the checks below.
    platform::fake::calls.clear();
    ASSERT_TRUE(open(640, 480, 16, false));
    // The second opening asks for 16 bits, but both calls still carry the 32 of the first.
    EXPECT_GE(platform::fake::indexOfCall("createWindow framed 0 0 640 480 OpenGL Corvelle 32 16"), 0);
    EXPECT_GE(platform::fake::indexOfCall("choosePixelFormat 32 16 1 1"), 0);
}

TEST_F(ShellTest, ClosingAnOpenWindowInOrder) {
    openAndForget(true);
    closeOpenWindow();
    EXPECT_EQ(platform::fake::calls, closing(true, true, true));
    EXPECT_TRUE(platform::fake::boxes.empty());
    EXPECT_TRUE(platform::fake::cursorVisible());
    EXPECT_EQ(state.window.windowHandle, nullptr);
    EXPECT_EQ(state.window.deviceContext, nullptr);
    EXPECT_EQ(state.window.renderingContext, nullptr);
}

TEST_F(ShellTest, ClosingAWindowLeavesTheDisplayModeAlone) {
    openAndForget(false);
    closeOpenWindow();
    EXPECT_EQ(countCalls("restoreDisplayMode"), 0);
    EXPECT_EQ(countCalls("unregisterWindowClass"), 1);
}

// One release that fails, the box it leads to, and the recorded call that the box has to follow
// directly.
struct ClosingFailure {
    const char* name;
    std::function<void()> script;
    int message;
    const char* failedCall; // the box comes right after it
};

// The rows follow the order of release, and the box numbers rise with it from 15 to 19.
const ClosingFailure closingFailures[] = {
    {"Detach", [] { platform::fake::script.detachFails = true; }, 15, "makeCurrent none"},
    {"DeleteContext", [] { platform::fake::script.deleteContextFails = true; }, 16, "deleteContext"},
    {"ReleaseDevice", [] { platform::fake::script.releaseDeviceContextFails = true; }, 17,
     "releaseDeviceContext"},
    {"DestroyWindow", [] { platform::fake::script.destroyWindowFails = true; }, 18, "destroyWindow"},
    {"Unregister", [] { platform::fake::script.unregisterFails = true; }, 19, "unregisterWindowClass OpenGL"},
};

class ClosingFails : public ShellTest, public testing::WithParamInterface<ClosingFailure> {};

TEST_P(ClosingFails, ReportsAndGoesOn) {
    const ClosingFailure& f = GetParam();
    openAndForget(true);
    // The failure is passed to the closing and not set earlier, so the window is fully open when
    // its release starts to fail.
    closeOpenWindow(f.script);

    expectBoxes({f.message});
    Calls want = closing(true, true, true);
    for (std::size_t i = 0; i < want.size(); ++i)
        if (want[i] == f.failedCall) {
            // The expected list is a normal closing with one box added. For Detach the failed call
            // is at index 2, after the cursor and the display mode, so box 15 goes in at index 3
            // and the later releases move down by one. The loop stops there, as only one box is
            // expected.
            want.insert(want.begin() + static_cast<long>(i) + 1, boxCall(f.message));
            break;
        }
    EXPECT_EQ(platform::fake::calls, want);
    // Every handle is cleared once its release was tried.
    EXPECT_EQ(state.window.windowHandle, nullptr);
    EXPECT_EQ(state.window.deviceContext, nullptr);
    EXPECT_EQ(state.window.renderingContext, nullptr);
}

INSTANTIATE_TEST_SUITE_P(Rows, ClosingFails, testing::ValuesIn(closingFailures),
                         [](const testing::TestParamInfo<ClosingFailure>& info) { return info.param.name; });

TEST_F(ShellTest, EveryClosingFailureIsReportedInOrder) {
    // Opened in a window, so no display mode is involved. All five releases fail, and each is
    // still tried and reported in turn.
    openAndForget(false);
    closeOpenWindow([] {
        platform::fake::script.detachFails = true;
        platform::fake::script.deleteContextFails = true;
        platform::fake::script.releaseDeviceContextFails = true;
        platform::fake::script.destroyWindowFails = true;
        platform::fake::script.unregisterFails = true;
    });
    expectBoxes({15, 16, 17, 18, 19});
}

TEST_F(ShellTest, ClosingAfterAFailedCreationTouchesOnlyWhatIsHeld) {
    // Set by hand because nothing was opened: the state holds no handles, only the full-screen
    // setting. The cursor, the display mode and the class are still dealt with, while the context,
    // device context and window are skipped.
    state.settings.fullscreen = true;
    closeWindow(state);
    EXPECT_EQ(platform::fake::calls, closing(false, false, false));
    EXPECT_TRUE(platform::fake::boxes.empty());
}

TEST_F(ShellTest, AfterAFailedUnregistrationALaterOpeningGoesOn) {
    openAndForget(false);
    closeOpenWindow([] { platform::fake::script.unregisterFails = true; });

    // The failure has to be withdrawn before reopening, and the list emptied so that index 0 below
    // is the first call of the new opening. That opening registers the class again even though its
    // release had failed.
    platform::fake::script.unregisterFails = false;
    platform::fake::calls.clear();
    EXPECT_TRUE(open(800, 600, 16, false));
    EXPECT_EQ(platform::fake::indexOfCall("registerWindowClass OpenGL 103"), 0);
}

TEST_F(ShellTest, AbsurdSizesEndInMessagesNotACrash) {
    // The display refuses the mode, the user goes on in a window, the desktop refuses the window.
    platform::fake::script.displayChange = DisplayChange::BadMode;
    platform::fake::script.createWindowFails = true;
    EXPECT_FALSE(open(-5, 2147483647, 16, true));
    expectBoxes({4, 6, 8});
    // The sizes reach the window system exactly as given, with no clamping on the way. Only its
    // refusal stops the opening.
    EXPECT_GE(platform::fake::indexOfCall("createWindow framed 0 0 -5 2147483647"), 0);
    EXPECT_EQ(countCalls("restoreDisplayMode"), 0); // the window mode was in effect
}

} // namespace
