// Device-independent bitmaps (BMP files) held in memory, decoded into RgbImage.
//
// Accepted: with or without the 14-byte "BM" file header; the 12-byte core and the 40-byte info
// bitmap headers; 1, 4 and 8 bits through the colour table, 16 bits (5-5-5 or bit-field masks),
// 24 bits, 32 bits (B G R x or bit-field masks), RLE8 and RLE4; bottom-up and (uncompressed)
// top-down rows. The result always holds the bottom row first; a top-down picture is turned and
// gets a positive height. Nothing outside [bytes, bytes + size) is ever read.
#pragma once

#include "media/rgb_image.h"

#include <cstddef>
#include <cstdint>
#include <string>

enum class DibFailure {
    None,
    CannotOpen,      // no bytes at all: the file is empty or could not be read
    UnknownFormat,   // bitmap header size neither 12 nor 40
    ConversionError, // anything in the headers or the pixel data that does not make a picture
    OutOfMemory,     // the picture is past the size cap, or its memory could not be had
};

// The size cap: pictures wider or taller than this, or whose R G B output would exceed
// dibMaxOutputBytes, are refused as OutOfMemory before anything is allocated.
constexpr std::int64_t dibMaxSide = 16384;
constexpr std::uint64_t dibMaxOutputBytes = 256u << 20; // 256 MiB

struct DibDecoded {
    RgbImage* image;    // owned by the caller; nullptr on failure
    DibFailure failure; // None exactly when image is set
};

DibDecoded decodeDib(const unsigned char* bytes, std::size_t size);

// The text of the loader's message box for a failure; `fileName` goes into the text of CannotOpen.
std::string dibFailureText(DibFailure failure, const char* fileName);
