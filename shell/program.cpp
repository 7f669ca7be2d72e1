#include "shell/program.h"

#include "effect/screenshot_file.h"
#include "platform/platform.h"
#include "shell/main_loop.h"
#include "shell/program_state.h"
#include "shell/settings_reader.h"
#include "shell/startup_question.h"
#include "shell/window.h"

int runProgram(const char* settingsPath, WindowScene& scene) {
    // What a killed run may have left where screenshots are written.
    removeAbandonedScreenshots("");
    ProgramState state(scene);
    if (readSettingsFile(settingsPath, state.settings)) askStartupQuestion(state.settings);
    platform::setTextLanguage(state.settings.english != 0);
    if (!openWindow(state, windowTitle)) return 0;
    return runMainLoop(state);
}
