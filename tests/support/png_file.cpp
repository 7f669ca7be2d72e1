/*
 * Converts between PNG files, top row first, and RGB buffers, bottom row first. readPng loads the
 * whole file, walks its chunks for the size and the joined IDAT bytes, inflates these in one call,
 * undoes the row filters and copies the rows out in reverse. `rgb` is touched only after the
 * checks have passed, but width and height may already have changed when it returns false.
 * writePng flips the rows and leaves the encoding to writePngFile.
 */
#include "tests/support/png_file.h"

#include "tools/png_file.h"

#include <zlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Big-endian, as PNG stores its integers: 00 00 01 00 gives 256. The caller ensures that four
// bytes are there.
std::uint32_t get32(const unsigned char* p) {
    return std::uint32_t(p[0]) << 24 | std::uint32_t(p[1]) << 16 | std::uint32_t(p[2]) << 8 | p[3];
}

bool readFile(const std::string& path, std::vector<unsigned char>& out) {
    std::FILE* in = std::fopen(path.c_str(), "rb");
    if (!in) return false;
    unsigned char block[65536];
    for (std::size_t n; (n = std::fread(block, 1, sizeof block, in)) > 0;)
        out.insert(out.end(), block, block + n);
    // fread returns 0 at the end of the file and on an error alike; ferror tells them apart.
    const bool ok = !std::ferror(in);
    std::fclose(in);
    return ok;
}

// Picks the neighbour nearest to left + up - upLeft, ties going to left, then up. For 10, 20, 12
// the estimate is 18, the distances are 8, 2 and 6, and up is returned.
int paeth(int left, int up, int upLeft) {
    const int p = left + up - upLeft;
    const int pa = std::abs(p - left), pb = std::abs(p - up), pc = std::abs(p - upLeft);
    if (pa <= pb && pa <= pc) return left;
    return pb <= pc ? up : upLeft;
}

// Undoes the row filters in place; `rows` holds each row's filter byte and its bytes.
bool unfilter(std::vector<unsigned char>& rows, std::size_t rowBytes, int height) {
    constexpr std::size_t Pixel = 3;
    for (int y = 0; y < height; ++y) {
        unsigned char* row = rows.data() + static_cast<std::size_t>(y) * (rowBytes + 1);
        // Steps over the filter byte of the row above, which is already restored because rows go
        // top to bottom. The first row has none, so its upper neighbours count as 0.
        const unsigned char* above = y > 0 ? row - (rowBytes + 1) + 1 : nullptr;
        const int filter = row[0];
        unsigned char* line = row + 1;
        for (std::size_t i = 0; i < rowBytes; ++i) {
            const int left = i >= Pixel ? line[i - Pixel] : 0;
            const int up = above ? above[i] : 0;
            const int upLeft = above && i >= Pixel ? above[i - Pixel] : 0;
            int predicted = 0;
            switch (filter) {
            case 0:
                break;
            case 1:
                predicted = left;
                break;
            case 2:
                predicted = up;
                break;
            case 3:
                predicted = (left + up) / 2;
                break;
            case 4:
                predicted = paeth(left, up, upLeft);
                break;
            default:
                return false;
            }
            // Wraps modulo 256, as the filters require: 250 + 10 gives 4. Later bytes predict from
            // this restored value.
            line[i] = static_cast<unsigned char>(line[i] + predicted);
        }
    }
    return true;
}

} // namespace

bool readPng(const std::string& path, int& width, int& height, std::vector<unsigned char>& rgb) {
    static const unsigned char Signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    std::vector<unsigned char> file;
    if (!readFile(path, file) || file.size() < 8 || std::memcmp(file.data(), Signature, 8) != 0) return false;
    std::vector<unsigned char> packed;
    bool header = false;
    for (std::size_t at = 8; at + 12 <= file.size();) {
        const std::uint32_t length = get32(&file[at]);
        // The loop condition keeps this subtraction from going below zero. Past this test the body
        // and the 4 bytes after it lie inside the file.
        if (length > file.size() - at - 12) return false;
        const unsigned char* type = &file[at + 4];
        const unsigned char* body = &file[at + 8];
        if (std::memcmp(type, "IHDR", 4) == 0) {
            // 8 bits, RGB, deflate, standard filters, no interlace.
            if (length != 13 || body[8] != 8 || body[9] != 2 || body[10] || body[11] || body[12])
                return false;
            width = static_cast<int>(get32(body));
            height = static_cast<int>(get32(body + 4));
            // The limit also bounds the buffer below: 16384 rows of 49153 bytes are about 805
            // million, which fits in 32 bits.
            if (width <= 0 || height <= 0 || width > 16384 || height > 16384) return false;
            header = true;
        } else if (std::memcmp(type, "IDAT", 4) == 0) {
            packed.insert(packed.end(), body, body + length);
        } else if (std::memcmp(type, "IEND", 4) == 0) {
            break;
        }
        at += 12 + length;
    }
    if (!header) return false;
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 3;
    std::vector<unsigned char> rows((rowBytes + 1) * static_cast<std::size_t>(height));
    uLongf size = static_cast<uLongf>(rows.size());
    // `size` goes in as the room available and comes out as the bytes written: uncompress itself
    // fails on too much data, the comparison catches too little.
    if (uncompress(rows.data(), &size, packed.data(), static_cast<uLong>(packed.size())) != Z_OK ||
        size != rows.size() || !unfilter(rows, rowBytes, height))
        return false;
    rgb.assign(rows.size() - static_cast<std::size_t>(height), 0);
    for (int y = 0; y < height; ++y) {
        const unsigned char* line = rows.data() + static_cast<std::size_t>(y) * (rowBytes + 1) + 1;
        // The file's row 0, the top one, lands in the last row of `rgb`.
        std::memcpy(rgb.data() + static_cast<std::size_t>(height - 1 - y) * rowBytes, line, rowBytes);
    }
    return true;
}

bool writePng(const std::string& path, int width, int height, const std::vector<unsigned char>& rgb) {
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 3;
    if (width <= 0 || height <= 0 || rgb.size() != rowBytes * height) return false;
    // PNG stores the top row first.
    std::vector<unsigned char> topFirst;
    topFirst.reserve(rgb.size());
    for (int y = height - 1; y >= 0; --y)
        topFirst.insert(topFirst.end(), rgb.begin() + y * rowBytes, rgb.begin() + (y + 1) * rowBytes);
    return writePngFile(path, width, height, 3, topFirst.data());
}
