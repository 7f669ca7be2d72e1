// The optional settings file data/init.txt: one "key = value" per line, "/" starts a comment.
// Keys: width, height, colorbit, fullscreen (a/y = on, n = off, m = ask), language (0 English,
// 1 Slovak). Splitting works on bytes in memory; settings_file.cpp only opens and reads the file.
#pragma once

#include "state/settings.h"

#include <cstddef>

// Size of the line, key and value buffers, terminator included. A longer line is read in pieces
// of settingsBufferSize - 1 bytes, each split as a line of its own, except that a comment ("/")
// runs to the end of its line: the pieces after it are skipped unread.
constexpr int settingsBufferSize = 100;

// The bytes of an opened settings file and how far they have been read.
struct SettingsText {
    const char* bytes;
    std::size_t size;
    std::size_t position;
};

// Reads the next line (through its line feed, at most maxLength - 1 bytes) into `line` and splits
// it into `key` and `value`; blanks vanish, the first "=" switches to the value, a line feed or
// "/" ends the scan (and a comment takes the rest of its line with it, beyond the piece read), a
// carriage return is kept. All three buffers hold maxLength bytes. Returns
// false, with `line` emptied, when the text has no more bytes.
bool splitSettingsLine(char* line, SettingsText& file, char* key, char* value, int maxLength);

// Applies every line of an opened file to `target`, then replaces a zero width, height or colour
// depth by its default. Returns true when the start-up question must be asked.
bool applySettingsText(const char* bytes, std::size_t size, Settings& target);

// Five settings take a few dozen bytes; a file larger than this is no settings file a person
// wrote, and is refused from its size without being read.
constexpr std::size_t settingsMaxFileBytes = 1u << 20; // 1 MiB

// Reads the file at `path` into `target`. A file that cannot be opened or read, is not a regular
// file, or is larger than settingsMaxFileBytes changes nothing and asks the question.
bool readSettingsFile(const char* path, Settings& target);
