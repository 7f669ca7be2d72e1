#include "media/file_bytes.h"

#include "platform/files.h"

#include <cstring>
#include <new>

namespace {

// Room for a file whose size the system reports as 0 but which has bytes (as virtual files do).
constexpr std::size_t FirstBlock = 64 * 1024;

} // namespace

FileBytes::FileBytes(const char* path, std::size_t maxBytes) {
    platform::RegularFile file(path);
    if (!file.isOpen()) return;
    if (file.size() > maxBytes) {
        state = Status::TooLarge;
        return;
    }
    // One byte past the limit is room enough to see that a file has grown beyond it.
    const std::size_t ceiling = maxBytes + 1;
    std::size_t capacity = static_cast<std::size_t>(file.size()) + 1; // + 1: the end is seen unread
    if (capacity < FirstBlock) capacity = FirstBlock;
    if (capacity > ceiling) capacity = ceiling;
    bytes = new (std::nothrow) unsigned char[capacity];
    state = bytes ? Status::Ok : Status::OutOfMemory;
    while (state == Status::Ok) {
        if (length == capacity) {
            if (length == ceiling) {
                state = Status::TooLarge;
                break;
            }
            const std::size_t grown = capacity > ceiling / 2 ? ceiling : capacity * 2;
            unsigned char* bigger = new (std::nothrow) unsigned char[grown];
            if (!bigger) {
                state = Status::OutOfMemory;
                break;
            }
            std::memcpy(bigger, bytes, length);
            delete[] bytes;
            bytes = bigger;
            capacity = grown;
        }
        const long long got = file.read(bytes + length, capacity - length);
        if (got < 0) state = Status::CannotRead;
        if (got <= 0) break;
        length += static_cast<std::size_t>(got);
    }
    if (state != Status::Ok) {
        delete[] bytes;
        bytes = nullptr;
        length = 0;
    }
}

FileBytes::~FileBytes() {
    delete[] bytes;
}
