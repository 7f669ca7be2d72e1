// A decoded picture and the loader that turns a BMP file into one.
#pragma once

#include <cstdint>

struct RgbImage {
    std::int32_t width = 0;
    std::int32_t height = 0;
    unsigned char* pixels = nullptr; // width * height * 3 bytes, R G B, rows tightly packed, file's row order
                                     // (bottom row first for the usual bottom-up bitmap)
    RgbImage() = default;
    ~RgbImage();
    RgbImage(const RgbImage&) = delete;
    RgbImage& operator=(const RgbImage&) = delete;
};

// nullptr, with no message, when the file cannot be opened; otherwise the decoder's result
// (nullptr after its own message box).
RgbImage* loadRgbImage(const char* fileName);
