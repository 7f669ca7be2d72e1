// The whole contents of a file, read into memory, so that the loaders can work on bytes. Only a
// regular file is read: a named pipe, a device or a folder is refused at once, never waited on.
#pragma once

#include <cstddef>
#include <memory>

class FileBytes {
  public:
    enum class Status {
        Ok,
        CannotRead,  // missing, not a regular file, or a read error
        TooLarge,    // longer than the caller can ever accept: refused from its size, unread
        OutOfMemory, // the bytes could not be held
        Interrupted, // a quit signal came before the end was read (platform/quit_signals.h)
    };

    // Reads at most `maxBytes`; a file that is (or grows) longer is TooLarge.
    FileBytes(const char* path, std::size_t maxBytes);

    Status status() const { return state; }
    const unsigned char* data() const { return bytes.get(); }
    std::size_t size() const { return length; }

  private:
    // Moves what has been read into a buffer of `grown` bytes; false when the memory cannot be had.
    bool grow(std::size_t grown);

    Status state = Status::CannotRead;
    std::unique_ptr<unsigned char[]> bytes; // capacity bytes, of which the first length are read
    std::size_t capacity = 0;
    std::size_t length = 0;
};
