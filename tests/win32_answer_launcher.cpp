// Starts a desktop program the way the desktop does, for the tests of where its answers to
// --version and --help go (tests/e2e/win32_e2e.py, answers_reach_their_reader): without standard
// handles, as cmd.exe starts a desktop program it does not redirect and as Explorer starts any,
// either from this console program's console or with no console at all.
//   answer_launcher console|none PROGRAM [ARGUMENTS...]
// Waits for the program and exits with its exit code; 2 for a wrong command line, 3 when the
// program cannot be started.
#include <windows.h>

#include <cwchar>
#include <string>

namespace {

// One argument of a command line as CreateProcessW's callee splits it again: in quotes, with the
// backslashes before a quote doubled.
void appendQuoted(std::wstring& line, const wchar_t* argument) {
    line += L'"';
    std::size_t backslashes = 0;
    for (const wchar_t* c = argument; *c; ++c) {
        if (*c == L'\\') {
            ++backslashes;
            continue;
        }
        line.append(*c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
        backslashes = 0;
        line += *c;
    }
    line.append(backslashes * 2, L'\\');
    line += L'"';
}

} // namespace

int wmain(int argc, wchar_t** argv) {
    const bool console = argc >= 3 && std::wcscmp(argv[1], L"console") == 0;
    if (argc < 3 || (!console && std::wcscmp(argv[1], L"none") != 0)) return 2;
    std::wstring line;
    for (int i = 2; i < argc; ++i) {
        if (i > 2) line += L' ';
        appendQuoted(line, argv[i]);
    }
    // No console for the program to find through its parent: as if Explorer had started it.
    if (!console) FreeConsole();
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    startup.dwFlags = STARTF_USESTDHANDLES; // and all three handles null
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, &line[0], nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process))
        return 3;
    WaitForSingleObject(process.hProcess, INFINITE);
    DWORD code = 3;
    GetExitCodeProcess(process.hProcess, &code);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return static_cast<int>(code);
}
