// The display mode on Win32: ChangeDisplaySettings for full screen, and the desktop's own mode
// put back on every way out, also those that skip the shell's closing (a crash, abort(), exit(),
// the console's close button).
#include "platform/platform.h"
#include "platform/win32/win32_layer.h"

#include <windows.h>

#include <atomic>
#include <csignal>
#include <cstdlib>

namespace platform {

namespace {

// Written by the program's thread, read by the console's control thread and a crash filter.
std::atomic<bool> modeChanged{false};
std::atomic<DWORD> programThread{0};
bool guarded = false;
bool exitGuarded = false;
LPTOP_LEVEL_EXCEPTION_FILTER previousCrashFilter = nullptr;
void (*previousAbortHandler)(int) = SIG_DFL;

// The console's handler runs on a thread of its own. After its close, log-off and shut-down
// events the system ends the process, so the mode is put back here; every event asks the loop
// to end.
BOOL WINAPI consoleControl(DWORD event) {
    if (event != CTRL_C_EVENT && event != CTRL_BREAK_EVENT) platform::win32::restoreDisplayModeIfChanged();
    PostThreadMessageW(programThread, WM_QUIT, 0, 0);
    return TRUE;
}

// Then whatever filter was there before (the C runtime's) goes on as it would have.
LONG WINAPI crashFilter(EXCEPTION_POINTERS* exception) {
    platform::win32::restoreDisplayModeIfChanged();
    return previousCrashFilter ? previousCrashFilter(exception) : EXCEPTION_CONTINUE_SEARCH;
}

// abort() raises SIGABRT on the program's own thread: the mode goes back, then abort goes on.
void abortHandler(int) {
    platform::win32::restoreDisplayModeIfChanged();
    std::signal(SIGABRT, SIG_DFL);
    std::raise(SIGABRT);
}

void restoreAtExit() {
    platform::win32::restoreDisplayModeIfChanged();
}

struct DisplayResult {
    LONG code;
    DisplayChange result;
};

const DisplayResult displayResults[] = {
    {DISP_CHANGE_SUCCESSFUL, DisplayChange::Successful}, {DISP_CHANGE_RESTART, DisplayChange::Restart},
    {DISP_CHANGE_BADFLAGS, DisplayChange::BadFlags},     {DISP_CHANGE_BADMODE, DisplayChange::BadMode},
    {DISP_CHANGE_FAILED, DisplayChange::Failed},         {DISP_CHANGE_NOTUPDATED, DisplayChange::NotUpdated},
    {DISP_CHANGE_BADPARAM, DisplayChange::BadParam},
};

} // namespace

DisplayChange changeDisplayMode(int width, int height, int bits) {
    DEVMODEW mode{};
    mode.dmSize = sizeof mode;
    // DEVMODE holds unsigned fields: a negative request becomes a size no display has.
    mode.dmPelsWidth = static_cast<DWORD>(width);
    mode.dmPelsHeight = static_cast<DWORD>(height);
    mode.dmBitsPerPel = static_cast<DWORD>(bits);
    mode.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT | DM_BITSPERPEL;
    const LONG code = ChangeDisplaySettingsW(&mode, CDS_FULLSCREEN);
    if (code == DISP_CHANGE_SUCCESSFUL) modeChanged = true;
    for (const DisplayResult& entry : displayResults)
        if (entry.code == code) return entry.result;
    // Codes of later systems (DISP_CHANGE_BADDUALVIEW) have no message of their own either.
    return DisplayChange::BadParam;
}

void restoreDisplayMode() {
    ChangeDisplaySettingsW(nullptr, 0);
    modeChanged = false;
}

// The mode changes whenever it is asked to.
void setFullScreenKey(int) {}

namespace win32 {

bool displayModeChanged() {
    return modeChanged;
}

void restoreDisplayModeIfChanged() {
    if (modeChanged.exchange(false)) ChangeDisplaySettingsW(nullptr, 0);
}

void guardDisplayMode(unsigned long thread) {
    programThread = thread;
    if (guarded) return;
    guarded = true;
    SetConsoleCtrlHandler(consoleControl, TRUE);
    previousCrashFilter = SetUnhandledExceptionFilter(crashFilter);
    previousAbortHandler = std::signal(SIGABRT, abortHandler);
    // Registered once for the run: it only acts while the mode is changed.
    if (!exitGuarded) exitGuarded = std::atexit(restoreAtExit) == 0;
}

void releaseDisplayModeGuards() {
    if (!guarded) return;
    guarded = false;
    SetConsoleCtrlHandler(consoleControl, FALSE);
    SetUnhandledExceptionFilter(previousCrashFilter);
    std::signal(SIGABRT, previousAbortHandler == SIG_ERR ? SIG_DFL : previousAbortHandler);
}

} // namespace win32

} // namespace platform
