// Small BMP files made in memory for the media tests. Every header field is written as given, so
// that a test can make any of them wrong.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <vector>

using Bytes = std::vector<std::uint8_t>;

struct BmpFields {
    bool fileHeader = true;        // the 14-byte "BM" header
    std::uint32_t headerSize = 40; // 12 writes the core header; any other value the info header's fields
    std::int32_t width = 1;        // the core header keeps the low 16 bits
    std::int32_t height = 1;
    std::uint16_t bitsPerPixel = 24;
    std::uint32_t compression = 0;
    std::uint32_t colorsUsed = 0;
    std::vector<std::uint32_t> palette; // 0xRRGGBB; 3-byte entries for the core header, 4-byte otherwise
    std::vector<std::uint32_t> masks;   // written right after the bitmap header
    Bytes pixels;                       // the stored pixel data, exactly as they stand in the file
    std::int64_t pixelOffset = -1;      // file-header field; -1 = right after the colour table
    std::uint32_t padAfterTable = 0;    // zero bytes between colour table and pixel data
};

inline void putLe(Bytes& out, std::uint64_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

inline Bytes makeBmp(const BmpFields& fields) {
    Bytes header;
    putLe(header, fields.headerSize, 4);
    if (fields.headerSize == 12) {
        putLe(header, static_cast<std::uint32_t>(fields.width), 2);
        putLe(header, static_cast<std::uint32_t>(fields.height), 2);
        putLe(header, 1, 2);
        putLe(header, fields.bitsPerPixel, 2);
    } else {
        putLe(header, static_cast<std::uint32_t>(fields.width), 4);
        putLe(header, static_cast<std::uint32_t>(fields.height), 4);
        putLe(header, 1, 2);
        putLe(header, fields.bitsPerPixel, 2);
        putLe(header, fields.compression, 4);
        putLe(header, fields.pixels.size(), 4);
        putLe(header, 2835, 4);
        putLe(header, 2835, 4);
        putLe(header, fields.colorsUsed, 4);
        putLe(header, 0, 4);
        // Later header versions: fill to the declared size so only the size field tells them apart.
        while (header.size() < fields.headerSize) header.push_back(0);
    }
    for (std::uint32_t mask : fields.masks) putLe(header, mask, 4);
    for (std::uint32_t colour : fields.palette) {
        header.push_back(static_cast<std::uint8_t>(colour));
        header.push_back(static_cast<std::uint8_t>(colour >> 8));
        header.push_back(static_cast<std::uint8_t>(colour >> 16));
        if (fields.headerSize != 12) header.push_back(0);
    }
    header.insert(header.end(), fields.padAfterTable, 0);

    Bytes file;
    if (fields.fileHeader) {
        const std::uint64_t offset =
            fields.pixelOffset >= 0 ? static_cast<std::uint64_t>(fields.pixelOffset) : 14 + header.size();
        file = {'B', 'M'};
        putLe(file, 14 + header.size() + fields.pixels.size(), 4);
        putLe(file, 0, 4);
        putLe(file, offset, 4);
    }
    file.insert(file.end(), header.begin(), header.end());
    file.insert(file.end(), fields.pixels.begin(), fields.pixels.end());
    return file;
}

inline Bytes bytes(std::initializer_list<int> values) {
    Bytes out;
    for (int v : values) out.push_back(static_cast<std::uint8_t>(v));
    return out;
}

inline Bytes concat(std::initializer_list<Bytes> parts) {
    Bytes out;
    for (const Bytes& part : parts) out.insert(out.end(), part.begin(), part.end());
    return out;
}

// A grey ramp of n entries (0xRRGGBB), with entry i = (i, 2i, 3i) so each is told apart.
inline std::vector<std::uint32_t> rampPalette(int n) {
    std::vector<std::uint32_t> palette;
    for (int i = 0; i < n; ++i) {
        const std::uint32_t v = static_cast<std::uint32_t>(i);
        palette.push_back((v & 0xFF) << 16 | ((2 * v) & 0xFF) << 8 | ((3 * v) & 0xFF));
    }
    return palette;
}
