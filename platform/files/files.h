// Files of the system's own, in the few forms the loaders and the screenshot writer need: reading
// that never waits on a pipe or a device, and new files that appear under their final name only
// once they are whole, never in place of an existing one.
//
// One header; what the systems share in regular_file.cpp and pending_file.cpp, the rest chosen at
// build time: files_posix.cpp, files_win32.cpp or files_web.cpp (the page).
// Paths are UTF-8.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace platform {

// True when `path` can be opened for reading (a folder or a named pipe can), found out without
// waiting for a writer at the pipe's other end and without reading anything.
bool canOpenForReading(const char* path);

// A regular file open for reading. A named pipe, a device or a folder is refused at once: it is
// opened without waiting and closed again when it turns out not to be a regular file.
class RegularFile {
  public:
    explicit RegularFile(const char* path);
    ~RegularFile();

    bool isOpen() const { return descriptor >= 0; }
    // The length in bytes when it was opened; the file may grow or shrink while it is read.
    std::uint64_t size() const { return length; }
    // Up to `count` bytes into `buffer`: the number read, 0 at the end, -1 on an error.
    long long read(void* buffer, std::size_t count);

    RegularFile(const RegularFile&) = delete;
    RegularFile& operator=(const RegularFile&) = delete;

  private:
    int descriptor = -1;
    std::uint64_t length = 0;
};

// A new file in a folder that nobody sees under a name of its own until publishAs gives it one.
// Where the system allows it the file has no name at all until then, so that a killed program
// leaves nothing behind; elsewhere it has a private name (platform/files/pending_file_name.h) that the
// destructor removes again when the file was not published, and that the program holds locked
// while it lives (POSIX: an exclusive flock; Windows: open without delete sharing).
class PendingFile {
  public:
    enum class Publish { Done, NameTaken, Failed };

    // `directory` "" is the working directory; the file is created empty with the permissions a
    // new file gets from the system (the usual ones less the umask on POSIX).
    explicit PendingFile(const char* directory);
    ~PendingFile();

    bool isOpen() const { return descriptor >= 0; }
    // All `count` bytes or false.
    bool write(const void* bytes, std::size_t count);
    // Gives the file the name `path` (in the same folder) unless something of that name exists
    // already: an existing file, folder or link is never replaced or followed, whatever its
    // permissions. After Done the file is no longer pending; after NameTaken another name may be
    // tried; Failed means no name will do.
    Publish publishAs(const char* path);

    PendingFile(const PendingFile&) = delete;
    PendingFile& operator=(const PendingFile&) = delete;

  private:
    int descriptor = -1;
    std::string privatePath; // empty while the file has no name of its own
    bool written = true;     // false after a failed write: nothing is published then
    bool published = false;
};

// Removes from `directory` ("" for the working directory) the private files of pending files that
// programs killed before they could remove them left behind: regular files named exactly as
// pendingFileName names them, whose process no longer runs and which no running program holds.
// Everything else in the folder, a look-alike name, a folder, a link or another user's file
// included, is left as it is.
void removeAbandonedPendingFiles(const char* directory);

} // namespace platform
