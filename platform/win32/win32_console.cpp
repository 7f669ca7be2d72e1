// The command line's answers on Windows. corvelle.exe is a desktop program (subsystem windows):
// it starts without a console, and cmd.exe starts it without waiting, so its standard output is
// there only when the caller redirected it. Otherwise the answer goes to the caller's console,
// borrowed for the moment, or into a box.
#include "platform/platform.h"
#include "platform/win32/win32_layer.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace platform {

namespace {

// The longest piece handed to WriteConsoleW at once: older consoles refuse larger writes.
constexpr DWORD ConsoleChunk = 8192;

bool usable(HANDLE handle) {
    return handle && handle != INVALID_HANDLE_VALUE && GetFileType(handle) != FILE_TYPE_UNKNOWN;
}

bool isConsole(HANDLE handle) {
    DWORD mode = 0;
    return GetConsoleMode(handle, &mode) != 0;
}

// All of `text`, as UTF-16, to a console handle: the narrow calls would read UTF-8 in the
// console's own code page.
bool writeConsole(HANDLE console, const char* text) {
    const std::wstring wide = win32::widen(text);
    for (std::size_t at = 0; at < wide.size();) {
        DWORD written = 0;
        const DWORD count = static_cast<DWORD>(std::min<std::size_t>(wide.size() - at, ConsoleChunk));
        if (!WriteConsoleW(console, wide.data() + at, count, &written, nullptr) || written == 0) return false;
        at += written;
    }
    return true;
}

// All of `text`, as the UTF-8 bytes it is, to a file or a pipe.
bool writeFile(HANDLE file, const char* text) {
    for (std::size_t at = 0, length = std::strlen(text); at < length;) {
        DWORD written = 0;
        const DWORD count = static_cast<DWORD>(std::min<std::size_t>(length - at, 1 << 16));
        if (!WriteFile(file, text + at, count, &written, nullptr) || written == 0) return false;
        at += written;
    }
    return true;
}

// The console of the process that started this one (cmd.exe, PowerShell), if it has one. Its
// prompt is already written, since it did not wait: the answer starts on a line of its own.
// ERROR_ACCESS_DENIED says this process has a console already, which Wine gives a desktop
// program started from a console program: that one is written to, and kept.
bool writeToParentConsole(const char* text) {
    const bool attached = AttachConsole(ATTACH_PARENT_PROCESS) != 0;
    if (!attached && GetLastError() != ERROR_ACCESS_DENIED) return false;
    HANDLE console = CreateFileW(L"CONOUT$", GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE,
                                 nullptr, OPEN_EXISTING, 0, nullptr);
    bool shown = false;
    if (console != INVALID_HANDLE_VALUE) {
        shown = writeConsole(console, ("\n" + std::string(text)).c_str());
        CloseHandle(console);
    }
    if (attached) FreeConsole();
    return shown;
}

} // namespace

bool showAnswer(const char* text, const char* caption) {
    const char* answer = text ? text : "";
    HANDLE out = GetStdHandle(STD_OUTPUT_HANDLE);
    if (usable(out)) return isConsole(out) ? writeConsole(out, answer) : writeFile(out, answer);
    if (writeToParentConsole(answer)) return true;
    return MessageBoxW(nullptr, win32::widen(answer).c_str(), win32::widen(caption).c_str(),
                       MB_OK | MB_ICONINFORMATION) != 0;
}

} // namespace platform
