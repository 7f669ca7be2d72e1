/*
 * Runs the whole program and its opening question against a scripted window-system layer, then
 * checks the exit code, the boxes shown and the calls recorded. A program test sets up its
 * settings file, the box answers and any failures first, because the run is over once the call
 * returns. Runs that get as far as the loop need a quit posted beforehand, while those that end
 * sooner call the program directly. The question is also tested alone, on the settings it may
 * change.
 */
#include "shell/program.h"
#include "shell/startup_question.h"
#include "tests/shell_fixture.h"
#include "tests/support/quit_signal.h"
#include "tests/support/temp_folder.h"

#include <cstdio>

namespace {

using platform::BoxAnswer;

// A settings file of its own for each test, removed afterwards.
class ProgramTest : public ShellTest {
  protected:
    TempFolder folder{"corvelle_init_"};
    // Built from the folder, so it has to be declared after it: members are initialized in
    // declaration order. No file exists here until write() is called, which is how some tests get
    // a missing settings file.
    std::string path = folder.file("init.txt");
    void SetUp() override {
        ShellTest::SetUp();
        ASSERT_TRUE(folder.ok());
    }
    void write(const std::string& text) {
        // Binary mode puts the bytes on disk as given, with no line-end translation on Windows.
        std::FILE* f = std::fopen(path.c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }
    // The run ends at its first pass through the loop.
    int run() {
        // The quit has to be queued before the call, since runProgram does not return to the test
        // until the run has ended.
        platform::postQuit(0);
        return runProgram(path.c_str(), scenes);
    }
};

// The text and caption are the exact strings expected for one value of the settings' english flag,
// 1 or 0.
struct QuestionCase {
    const char* name;
    int english;
    const char* text;
    const char* caption;
};

const QuestionCase questionCases[] = {
    {"English", 1, "Would You Like To Run In Fullscreen Mode?", "Start FullScreen?"},
    {"Slovak", 0, "Cela obrazovka?", "Nastavenie obrazovky (pocas behu pomocou F1)"},
};

class StartupQuestion : public ShellTest, public testing::WithParamInterface<QuestionCase> {};

TEST_P(StartupQuestion, AsksInTheSettingsLanguage) {
    const QuestionCase& c = GetParam();
    state.settings.english = c.english;
    askStartupQuestion(state.settings);
    ASSERT_EQ(platform::fake::boxes.size(), 1u);
    EXPECT_EQ(platform::fake::boxes[0].text, c.text);
    EXPECT_EQ(platform::fake::boxes[0].caption, c.caption);
    EXPECT_EQ(platform::fake::boxes[0].icon, platform::BoxIcon::Question);
    EXPECT_EQ(platform::fake::boxes[0].buttons, platform::BoxButtons::YesNo);
}

INSTANTIATE_TEST_SUITE_P(Languages, StartupQuestion, testing::ValuesIn(questionCases),
                         [](const testing::TestParamInfo<QuestionCase>& info) { return info.param.name; });

TEST_F(ShellTest, StartupAnswerNoSwitchesFullScreenOff) {
    platform::fake::script.boxAnswers = {BoxAnswer::No};
    askStartupQuestion(state.settings);
    EXPECT_FALSE(state.settings.fullscreen);
}

TEST_F(ShellTest, StartupAnswerYesKeepsTheChoice) {
    // Starting from false shows that Yes leaves the flag as it was and does not switch full screen
    // on.
    state.settings.fullscreen = false;
    platform::fake::script.boxAnswers = {BoxAnswer::Yes};
    askStartupQuestion(state.settings);
    EXPECT_FALSE(state.settings.fullscreen);
}

TEST_F(ProgramTest, NoSettingsFileAsksAndNoOpensAnOrdinaryWindow) {
    platform::fake::script.boxAnswers = {BoxAnswer::No};
    EXPECT_EQ(run(), 0);
    ASSERT_EQ(platform::fake::boxes.size(), 1u);
    EXPECT_EQ(platform::fake::boxes[0].caption, "Start FullScreen?");
    EXPECT_GE(platform::fake::indexOfCall("createWindow framed 0 0 800 600 OpenGL Corvelle 16 16"), 0);
    EXPECT_EQ(countCalls("changeDisplayMode"), 0);
}

TEST_F(ProgramTest, NoSettingsFileAnsweredYesChangesTheDisplayMode) {
    // No answer is scripted, so this relies on the layer's reply to an unscripted box leading to
    // full screen. The 800 by 600 at 16 bits are the defaults, as no file gives other values.
    EXPECT_EQ(run(), 0);
    EXPECT_EQ(platform::fake::boxes.size(), 1u);
    EXPECT_GE(platform::fake::indexOfCall("changeDisplayMode 800 600 16"), 0);
    EXPECT_GE(platform::fake::indexOfCall("createWindow popup 0 0 800 600"), 0);
}

TEST_F(ProgramTest, SettingsFileOpensItsWindowWithoutAsking) {
    write("width=640\nheight=480\ncolorbit=32\nfullscreen=n\n");
    EXPECT_EQ(run(), 0);
    EXPECT_TRUE(platform::fake::boxes.empty());
    EXPECT_EQ(platform::fake::fullScreenKey(), vk::F1) << "the page asks for full screen on F1's key-down";
    EXPECT_GE(platform::fake::indexOfCall("createWindow framed 0 0 640 480 OpenGL Corvelle 32 16"), 0);
    // The class is the last thing released, so finding it at the end shows that the closing ran
    // right through.
    EXPECT_EQ(platform::fake::calls.back(), "unregisterWindowClass OpenGL");
}

TEST_F(ProgramTest, MAsksInSlovak) {
    // The file's language=1 becomes english 0, the opposite sense, and the m asks for the question
    // although a settings file exists.
    write("language=1\nfullscreen=m\n");
    platform::fake::script.boxAnswers = {BoxAnswer::No};
    EXPECT_EQ(run(), 0);
    ASSERT_EQ(platform::fake::boxes.size(), 1u);
    EXPECT_EQ(platform::fake::boxes[0].caption, "Nastavenie obrazovky (pocas behu pomocou F1)");
    EXPECT_GE(platform::fake::indexOfCall("createWindow framed"), 0);
}

// Without a settings file the question would be asked; with a quit signal nothing is asked or
// opened, and the program ends as on a quit.
TEST_F(ProgramTest, AQuitSignalWhileTheSettingsAreReadEndsBeforeAnythingIsAskedOrOpened) {
    const QuitSignal signal;
    if (!signal.available()) GTEST_SKIP() << "no quit signals on this system";
    signal.raise();
    EXPECT_EQ(runProgram(path.c_str(), scenes), 0);
    EXPECT_TRUE(platform::fake::boxes.empty());
    EXPECT_EQ(countCalls("registerWindowClass"), 0);
}

// The page words its own notes in the program's language, a failed opening's included.
TEST_F(ProgramTest, TellsTheLayerTheSettingsLanguageBeforeTheWindowOpens) {
    write("language=1\nfullscreen=n\n");
    // The opening fails, so the loop is not reached and no quit has to be posted. The language
    // must have been handed over by then for the check below to find 0.
    platform::fake::script.createWindowFails = true;
    EXPECT_EQ(runProgram(path.c_str(), scenes), 0);
    EXPECT_EQ(platform::fake::textLanguage(), 0);
}

TEST_F(ProgramTest, FailedOpeningEndsWithExitCodeZero) {
    // The height is beyond an int and is held at 2147483647, while -5 passes through unchanged.
    // The refused mode gives box 4, the question whether to go on in a window is box 6, and the
    // failed window is box 8.
    write("width=-5\nheight=99999999999\nfullscreen=y\n");
    platform::fake::script.displayChange = platform::DisplayChange::BadMode;
    platform::fake::script.createWindowFails = true;
    EXPECT_EQ(runProgram(path.c_str(), scenes), 0);
    expectBoxes({4, 6, 8});
    EXPECT_GE(platform::fake::indexOfCall("changeDisplayMode -5 2147483647 16"), 0);
    EXPECT_EQ(countCalls("drawFrame"), 0);
}

TEST_F(ProgramTest, RefusedModeAnsweredNoEndsWithExitCodeZero) {
    write("fullscreen=y\n");
    platform::fake::script.displayChange = platform::DisplayChange::Failed;
    // Answers are used in the order of the boxes: Ok for message 5, then No for question 6.
    // Message 7 follows, and no window is tried.
    platform::fake::script.boxAnswers = {BoxAnswer::Ok, BoxAnswer::No};
    EXPECT_EQ(runProgram(path.c_str(), scenes), 0);
    expectBoxes({5, 6, 7});
    EXPECT_EQ(countCalls("createWindow"), 0);
}

} // namespace
