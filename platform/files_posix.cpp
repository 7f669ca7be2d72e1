// The file layer on POSIX systems (Linux first: unnamed new files through O_TMPFILE).
#include "platform/files.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// O_NONBLOCK: opening a named pipe for reading would otherwise wait for a writer, for good.
constexpr int ReadFlags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;
constexpr mode_t NewFileMode = 0666; // less the umask, as for any file the program creates

std::string folderOf(const char* directory) {
    std::string folder = directory ? directory : "";
    if (folder.empty()) return ".";
    return folder;
}

int openUnnamed(const std::string& folder) {
#ifdef O_TMPFILE
    // Publishing goes through the file's /proc link; without /proc an unnamed file could never
    // get its name.
    if (access("/proc/self/fd", X_OK) != 0) return -1;
    return open(folder.c_str(), O_TMPFILE | O_WRONLY | O_CLOEXEC, NewFileMode);
#else
    (void)folder;
    return -1;
#endif
}

int openPrivate(const std::string& folder, std::string& path) {
    static unsigned serial = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        char name[64];
        std::snprintf(name, sizeof name, "/.corvelle-%ld-%u.tmp", static_cast<long>(getpid()), serial++);
        path = folder + name;
        const int descriptor =
            open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, NewFileMode);
        if (descriptor >= 0) return descriptor;
        if (errno != EEXIST) break;
    }
    path.clear();
    return -1;
}

// link(2) fails like this where a file system has no hard links (FAT, some network shares).
bool noHardLinks(int error) {
    return error == EPERM || error == ENOTSUP || error == EOPNOTSUPP || error == ENOSYS || error == EXDEV;
}

} // namespace

bool canOpenForReading(const char* path) {
    if (!path) return false;
    const int descriptor = open(path, ReadFlags);
    if (descriptor < 0) return false;
    close(descriptor);
    return true;
}

RegularFile::RegularFile(const char* path) {
    if (!path) return;
    const int opened = open(path, ReadFlags);
    if (opened < 0) return;
    struct stat info;
    if (fstat(opened, &info) != 0 || !S_ISREG(info.st_mode)) {
        close(opened);
        return;
    }
    const int flags = fcntl(opened, F_GETFL);
    if (flags >= 0) fcntl(opened, F_SETFL, flags & ~O_NONBLOCK);
    descriptor = opened;
    length = static_cast<std::uint64_t>(info.st_size);
}

RegularFile::~RegularFile() {
    if (descriptor >= 0) close(descriptor);
}

long long RegularFile::read(void* buffer, std::size_t count) {
    if (descriptor < 0) return -1;
    for (;;) {
        const ssize_t got = ::read(descriptor, buffer, count);
        if (got >= 0 || errno != EINTR) return got;
    }
}

PendingFile::PendingFile(const char* directory) {
    const std::string folder = folderOf(directory);
    descriptor = openUnnamed(folder);
    if (descriptor < 0) descriptor = openPrivate(folder, privatePath);
}

PendingFile::~PendingFile() {
    if (descriptor >= 0) close(descriptor);
    if (!published && !privatePath.empty()) unlink(privatePath.c_str());
}

bool PendingFile::write(const void* bytes, std::size_t count) {
    if (descriptor < 0 || !written) return false;
    const char* next = static_cast<const char*>(bytes);
    while (count > 0) {
        const ssize_t put = ::write(descriptor, next, count);
        if (put < 0 && errno == EINTR) continue;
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
    if (descriptor < 0 || !written || published || !path) return Publish::Failed;
    if (privatePath.empty()) {
        // linkat never replaces: it fails with EEXIST on any existing entry, a dangling link too.
        char self[64];
        std::snprintf(self, sizeof self, "/proc/self/fd/%d", descriptor);
        if (linkat(AT_FDCWD, self, AT_FDCWD, path, AT_SYMLINK_FOLLOW) != 0)
            return errno == EEXIST ? Publish::NameTaken : Publish::Failed;
    } else if (link(privatePath.c_str(), path) == 0) {
        unlink(privatePath.c_str());
        privatePath.clear();
    } else if (errno == EEXIST) {
        return Publish::NameTaken;
    } else if (!noHardLinks(errno)) {
        return Publish::Failed;
    } else {
#ifdef RENAME_NOREPLACE
        if (renameat2(AT_FDCWD, privatePath.c_str(), AT_FDCWD, path, RENAME_NOREPLACE) != 0)
            return errno == EEXIST ? Publish::NameTaken : Publish::Failed;
        privatePath.clear();
#else
        return Publish::Failed; // no way to give a name that cannot replace another
#endif
    }
    published = true;
    close(descriptor);
    descriptor = -1;
    return Publish::Done;
}

} // namespace platform
