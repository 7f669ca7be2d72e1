// The descriptor calls (platform/files/descriptor_calls.h) on POSIX systems, and in the page,
// whose C library (emscripten's) offers the same calls on its in-memory file system.
#include "platform/files/descriptor_calls.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace platform {

namespace {

// O_NONBLOCK: opening a named pipe for reading would otherwise wait for a writer, for good.
constexpr int ReadFlags = O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY;

} // namespace

namespace fd {

int openForReading(const char* path) {
    return open(path, ReadFlags);
}

bool regularFile(int descriptor, std::uint64_t& length) {
    struct stat info;
    if (fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode)) return false;
    const int flags = fcntl(descriptor, F_GETFL);
    if (flags >= 0) fcntl(descriptor, F_SETFL, flags & ~O_NONBLOCK);
    length = static_cast<std::uint64_t>(info.st_size);
    return true;
}

bool close(int descriptor) {
    return ::close(descriptor) == 0;
}

long long readSome(int descriptor, void* buffer, std::size_t count) {
    for (;;) {
        const ssize_t got = ::read(descriptor, buffer, count);
        if (got >= 0 || errno != EINTR) return got;
    }
}

long long writeSome(int descriptor, const void* bytes, std::size_t count) {
    for (;;) {
        const ssize_t put = ::write(descriptor, bytes, count);
        if (put >= 0 || errno != EINTR) return put;
    }
}

void remove(const std::string& path) {
    unlink(path.c_str());
}

} // namespace fd

} // namespace platform
