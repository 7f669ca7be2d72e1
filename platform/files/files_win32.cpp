// The file layer on Windows: the C runtime's wide calls for the descriptors, MoveFileExW to
// publish (without MOVEFILE_REPLACE_EXISTING it fails when the target exists).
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

bool canOpenForReading(const char* path) {
    if (!path || !*path) return false;
    const int descriptor = _wopen(wide(path).c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
    if (descriptor < 0) return false;
    _close(descriptor);
    return true;
}

RegularFile::RegularFile(const char* path) {
    if (!path || !*path) return;
    const int opened = _wopen(wide(path).c_str(), _O_RDONLY | _O_BINARY | _O_NOINHERIT);
    if (opened < 0) return;
    struct _stat64 info;
    if (_fstat64(opened, &info) != 0 || (info.st_mode & _S_IFMT) != _S_IFREG) {
        _close(opened);
        return;
    }
    descriptor = opened;
    length = static_cast<std::uint64_t>(info.st_size);
}

RegularFile::~RegularFile() {
    if (descriptor >= 0) _close(descriptor);
}

long long RegularFile::read(void* buffer, std::size_t count) {
    if (descriptor < 0) return -1;
    const unsigned chunk = static_cast<unsigned>(count < LargestTransfer ? count : LargestTransfer);
    return _read(descriptor, buffer, chunk);
}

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

PendingFile::~PendingFile() {
    if (descriptor >= 0) _close(descriptor);
    if (!published && !privatePath.empty()) _wunlink(wide(privatePath).c_str());
}

bool PendingFile::write(const void* bytes, std::size_t count) {
    if (descriptor < 0 || !written) return false;
    const char* next = static_cast<const char*>(bytes);
    while (count > 0) {
        const unsigned chunk = static_cast<unsigned>(count < LargestTransfer ? count : LargestTransfer);
        const int put = _write(descriptor, next, chunk);
        if (put <= 0) {
            written = false;
            return false;
        }
        next += put;
        count -= static_cast<std::size_t>(put);
    }
    return true;
}

PendingFile::Publish PendingFile::publishAs(const char* path) {
    if (privatePath.empty() || !written || published || !path) return Publish::Failed;
    // A file open without FILE_SHARE_DELETE cannot be moved: close it first, once.
    if (descriptor >= 0) {
        const int closed = _close(descriptor);
        descriptor = -1;
        if (closed != 0) {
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
