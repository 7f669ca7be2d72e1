// What the Win32 files of platform/ (the window-system layer, the file layer) share among
// themselves; nothing outside platform/ includes it.
#pragma once

#include <string>

namespace platform::win32 {

// UTF-8 to the UTF-16 of the wide calls; a malformed sequence becomes U+FFFD, nullptr becomes "".
std::wstring widen(const char* utf8);
// The UTF-16 of the wide calls to UTF-8; an unpaired surrogate becomes U+FFFD, nullptr "".
std::string narrow(const wchar_t* utf16);

// True from a successful full-screen display change until the desktop's mode is back.
bool displayModeChanged();
// Puts the desktop's own mode back if it is not; safe from any thread.
void restoreDisplayModeIfChanged();
// Puts the desktop's mode back also on the ways out that skip the shell's closing: a crash,
// abort(), exit(), and the console's Ctrl+C, Ctrl+Break and close (these also post the quit
// message to `programThread`, so that the loop ends as it does on the interrupt signal elsewhere).
void guardDisplayMode(unsigned long programThread);
void releaseDisplayModeGuards();

} // namespace platform::win32
