// What a pending file does alike on every system (platform/files/files.h): its writes, and what
// its end removes. Its creation and its publishing are each system's own (files_<system>.cpp).
#include "platform/files/descriptor_calls.h"
#include "platform/files/files.h"

namespace platform {

PendingFile::~PendingFile() {
    if (descriptor >= 0) fd::close(descriptor);
    if (!published && !privatePath.empty()) fd::remove(privatePath);
}

bool PendingFile::write(const void* bytes, std::size_t count) {
    if (descriptor < 0 || !written) return false;
    const char* next = static_cast<const char*>(bytes);
    while (count > 0) {
        const long long put = fd::writeSome(descriptor, next, count);
        if (put <= 0) {
            written = false;
            return false;
        }
        next += put;
        count -= static_cast<std::size_t>(put);
    }
    return true;
}

} // namespace platform
