#include "media/file_bytes.h"

#include <cstdio>
#include <cstring>
#include <new>

namespace {

// Read in growing blocks rather than trusting a seek to the end: that also refuses directories and
// other things that open but cannot be read, and handles files whose size the system misreports.
constexpr std::size_t FirstBlock = 64 * 1024;

} // namespace

FileBytes::FileBytes(const char* path) {
    std::FILE* file = path ? std::fopen(path, "rb") : nullptr;
    if (!file) return;
    std::size_t capacity = 0;
    for (;;) {
        if (length == capacity) {
            const std::size_t grown = capacity ? capacity * 2 : FirstBlock;
            unsigned char* bigger = grown > capacity ? new (std::nothrow) unsigned char[grown] : nullptr;
            if (!bigger) {
                state = Status::OutOfMemory;
                break;
            }
            if (length) std::memcpy(bigger, bytes, length);
            delete[] bytes;
            bytes = bigger;
            capacity = grown;
        }
        length += std::fread(bytes + length, 1, capacity - length, file);
        if (std::ferror(file)) {
            state = Status::CannotRead;
            break;
        }
        if (std::feof(file)) {
            state = Status::Ok;
            break;
        }
    }
    std::fclose(file);
    if (state != Status::Ok) {
        delete[] bytes;
        bytes = nullptr;
        length = 0;
    }
}

FileBytes::~FileBytes() {
    delete[] bytes;
}
