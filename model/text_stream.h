// A model file as a stream of text lines: either bytes already in memory (tests, fuzzers) or a
// file read in fixed blocks, so a file of any size is read in one pass in constant memory.
// Lines are read the way a C text stream reads them: a carriage return directly before a line
// feed is dropped, every other byte (NUL included) is passed through.
#pragma once

#include "platform/files/files.h"

#include <cstddef>
#include <memory>

class TextStream {
  public:
    TextStream() = default;                                   // nothing open
    TextStream(const unsigned char* bytes, std::size_t size); // open on bytes the caller keeps alive
    ~TextStream();                                            // closes what is still open

    // Opens a file for reading; false when it cannot be opened or is not a regular file (a named
    // pipe or a device is refused at once, never waited on), or when its block buffer cannot be
    // had. Nothing is open then.
    bool openFile(const char* path);
    bool isOpen() const { return open; }
    void close();
    // How often close() has closed something: 1 after every complete reading of a model file.
    int closeCount() const { return closes; }
    // Whether the text ended early because a quit signal came (platform/quit_signals.h), rather
    // than at the file's end.
    bool interrupted() const { return stopped; }

    // Reads like fgets: at most capacity - 1 characters, stopping after a line feed, then a NUL.
    // False, with `out` untouched, when the stream is closed or has no character left.
    bool readLine(char* out, std::size_t capacity);
    // Reads past the next line feed, in constant memory: skips a line, or what is left of one.
    void skipLine();
    // Reads past what the last readLine left of its line (nothing when it ended at a line feed
    // or at the end of the text), so that the next read starts a line.
    void finishLine();

    TextStream(const TextStream&) = delete;
    TextStream& operator=(const TextStream&) = delete;

  private:
    int nextByte(); // next byte as 0..255, or -1 at the end
    int peekByte();
    bool refill();

    static constexpr std::size_t BlockSize = 64 * 1024;

    std::unique_ptr<platform::RegularFile> file;
    std::unique_ptr<unsigned char[]> block; // file blocks only
    const unsigned char* bytes = nullptr;
    std::size_t size = 0;
    std::size_t position = 0;
    bool open = false;
    bool lineDone = true; // the last readLine ended at a line feed or at the end
    bool stopped = false; // by a quit signal
    int closes = 0;
};
