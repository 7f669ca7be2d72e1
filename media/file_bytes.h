// The whole contents of a file, read into memory, so that the loaders can work on bytes.
#pragma once

#include <cstddef>

class FileBytes {
  public:
    enum class Status { Ok, CannotRead, OutOfMemory };

    explicit FileBytes(const char* path);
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
