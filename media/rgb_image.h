// A decoded picture.
#pragma once

#include <cstdint>
#include <memory>

struct RgbImage {
    std::int32_t width = 0;
    std::int32_t height = 0;
    // width * height * 3 bytes, R G B, rows tightly packed, file's row order (bottom row first for
    // the usual bottom-up bitmap).
    std::unique_ptr<unsigned char[]> pixels;
};
