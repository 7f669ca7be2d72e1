#include "shell/program.h"

#include "shell/main_loop.h"
#include "shell/settings_reader.h"
#include "shell/startup_question.h"
#include "shell/window.h"
#include "state/shared_state.h"

int runProgram(const char* settingsPath) {
    instanceHandle = 1; // the program has started; closing clears it after a failed unregistration
    if (readSettingsFile(settingsPath, settings)) askStartupQuestion();
    if (!openWindow(windowTitle, settings.width, settings.height, settings.colorBits, settings.fullscreen))
        return 0;
    return runMainLoop();
}
