/*
 * Flips bottom-up RGB rows into a second buffer and writes that as a three-channel PNG.
 */
#include "tests/model_png.h"

#include "tools/png_file.h"

bool writePng(const std::string& path, int width, int height, const std::vector<unsigned char>& rgb) {
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 3;
    // Zero and negative sizes are refused before the product is compared, as a negative one would
    // wrap in unsigned arithmetic.
    if (width <= 0 || height <= 0 || rgb.size() != rowBytes * height) return false;
    // PNG stores the top row first.
    std::vector<unsigned char> topFirst;
    topFirst.reserve(rgb.size());
    for (int y = height - 1; y >= 0; --y)
        topFirst.insert(topFirst.end(), rgb.begin() + y * rowBytes, rgb.begin() + (y + 1) * rowBytes);
    return writePngFile(path, width, height, 3, topFirst.data());
}
