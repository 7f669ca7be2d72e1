// The program's own icon (identifier 103), drawn in code so that no image file is needed. The
// same picture, at the sizes a desktop wants, becomes the installed icons (tools/make_icon.cpp).
#pragma once

#include <cstdint>

constexpr int AppIconId = 103;
constexpr int AppIconSize = 32;

// Fills 32 x 32 pixels, rows top first, as 0xAARRGGBB. Returns false for an unknown identifier.
bool drawAppIcon(int id, std::uint32_t* pixels);

// The icon's picture at `size` x `size` pixels (size >= 1), rows top first, as 0xAARRGGBB. The
// picture is laid out on the 32-pixel grid and sampled at each pixel's centre, so 32 gives the
// window icon exactly and larger sizes stay sharp.
void drawAppIconPicture(int size, std::uint32_t* pixels);
