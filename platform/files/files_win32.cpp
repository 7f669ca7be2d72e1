// The file layer on Windows: the C runtime's wide calls for the descriptors, MoveFileExW to
// publish (without MOVEFILE_REPLACE_EXISTING it fails when the target exists).
#include "platform/files/descriptor_calls.h"
#include "platform/files/files.h"
#include "platform/files/pending_file_name.h"
#include "platform/win32/win32_layer.h"

#include <windows.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <fcntl.h>
#include <io.h>
#include <process.h>
#include <sys/stat.h>
#include <sys/types.h>

namespace platform {

namespace {

// A single _read or _write takes at most INT_MAX bytes.
constexpr std::size_t LargestTransfer = 1u << 30;

// The paths are UTF-8; the narrow calls would read them in the system's code page.
std::wstring wide(const std::string& utf8) {
    return win32::widen(utf8.c_str());
}

// "" or the folder with its trailing separator.
std::string folderPrefix(const char* directory) {
    std::string folder = directory ? directory : "";
    if (!folder.empty() && folder.back() != '/' && folder.back() != '\\') folder += '/';
    return folder;
}

// A process id that names no process, or one that has ended: its id is not given again while
// anything still holds the ended process.
bool processGone(long long processId) {
    if (processId > 0xFFFFFFFFLL || static_cast<DWORD>(processId) == GetCurrentProcessId()) return false;
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, static_cast<DWORD>(processId));
    if (!process) return GetLastError() == ERROR_INVALID_PARAMETER;
    DWORD code = 0;
    const bool ended = GetExitCodeProcess(process, &code) && code != STILL_ACTIVE;
    CloseHandle(process);
    return ended;
}

} // namespace

namespace fd {

int openForReading(const char* path) {
    return _wopen(wide(path).c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
}

bool regularFile(int descriptor, std::uint64_t& length) {
    struct _stat64 info;
    if (_fstat64(descriptor, &info) != 0 || (info.st_mode & _S_IFMT) != _S_IFREG) return false;
    length = static_cast<std::uint64_t>(info.st_size);
    return true;
}

bool close(int descriptor) {
    return _close(descriptor) == 0;
}

long long readSome(int descriptor, void* buffer, std::size_t count) {
    return _read(descriptor, buffer,
                 static_cast<unsigned>(count < LargestTransfer ? count : LargestTransfer));
}

long long writeSome(int descriptor, const void* bytes, std::size_t count) {
    return _write(descriptor, bytes,
                  static_cast<unsigned>(count < LargestTransfer ? count : LargestTransfer));
}

void remove(const std::string& path) {
    _wunlink(wide(path).c_str());
}

} // namespace fd

PendingFile::PendingFile(const char* directory) {
    const std::string folder = folderPrefix(directory);
    static unsigned serial = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        const std::string path = folder + pendingFileName(_getpid(), serial++);
        descriptor = _wopen(wide(path).c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                            _S_IREAD | _S_IWRITE);
        if (descriptor >= 0) {
            privatePath = path;
            return;
        }
        if (errno != EEXIST) return;
    }
}

PendingFile::Publish PendingFile::publishAs(const char* path) {
    if (privatePath.empty() || !written || published || !path) return Publish::Failed;
    // A file open without FILE_SHARE_DELETE cannot be moved: close it first, once.
    if (descriptor >= 0) {
        const bool closed = fd::close(descriptor);
        descriptor = -1;
        if (!closed) {
            written = false;
            return Publish::Failed;
        }
    }
    if (!MoveFileExW(wide(privatePath).c_str(), wide(path).c_str(), 0)) {
        const DWORD error = GetLastError();
        return error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS ? Publish::NameTaken
                                                                           : Publish::Failed;
    }
    published = true;
    return Publish::Done;
}

// A running writer holds its file open without delete sharing, so that DeleteFileW fails on it
// whatever its name says.
void removeAbandonedPendingFiles(const char* directory) {
    const std::string folder = folderPrefix(directory);
    WIN32_FIND_DATAW found;
    HANDLE search = FindFirstFileW(wide(folder + ".corvelle-*.tmp").c_str(), &found);
    if (search == INVALID_HANDLE_VALUE) return;
    do {
        // Regular files only; the search also matches short 8.3 names and any case.
        if (found.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) continue;
        const std::string name = win32::narrow(found.cFileName);
        const long long processId = pendingFileProcess(name.c_str());
        if (processId > 0 && processGone(processId)) DeleteFileW(wide(folder + name).c_str());
    } while (FindNextFileW(search, &found));
    FindClose(search);
}

} // namespace platform
