// The calls on file descriptors in which the systems' file layers differ (descriptor_calls_posix.cpp,
// which the page uses too, and files_win32.cpp); regular_file.cpp and pending_file.cpp are written
// once on top of them.
// Nothing outside platform/files includes this.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform::fd {

// A descriptor of `path` (UTF-8, not empty) opened for reading without waiting: a named pipe
// opens at once even with no writer. -1 when it cannot be opened.
int openForReading(const char* path);

// True when `descriptor` is a regular file, with its length in bytes; the descriptor then reads
// as a file does, waiting for the data.
bool regularFile(int descriptor, std::uint64_t& length);

// False when the system reports an error on closing (data of a write may be lost then).
bool close(int descriptor);

// Up to `count` bytes: the number moved, 0 at the end of a file, -1 on an error. A call that a
// signal interrupts is made again.
long long readSome(int descriptor, void* buffer, std::size_t count);
long long writeSome(int descriptor, const void* bytes, std::size_t count);

void remove(const std::string& path);

} // namespace platform::fd
