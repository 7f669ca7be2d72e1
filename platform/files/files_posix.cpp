// The file layer on POSIX systems (Linux first: unnamed new files through O_TMPFILE).
#include "platform/files/files.h"
#include "platform/files/pending_file_name.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <limits>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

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

// Locked for as long as the program holds it, so that a later run that finds it tells it from an
// abandoned one even where the process id in its name says nothing (a process of another pid
// namespace, or of another machine on a shared folder).
int openPrivate(const std::string& folder, std::string& path) {
    static unsigned serial = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        path = folder + "/" + pendingFileName(getpid(), serial++);
        const int descriptor =
            open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, NewFileMode);
        if (descriptor >= 0) {
            flock(descriptor, LOCK_EX | LOCK_NB);
            return descriptor;
        }
        if (errno != EEXIST) break;
    }
    path.clear();
    return -1;
}

// A number no process id can be is nobody's file of ours.
bool processGone(long long processId) {
    if (processId > std::numeric_limits<pid_t>::max() || processId == getpid()) return false;
    return kill(static_cast<pid_t>(processId), 0) != 0 && errno == ESRCH;
}

// Only the file that was checked goes: the entry must still be that file when it is removed.
void removeIfAbandoned(int folder, const char* name) {
    const int descriptor = openat(folder, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (descriptor < 0) return;
    struct stat opened;
    struct stat named;
    const bool abandoned = fstat(descriptor, &opened) == 0 && S_ISREG(opened.st_mode) &&
                           opened.st_uid == geteuid() && flock(descriptor, LOCK_EX | LOCK_NB) == 0 &&
                           fstatat(folder, name, &named, AT_SYMLINK_NOFOLLOW) == 0 &&
                           named.st_dev == opened.st_dev && named.st_ino == opened.st_ino;
    if (abandoned) unlinkat(folder, name, 0);
    close(descriptor);
}

// link(2) fails like this where a file system has no hard links (FAT, some network shares).
bool noHardLinks(int error) {
    return error == EPERM || error == ENOTSUP || error == EOPNOTSUPP || error == ENOSYS || error == EXDEV;
}

} // namespace

PendingFile::PendingFile(const char* directory) {
    const std::string folder = folderOf(directory);
    descriptor = openUnnamed(folder);
    if (descriptor < 0) descriptor = openPrivate(folder, privatePath);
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

void removeAbandonedPendingFiles(const char* directory) {
    const int folder = open(folderOf(directory).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder < 0) return;
    DIR* entries = fdopendir(folder);
    if (!entries) {
        close(folder);
        return;
    }
    while (const dirent* entry = readdir(entries)) {
        const long long processId = pendingFileProcess(entry->d_name);
        if (processId > 0 && processGone(processId)) removeIfAbandoned(folder, entry->d_name);
    }
    closedir(entries); // closes `folder` too
}

} // namespace platform
