// PNG pictures for tests: pictures that tests leave among their outputs, from glReadPixels'
// bottom-up RGB rows (written by tools/png_file.h), and a reader of 8-bit RGB pictures without
// interlacing (any row filter) for the references they compare against.
#pragma once

#include <string>
#include <vector>

// `rgb` holds width x height pixels as R G B, bottom row first (as glReadPixels gives them).
bool writePng(const std::string& path, int width, int height, const std::vector<unsigned char>& rgb);

// The picture in `rgb` as writePng takes it, bottom row first. False for a missing file and for
// any other kind of PNG (palette, grey, alpha, 16 bits, interlaced) or a damaged one.
bool readPng(const std::string& path, int& width, int& height, std::vector<unsigned char>& rgb);
