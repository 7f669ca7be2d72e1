// Reading that never waits on a pipe or a device, on every system (platform/files/files.h).
#include "platform/files/descriptor_calls.h"
#include "platform/files/files.h"

namespace platform {

bool canOpenForReading(const char* path) {
    if (!path || !*path) return false;
    const int descriptor = fd::openForReading(path);
    if (descriptor < 0) return false;
    fd::close(descriptor);
    return true;
}

RegularFile::RegularFile(const char* path) {
    if (!path || !*path) return;
    const int opened = fd::openForReading(path);
    if (opened < 0) return;
    std::uint64_t bytes = 0;
    // Checked on the open descriptor, so the file tested is the file read. The members are set
    // only once this passes; a directory is closed here and read() then answers -1.
    if (!fd::regularFile(opened, bytes)) {
        fd::close(opened);
        return;
    }
    descriptor = opened;
    length = bytes;
}

RegularFile::~RegularFile() {
    if (descriptor >= 0) fd::close(descriptor);
}

long long RegularFile::read(void* buffer, std::size_t count) {
    if (descriptor < 0) return -1;
    // May deliver fewer bytes than `count`, so a caller that needs them all calls again.
    return fd::readSome(descriptor, buffer, count);
}

} // namespace platform
