/*
 * Builds complete BMP files in one growing byte vector: headers with gaps, a palette for the 8-bit
 * kinds, then the pixels. makeBmp fills in the sizes and the pixel offset last, since the length
 * of RLE8 data is known only once it is written. A single Noise runs through all pixels in writing
 * order, so the same arguments give the same bytes, and one extra or missing draw changes
 * everything after it.
 */
#include "bench/bmp_fixtures.h"

#include <cstddef>

namespace {

constexpr std::uint32_t FileHeaderSize = 14;
constexpr std::uint32_t InfoHeaderSize = 40;

// A small fast generator (xorshift32); never 0 once seeded with a non-zero value.
class Noise {
  public:
    // Shifts and XORs turn 0 into 0 for ever, so seed 0 is replaced and gives the same picture as
    // seed 1.
    explicit Noise(std::uint32_t seed) : state(seed ? seed : 1) {}
    std::uint32_t next() {
        // From state 1 the three steps give 8193, 8193 and 270369.
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return state;
    }

  private:
    std::uint32_t state;
};

// Low byte first, as BMP wants it; bits above the 16th are dropped.
void put16(std::vector<unsigned char>& out, std::uint32_t value) {
    out.push_back(static_cast<unsigned char>(value));
    out.push_back(static_cast<unsigned char>(value >> 8));
}

void put32(std::vector<unsigned char>& out, std::uint32_t value) {
    put16(out, value & 0xFFFF);
    put16(out, value >> 16);
}

// Overwrites four bytes that must already be there, low byte first.
void patch32(std::vector<unsigned char>& out, std::size_t at, std::uint32_t value) {
    for (int i = 0; i < 4; ++i)
        out[at + static_cast<std::size_t>(i)] = static_cast<unsigned char>(value >> (8 * i));
}

// File header and info header; the file size and pixel offset are patched in at the end.
void putHeaders(std::vector<unsigned char>& out, int width, int height, unsigned bits,
                std::uint32_t compression, std::uint32_t colours) {
    out.push_back('B');
    out.push_back('M');
    put32(out, 0); // file size
    put32(out, 0); // reserved
    put32(out, 0); // pixel offset
    put32(out, InfoHeaderSize);
    put32(out, static_cast<std::uint32_t>(width));
    // A positive height means rows stored bottom-up, so y = 0 in the pixel writers is the bottom
    // row.
    put32(out, static_cast<std::uint32_t>(height));
    put16(out, 1);
    put16(out, bits);
    put32(out, compression);
    put32(out, 0); // image size: may be 0 for uncompressed pictures, set below otherwise
    put32(out, 2835);
    put32(out, 2835);
    put32(out, colours);
    put32(out, 0);
}

void putPalette(std::vector<unsigned char>& out) {
    // A colour ramp that differs per channel, so that swapped channels would show.
    for (int i = 0; i < 256; ++i) {
        out.push_back(static_cast<unsigned char>(255 - i)); // blue
        // Wraps past 255: entry 100 gets 300 - 256 = 44 for green, beside blue 155 and red 100.
        out.push_back(static_cast<unsigned char>((i * 3) & 0xFF));
        out.push_back(static_cast<unsigned char>(i));
        out.push_back(0);
    }
}

unsigned char gradient(int x, int y, int width, int height, Noise& noise) {
    // At most 159 + 79 = 238, and the noise adds up to 15, so the sum stays within 253 and never
    // wraps.
    const int base = (x * 160) / width + (y * 80) / height;
    return static_cast<unsigned char>((base + static_cast<int>(noise.next() & 15)) & 0xFF);
}

void putRgb24Pixels(std::vector<unsigned char>& out, int width, int height, Noise& noise) {
    // Rows end on a multiple of 4 bytes: width 5 gives 15 bytes and 1 of padding. The outer % 4
    // turns a padding of 4 into 0.
    const std::size_t padding = (4 - (static_cast<std::size_t>(width) * 3) % 4) % 4;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            out.push_back(gradient(x, y, width, height, noise));
            out.push_back(static_cast<unsigned char>((x ^ y) & 0xFF));
            // Rises from 0 in the first row to 255 in the last; a height of 1 divides by 1 instead
            // of 0.
            out.push_back(static_cast<unsigned char>((y * 255) / (height > 1 ? height - 1 : 1)));
        }
        for (std::size_t i = 0; i < padding; ++i) out.push_back(0);
    }
}

void putPalette8Pixels(std::vector<unsigned char>& out, int width, int height, Noise& noise) {
    const std::size_t padding = (4 - static_cast<std::size_t>(width) % 4) % 4;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) out.push_back(gradient(x, y, width, height, noise));
        for (std::size_t i = 0; i < padding; ++i) out.push_back(0);
    }
}

// Each row: runs of 1 to 64 equal pixels and literal stretches of 3 to 40 pixels, then the end of
// the line; the end of the bitmap after the last row.
void putRle8Pixels(std::vector<unsigned char>& out, int width, int height, Noise& noise) {
    for (int y = 0; y < height; ++y) {
        int x = 0;
        while (x < width) {
            const int left = width - x;
            // After a 0 byte, the counts 0, 1 and 2 are RLE8 escape codes, so a literal needs at
            // least 3 pixels. About one step in four becomes one.
            const bool literal = (noise.next() & 3) == 0 && left >= 3;
            if (literal) {
                int count = 3 + static_cast<int>(noise.next() % 38);
                if (count > left) count = left;
                out.push_back(0);
                out.push_back(static_cast<unsigned char>(count));
                for (int i = 0; i < count; ++i) out.push_back(gradient(x + i, y, width, height, noise));
                if (count & 1) out.push_back(0); // literal stretches are padded to 16 bits
                x += count;
            } else {
                int count = 1 + static_cast<int>(noise.next() % 64);
                if (count > left) count = left;
                out.push_back(static_cast<unsigned char>(count));
                // One colour, taken at the run's first pixel, stands for the whole run, so the
                // picture differs from the Palette8 one of the same seed.
                out.push_back(gradient(x, y, width, height, noise));
                x += count;
            }
        }
        out.push_back(0);
        out.push_back(y + 1 == height ? 1 : 0); // end of bitmap, or end of line
    }
}

} // namespace

const char* bmpKindName(BmpKind kind) {
    switch (kind) {
    case BmpKind::Rgb24:
        return "rgb24";
    case BmpKind::Palette8:
        return "palette8";
    case BmpKind::Rle8:
        return "rle8";
    }
    return "?";
}

std::vector<unsigned char> makeBmp(BmpKind kind, int width, int height, std::uint32_t seed) {
    // The gradient divides by both sizes, so neither may be 0.
    if (width < 1) width = 1;
    if (height < 1) height = 1;
    Noise noise(seed);
    std::vector<unsigned char> out;
    // Enough for all three kinds: even RLE8 runs of one pixel take 2 bytes per pixel, below the 3
    // reserved.
    out.reserve(FileHeaderSize + InfoHeaderSize + 1024 +
                static_cast<std::size_t>(width + 4) * static_cast<std::size_t>(height) * 3);
    const bool palette = kind != BmpKind::Rgb24;
    putHeaders(out, width, height, palette ? 8 : 24, kind == BmpKind::Rle8 ? 1 : 0, palette ? 256 : 0);
    if (palette) putPalette(out);
    // 54 without a palette, 54 + 1024 = 1078 with one.
    const std::size_t pixelOffset = out.size();
    if (kind == BmpKind::Rgb24) putRgb24Pixels(out, width, height, noise);
    if (kind == BmpKind::Palette8) putPalette8Pixels(out, width, height, noise);
    if (kind == BmpKind::Rle8) putRle8Pixels(out, width, height, noise);
    patch32(out, 2, static_cast<std::uint32_t>(out.size()));
    patch32(out, 10, static_cast<std::uint32_t>(pixelOffset));
    // The image size field, at offset 34. A 5 x 2 Rgb24 picture has two rows of 16 bytes, so 32
    // here and 86 as the file size.
    patch32(out, FileHeaderSize + 20, static_cast<std::uint32_t>(out.size() - pixelOffset));
    return out;
}
