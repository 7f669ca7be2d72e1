// Files that are not what a loader expects, made for a test: a named pipe nobody writes to, a
// sparse file far larger than the disk space it takes, and a guard that ends the test process
// when a read waits where it must not.
#pragma once

#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

namespace special_files {

// Replaces whatever a run cut short may have left under that name.
inline bool makeFifo(const std::string& path) {
    unlink(path.c_str());
    return mkfifo(path.c_str(), 0600) == 0;
}

inline bool makeFolder(const std::string& path) {
    rmdir(path.c_str());
    return mkdir(path.c_str(), 0700) == 0;
}

// A file of `size` bytes that holds only a hole: instant to make, and no disk space taken.
inline bool makeSparse(const std::string& path, long long size) {
    const int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (descriptor < 0) return false;
    const bool sized = ftruncate(descriptor, static_cast<off_t>(size)) == 0;
    return close(descriptor) == 0 && sized;
}

// SIGALRM's default action ends the test program after `seconds`: a loader that waits on a
// pipe fails the test there, rather than hanging the whole run until the ctest timeout.
class HangGuard {
  public:
    explicit HangGuard(unsigned seconds = 20) { alarm(seconds); }
    ~HangGuard() { alarm(0); }
    HangGuard(const HangGuard&) = delete;
    HangGuard& operator=(const HangGuard&) = delete;
};

} // namespace special_files
