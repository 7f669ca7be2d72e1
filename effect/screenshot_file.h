// Screenshot files: headerless RGB, top row first, under the first free name of screen00.raw ...
// screen98.raw. No GL here, so the naming and writing can be tested on any folder.
#pragma once

#include <cstddef>

constexpr int ScreenshotNameCount = 99;        // screen00.raw ... screen98.raw; 99 is never used
constexpr std::size_t ScreenshotNameSize = 13; // "screenNN.raw" and its terminator

// What the writers below return when they made no file.
constexpr int ScreenshotFailed = -1;     // no memory, the folder refuses new files, the write failed
constexpr int ScreenshotNoFreeName = -2; // screen00.raw ... screen98.raw all exist

// The name of screenshot number (0 ... 98): "screen", two digits, ".raw".
void screenshotName(int number, char (&name)[ScreenshotNameSize]);

// Writes `count` bytes as a new file in `directory` ("" for the working directory) under the
// first screenshot name that does not exist yet. The file is written whole before it gets its
// name, and the name is given by an operation that fails when the name exists, so an existing
// file, readable or not, is never touched, and a program killed while it writes leaves no
// screenshot, never a broken one. Returns the number used, or, when no file was made,
// ScreenshotNoFreeName (all 99 names taken) or ScreenshotFailed (the folder refuses new files, or
// the write failed).
int writeScreenshotFile(const char* directory, const unsigned char* bytes, std::size_t count);

// Where the system cannot make unnamed files, a program killed while it wrote a screenshot leaves
// its private, hidden file behind (platform/files/files.h); a later start removes those of programs that
// are gone from `directory` ("" for the working directory), and nothing else.
void removeAbandonedScreenshots(const char* directory);
