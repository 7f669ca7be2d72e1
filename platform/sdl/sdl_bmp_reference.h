// SDL's own BMP decoder on bytes in memory, as a yardstick for our decoder: SDL_LoadBMP_RW, then
// conversion of the surface to packed 24-bit R G B, the form our decoder produces.
#pragma once

#include <cstddef>
#include <vector>

// True when SDL decoded the bytes. With `rgb` given it receives the pixels, rows tightly packed,
// top row first (SDL's order); `width` and `height` the picture's size.
bool sdlDecodeBmp(const unsigned char* bytes, std::size_t size, int& width, int& height,
                  std::vector<unsigned char>* rgb = nullptr);
