// A minimal PNG writer for the project's own pictures: 8 bits per channel, RGB or RGBA, one zlib
// stream, no filtering.
#pragma once

#include <string>
#include <vector>

// `pixels` holds `height` rows, top row first, of width x channels bytes each (R G B, or
// R G B A when `channels` is 4). Returns false when the sizes are wrong or the file cannot be
// written.
bool writePngFile(const std::string& path, int width, int height, int channels, const unsigned char* pixels);

// The same picture as the bytes of a PNG file; empty when the sizes are wrong.
std::vector<unsigned char> encodePng(int width, int height, int channels, const unsigned char* pixels);
