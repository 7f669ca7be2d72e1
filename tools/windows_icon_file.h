// The Windows programs' icon file (resource 103, platform/win32/corvelle.ico): the picture of
// platform/app_icon.cpp as the images the desktop chooses from. At 32 x 32, where the window's
// icons are loaded and Explorer draws its medium icons, a true-colour desktop takes the 32-bit
// image with alpha; the two images the window icon has always had (16 and 256 colours, each with
// its transparency mask) stay for desktops of fewer colours. Explorer's lists, tiles and large
// views take the 16, 48 and 256 pixel images, in 32-bit colour with alpha (the 256 as PNG, as
// Windows reads it).
#pragma once

#include <cstdint>
#include <vector>

struct IconImageSpec {
    int size; // pixels a side
    int bits; // 4 or 8: colour table and mask; 32: alpha
};

// In the order of the file's directory.
constexpr IconImageSpec WindowsIconImages[] = {{32, 4}, {32, 8}, {16, 32}, {32, 32}, {48, 32}, {256, 32}};

// The side from which a 32-bit image is stored as PNG rather than as a bitmap.
constexpr int PngIconSide = 256;

// The whole .ico file; empty if an image cannot be made.
std::vector<std::uint8_t> windowsIconFile();
