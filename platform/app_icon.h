// The program's own window icon (identifier 103), drawn in code so that no image file is needed.
#pragma once

#include <cstdint>

constexpr int AppIconId = 103;
constexpr int AppIconSize = 32;

// Fills 32 x 32 pixels, rows top first, as 0xAARRGGBB. Returns false for an unknown identifier.
bool drawAppIcon(int id, std::uint32_t* pixels);
