#include "shell/program.h"

#include "effect/screenshot_file.h"
#include "platform/platform.h"
#include "platform/quit_signals.h"
#include "shell/main_loop.h"
#include "shell/program_state.h"
#include "shell/settings_reader.h"
#include "shell/startup_question.h"
#include "shell/window.h"
#include "state/controls.h"

int runProgram(const char* settingsPath, WindowScene& scene) {
    // What a killed run may have left where screenshots are written.
    removeAbandonedScreenshots("");
    ProgramState state(scene);
    const bool ask = readSettingsFile(settingsPath, state.settings);
    // A quit signal while the settings were read ends the program before anything is asked or
    // opened; one during the opening ends it there (openWindow), as a quit does.
    if (platform::quitSignalled()) return 0;
    if (ask) askStartupQuestion(state.settings);
    platform::setFullScreenKey(controlKey(Control::SwitchScreen));
    platform::setTextLanguage(state.settings.english != 0);
    if (!openWindow(state, windowTitle)) return 0;
    return runMainLoop(state);
}
