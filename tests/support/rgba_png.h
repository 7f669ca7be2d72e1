// The pixels of an icon PNG as the project's generators write it: 8-bit RGBA rows, each with
// filter 0, in one zlib stream. Header-only, for the tests of the committed icons.
#pragma once

#include <zlib.h>

#include <cstdint>
#include <string>
#include <vector>

// As 0xAARRGGBB rows, top first; empty when the file is anything else or not side x side.
inline std::vector<std::uint32_t> rgbaPngPixels(const std::vector<std::uint8_t>& png, int side) {
    const auto be32 = [&png](std::size_t at) {
        return static_cast<std::uint32_t>(png[at]) << 24 | png[at + 1] << 16 | png[at + 2] << 8 | png[at + 3];
    };
    std::vector<std::uint8_t> packed;
    std::size_t at = 8;
    bool rgba = false;
    while (at + 12 <= png.size()) {
        const std::uint32_t length = be32(at);
        const std::string type(png.begin() + at + 4, png.begin() + at + 8);
        if (length > png.size() - at - 12) return {};
        const auto body = png.begin() + at + 8;
        if (type == "IHDR")
            rgba = length == 13 && be32(at + 8) == static_cast<std::uint32_t>(side) &&
                   be32(at + 12) == static_cast<std::uint32_t>(side) && body[8] == 8 && body[9] == 6;
        if (type == "IDAT") packed.insert(packed.end(), body, body + length);
        at += 12 + length;
    }
    const std::size_t row = static_cast<std::size_t>(side) * 4 + 1;
    std::vector<std::uint8_t> raw(row * side);
    uLongf rawSize = static_cast<uLongf>(raw.size());
    if (!rgba || uncompress(raw.data(), &rawSize, packed.data(), static_cast<uLong>(packed.size())) != Z_OK ||
        rawSize != raw.size())
        return {};
    std::vector<std::uint32_t> pixels;
    for (int y = 0; y < side; ++y) {
        const std::uint8_t* p = raw.data() + y * row;
        if (p[0] != 0) return {};
        for (int x = 0; x < side; ++x, p += 4)
            pixels.push_back(static_cast<std::uint32_t>(p[4]) << 24 | p[1] << 16 | p[2] << 8 | p[3]);
    }
    return pixels;
}
