// The display mode on Win32: ChangeDisplaySettings for full screen, and the desktop's own mode
// put back on every way out, also those that skip the shell's closing (a crash, the console's
// close button).
#include "platform/platform.h"
#include "platform/win32_layer.h"

#include <windows.h>

#include <atomic>

namespace platform {

namespace {

// Written by the program's thread, read by the console's control thread and a crash filter.
std::atomic<bool> modeChanged{false};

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

namespace win32 {

bool displayModeChanged() {
    return modeChanged;
}

void restoreDisplayModeIfChanged() {
    if (modeChanged.exchange(false)) ChangeDisplaySettingsW(nullptr, 0);
}

} // namespace win32

} // namespace platform
