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
#include <memory>

enum class DibFailure {
    None,
    CannotOpen,      // no bytes at all: the file is empty or could not be read
    UnknownFormat,   // bitmap header size neither 12 nor 40
    ConversionError, // anything in the headers or the pixel data that does not make a picture
    OutOfMemory,     // the picture or the file is past its size cap, or memory could not be had
};

// The size caps, both refused as OutOfMemory before anything is allocated. The decoded picture
// may take at most dibMaxOutputBytes (R G B for every pixel); a side may be as long as that
// allows: the mipmapped upload rescales any side, as GLU does, to what the driver takes.
constexpr std::uint64_t dibMaxOutputBytes = 256u << 20; // 256 MiB
// The input may be at most as long as the largest picture needs: no form stores a pixel in more
// than 4/3 of the 3 bytes it decodes to (32 bits, or a row padded to 4 bytes, or a run-length
// code of one pixel and the end of its row), and 1 MiB covers every header and colour table. A
// longer file can never be accepted, so the loader refuses it from its size, unread.
constexpr std::uint64_t dibMaxInputBytes = dibMaxOutputBytes / 3 * 4 + (1u << 20);

struct DibDecoded {
    std::unique_ptr<RgbImage> image; // empty on failure
    DibFailure failure;              // None exactly when image is set
};

DibDecoded decodeDib(const unsigned char* bytes, std::size_t size);
