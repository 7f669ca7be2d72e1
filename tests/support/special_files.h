// Files that are not what a loader expects, made for a test: a named pipe nobody writes to, a
// sparse file far larger than the disk space it takes, and a guard that ends the test process
// when a read waits where it must not. Windows has no named pipes in its file system, nor has
// the page's in-memory one (the web build's tests under node): there makeFifo makes nothing and
// says so, and the path stays a missing file.
#pragma once

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>
#ifdef _WIN32
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <thread>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace special_files {

// Whether the system has named pipes in its file system, and whether it opens a folder for
// reading (POSIX does; on Windows a folder does not open, like a missing file).
#ifdef _WIN32
constexpr bool HaveFifos = false;
constexpr bool FoldersOpen = false;
#elif defined(__EMSCRIPTEN__)
constexpr bool HaveFifos = false;
constexpr bool FoldersOpen = true;
#else
constexpr bool HaveFifos = true;
constexpr bool FoldersOpen = true;
#endif

// Whether a file of gigabytes can be made that takes no memory or disk: the page's in-memory file
// system holds every byte of a file, its holes too (and tells no size from 2 GiB on), so there
// makeSparse makes none of 1 GiB or more.
#ifdef __EMSCRIPTEN__
constexpr bool HaveLargeSparseFiles = false;
#else
constexpr bool HaveLargeSparseFiles = true;
#endif

// Replaces whatever a run cut short may have left under that name. False where the system has
// no named pipes (HaveFifos), or when one could not be made.
inline bool makeFifo(const std::string& path) {
#if defined(_WIN32) || defined(__EMSCRIPTEN__)
    (void)path;
    return false;
#else
    unlink(path.c_str());
    return mkfifo(path.c_str(), 0600) == 0;
#endif
}

inline bool makeFolder(const std::string& path) {
    std::error_code error;
    std::filesystem::remove(path, error);
    return std::filesystem::create_directory(path, error);
}

// A file of `size` bytes that holds only a hole: instant to make, and (on POSIX, and on Wine's
// Linux files) no disk space taken.
inline bool makeSparse(const std::string& path, long long size) {
    if (!HaveLargeSparseFiles && size >= (1LL << 30)) return false;
    if (!std::ofstream(path, std::ios::binary | std::ios::trunc)) return false;
    std::error_code error;
    std::filesystem::resize_file(path, static_cast<std::uintmax_t>(size), error);
    return !error;
}

// After `seconds` the test program ends: a loader that waits on a pipe fails the test there,
// rather than hanging the whole run until the ctest timeout. POSIX: SIGALRM's default action;
// Windows: a watchdog thread.
class HangGuard {
  public:
#ifdef _WIN32
    explicit HangGuard(unsigned seconds = 20)
        : watchdog([this, seconds] {
              std::unique_lock<std::mutex> lock(mutex);
              if (!done.wait_for(lock, std::chrono::seconds(seconds), [this] { return finished; })) {
                  std::fprintf(stderr, "HangGuard: still waiting after %u s\n", seconds);
                  std::_Exit(1);
              }
          }) {}
    ~HangGuard() {
        {
            std::lock_guard<std::mutex> lock(mutex);
            finished = true;
        }
        done.notify_one();
        watchdog.join();
    }
#else
    explicit HangGuard(unsigned seconds = 20) {
        alarm(seconds);
    }
    ~HangGuard() {
        alarm(0);
    }
#endif
    HangGuard(const HangGuard&) = delete;
    HangGuard& operator=(const HangGuard&) = delete;

#ifdef _WIN32
  private:
    std::mutex mutex;
    std::condition_variable done;
    bool finished = false;
    std::thread watchdog; // last: started once the members it waits on exist
#endif
};

} // namespace special_files
