// The whole contents of a file, read into memory, so that the loaders can work on bytes. Only a
// regular file is read: a named pipe, a device or a folder is refused at once, never waited on.
#pragma once

#include <cstddef>

class FileBytes {
  public:
    enum class Status {
        Ok,
        CannotRead,  // missing, not a regular file, or a read error
        TooLarge,    // longer than the caller can ever accept: refused from its size, unread
        OutOfMemory, // the bytes could not be held
    };

    // Reads at most `maxBytes`; a file that is (or grows) longer is TooLarge.
    FileBytes(const char* path, std::size_t maxBytes);
    ~FileBytes();

    Status status() const { return state; }
    const unsigned char* data() const { return bytes; }
    std::size_t size() const { return length; }

    FileBytes(const FileBytes&) = delete;
    FileBytes& operator=(const FileBytes&) = delete;

  private:
    Status state = Status::CannotRead;
    unsigned char* bytes = nullptr;
    std::size_t length = 0;
};
