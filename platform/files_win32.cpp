// The file layer on Windows: the C runtime's wide calls for the descriptors, MoveFileExW to
// publish (without MOVEFILE_REPLACE_EXISTING it fails when the target exists).
#include "platform/files.h"
#include "platform/win32_layer.h"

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

} // namespace

bool canOpenForReading(const char* path) {
    if (!path || !*path) return false;
    // Binary mode keeps the runtime from translating CR LF and from taking Ctrl+Z as the end of
    // the file.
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
    // The cap also keeps a 64-bit `count` from being cut by the cast to unsigned.
    const unsigned chunk = static_cast<unsigned>(count < LargestTransfer ? count : LargestTransfer);
    return _read(descriptor, buffer, chunk);
}

PendingFile::PendingFile(const char* directory) {
    std::string folder = directory ? directory : "";
    // "shots" becomes "shots/", while null or "" stays empty: a separator there would turn the
    // current folder into the root of the drive.
    if (!folder.empty() && folder.back() != '/' && folder.back() != '\\') folder += '/';
    // Shared by all pending files of the process, so two alive at once in one folder get different
    // names.
    static unsigned serial = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        char name[64];
        std::snprintf(name, sizeof name, ".corvelle-%d-%u.tmp", _getpid(), serial++);
        const std::string path = folder + name;
        // With _O_EXCL a file that already has the name is never opened or truncated; the call
        // fails with EEXIST and the loop tries the next serial.
        descriptor = _wopen(wide(path).c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY | _O_NOINHERIT,
                            _S_IREAD | _S_IWRITE);
        if (descriptor >= 0) {
            privatePath = path;
            return;
        }
        // Another error, such as a missing folder, would only repeat. `privatePath` stays empty,
        // so write and publishAs both fail.
        if (errno != EEXIST) return;
    }
}

PendingFile::~PendingFile() {
    if (descriptor >= 0) _close(descriptor);
    // Runs after the close, since the file cannot be deleted while this descriptor holds it open.
    if (!published && !privatePath.empty()) _wunlink(wide(privatePath).c_str());
}

bool PendingFile::write(const void* bytes, std::size_t count) {
    if (descriptor < 0 || !written) return false;
    const char* next = static_cast<const char*>(bytes);
    while (count > 0) {
        const unsigned chunk = static_cast<unsigned>(count < LargestTransfer ? count : LargestTransfer);
        const int put = _write(descriptor, next, chunk);
        if (put <= 0) {
            // One failure is final: later writes and publishAs refuse, so a file with a gap never
            // gets its public name.
            written = false;
            return false;
        }
        next += put;
        count -= static_cast<std::size_t>(put);
    }
    return true;
}

PendingFile::Publish PendingFile::publishAs(const char* path) {
    // Tests `privatePath`, not `descriptor`, which is already -1 on a second try. After NameTaken
    // the caller can therefore offer another path, but can write no more.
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
    // Without MOVEFILE_COPY_ALLOWED a move to another volume fails, so `path` should lie on the
    // volume of the constructor's folder.
    if (!MoveFileExW(wide(privatePath).c_str(), wide(path).c_str(), 0)) {
        const DWORD error = GetLastError();
        return error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS ? Publish::NameTaken
                                                                           : Publish::Failed;
    }
    // `privatePath` still holds the old name; this flag keeps the destructor from deleting
    // whatever has it by then.
    published = true;
    return Publish::Done;
}

} // namespace platform
