// Common ground of the shell's tests on the fake layer: a clean run for every test, and the
// message boxes as users see them, written out here so that a wrong row in the shell's own table
// shows up.
#pragma once

#include "platform/fake/fake_platform.h"
#include "shell/program_state.h"
#include "shell/window.h"
#include "tests/support/scene_recorder.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

struct ExpectedBox {
    const char* text;
    const char* caption;
    platform::BoxIcon icon;
    platform::BoxButtons buttons;
};

// Index n holds message n; index 0 is unused.
// Every call of a successful full-screen opening at the default settings, in order.
inline const std::vector<std::string> openingFull = {
    "registerWindowClass OpenGL 103",
    "changeDisplayMode 800 600 16",
    "createWindow popup 0 0 800 600 OpenGL Corvelle 16 16",
    "getDeviceContext",
    "choosePixelFormat 16 16 1 1",
    "setPixelFormat 1",
    "createContext",
    "makeCurrent",
    "showWindow",
    "setForegroundWindow",
    "setFocus",
    "showCursor 0",
    "Scene",
};

inline const ExpectedBox expectedBoxes[20] = {
    {"", "", platform::BoxIcon::None, platform::BoxButtons::Ok},
    {"Chyba pri registracii triedy okna.", "ERROR", platform::BoxIcon::Warning, platform::BoxButtons::Ok},
    {"The computer must be restarted in order for the graphics mode to work.",
     "Chyba pri inicializacii grafickeho rezimu", platform::BoxIcon::Error, platform::BoxButtons::Ok},
    {"An invalid set of flags was passed in.", "Chyba pri inicializacii grafickeho rezimu",
     platform::BoxIcon::Error, platform::BoxButtons::Ok},
    {"The graphics mode is not supported.", "Chyba pri inicializacii grafickeho rezimu",
     platform::BoxIcon::Error, platform::BoxButtons::Ok},
    {"The display driver failed the specified graphics mode.", "Chyba pri inicializacii grafickeho rezimu",
     platform::BoxIcon::Error, platform::BoxButtons::Ok},
    {"Chyba pri inicializacii grafickeho rezimu. Chcete pokracovat v okne?", "Chyba",
     platform::BoxIcon::Warning, platform::BoxButtons::YesNo},
    {"Program se uzavrie.", "ERROR", platform::BoxIcon::Error, platform::BoxButtons::Ok},
    {"Chyba pri tvorbe okna.", "ERROR", platform::BoxIcon::Warning, platform::BoxButtons::Ok},
    {"Nejde vytvorit GL Device Context.", "ERROR", platform::BoxIcon::Warning, platform::BoxButtons::Ok},
    {"Nejde nájst PixelFormat.", "ERROR", platform::BoxIcon::Warning, platform::BoxButtons::Ok},
    {"Nejde nastavit PixelFormat.", "ERROR", platform::BoxIcon::Warning, platform::BoxButtons::Ok},
    {"Nejde vytvorit GL Rendering Context.", "ERROR", platform::BoxIcon::Warning, platform::BoxButtons::Ok},
    {"Nejde aktivovat GL Rendering Context.", "ERROR", platform::BoxIcon::Warning, platform::BoxButtons::Ok},
    {"Chyba pri vytvarani sceny.", "ERROR", platform::BoxIcon::Warning, platform::BoxButtons::Ok},
    {"DC a RC chyba.", "ERROR", platform::BoxIcon::Information, platform::BoxButtons::Ok},
    {"Chyba: Delete Rendering Context.", "ERROR", platform::BoxIcon::Information, platform::BoxButtons::Ok},
    {"Chyba: Uvolnenia Device Context.", "ERROR", platform::BoxIcon::Information, platform::BoxButtons::Ok},
    {"Chyba: hWnd.", "ERROR", platform::BoxIcon::Information, platform::BoxButtons::Ok},
    {"Nejde odregistrovat okno.", "ERROR", platform::BoxIcon::Information, platform::BoxButtons::Ok},
};

// The recorded call of message box n.
inline std::string boxCall(int n) {
    return std::string("messageBox ") + expectedBoxes[n].caption + "|" + expectedBoxes[n].text;
}

// Asserts that the recorded boxes are exactly the messages `numbers`, in order, as users see them.
inline void expectBoxes(const std::vector<int>& numbers) {
    const std::vector<platform::fake::Box>& boxes = platform::fake::boxes;
    ASSERT_EQ(boxes.size(), numbers.size());
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        const ExpectedBox& want = expectedBoxes[numbers[i]];
        SCOPED_TRACE("message " + std::to_string(numbers[i]));
        EXPECT_EQ(boxes[i].text, want.text);
        EXPECT_EQ(boxes[i].caption, want.caption);
        EXPECT_EQ(boxes[i].icon, want.icon);
        EXPECT_EQ(boxes[i].buttons, want.buttons);
    }
}

inline int countCalls(const std::string& prefix) {
    int n = 0;
    for (const std::string& call : platform::fake::calls)
        if (call.compare(0, prefix.size(), prefix) == 0) ++n;
    return n;
}

// Every test starts a run of its own: a fresh program state, as the entry point makes it.
class ShellTest : public testing::Test {
  protected:
    void SetUp() override { platform::fake::reset(); }
    void TearDown() override { scenes.destroy(); }
    // Opens a window of the given size, depth and mode, as the settings ask for it.
    bool open(int width, int height, int colorBits, bool fullscreen) {
        state.settings.width = width;
        state.settings.height = height;
        state.settings.colorBits = colorBits;
        state.settings.fullscreen = fullscreen;
        return openWindow(state, "Corvelle");
    }
    // Opens the default 800 x 600 x 16 window in the given mode and forgets the calls made so far.
    void openAndForget(bool fullscreen) {
        ASSERT_TRUE(open(800, 600, 16, fullscreen));
        platform::fake::calls.clear();
        platform::fake::boxes.clear();
    }
    // Closes the open window as the shell does, the Scene first while its context is current,
    // with only the closing's own calls recorded: `beforeClosing` scripts its failures.
    void closeOpenWindow(const std::function<void()>& beforeClosing = {}) {
        state.scene.destroy();
        platform::fake::calls.clear();
        if (beforeClosing) beforeClosing();
        closeWindow(state);
    }

    SceneRecorder scenes;
    ProgramState state{scenes};
};
