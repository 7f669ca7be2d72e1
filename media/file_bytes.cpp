#include "media/file_bytes.h"

#include "platform/files/files.h"
#include "platform/quit_signals.h"

#include <cstring>
#include <new>

namespace {

// Room for a file whose size the system reports as 0 but which has bytes (as virtual files do).
constexpr std::size_t FirstBlock = 64 * 1024;
// The most one read asks for, so that a quit signal is seen after at most this much more.
constexpr std::size_t ReadBlock = 4u << 20;

} // namespace

bool FileBytes::grow(std::size_t grown) {
    // Non-throwing: a file too large for the memory at hand is refused with its message.
    std::unique_ptr<unsigned char[]> bigger(new (std::nothrow) unsigned char[grown]);
    if (!bigger) return false;
    if (length) std::memcpy(bigger.get(), bytes.get(), length);
    bytes = std::move(bigger);
    capacity = grown;
    return true;
}

FileBytes::FileBytes(const char* path, std::size_t maxBytes) {
    platform::RegularFile file(path);
    if (!file.isOpen()) return;
    if (file.size() > maxBytes) {
        state = Status::TooLarge;
        return;
    }
    // One byte past the limit is room enough to see that a file has grown beyond it.
    const std::size_t ceiling = maxBytes + 1;
    std::size_t first = static_cast<std::size_t>(file.size()) + 1; // + 1: the end is seen unread
    if (first < FirstBlock) first = FirstBlock;
    if (first > ceiling) first = ceiling;
    state = grow(first) ? Status::Ok : Status::OutOfMemory;
    while (state == Status::Ok) {
        if (length == capacity) {
            if (length == ceiling) {
                state = Status::TooLarge;
                break;
            }
            if (!grow(capacity > ceiling / 2 ? ceiling : capacity * 2)) {
                state = Status::OutOfMemory;
                break;
            }
        }
        if (platform::quitSignalled()) {
            state = Status::Interrupted;
            break;
        }
        const std::size_t room = capacity - length;
        const long long got = file.read(bytes.get() + length, room < ReadBlock ? room : ReadBlock);
        if (got < 0) state = Status::CannotRead;
        if (got <= 0) break;
        length += static_cast<std::size_t>(got);
    }
    if (state != Status::Ok) {
        bytes.reset();
        capacity = 0;
        length = 0;
    }
}
