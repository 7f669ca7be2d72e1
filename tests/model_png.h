// PNG pictures that tests leave among their outputs, from glReadPixels' bottom-up RGB rows
// (written by tools/png_file.h).
#pragma once

#include <string>
#include <vector>

// `rgb` holds width x height pixels as R G B, bottom row first (as glReadPixels gives them).
bool writePng(const std::string& path, int width, int height, const std::vector<unsigned char>& rgb);
