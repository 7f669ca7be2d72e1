// Writing BMP files for the model's textures: 24-bit, 8-bit with a colour table, and 8-bit
// run-length encoded. Pictures are given top row first; BMP stores the bottom row first.
#pragma once

#include <cstdint>
#include <cstdio>
#include <vector>

namespace bmp {

struct Rgb {
    std::uint8_t r, g, b;
};

class Bytes {
  public:
    void u8(unsigned v) { data.push_back(std::uint8_t(v)); }
    void u16(unsigned v) {
        u8(v & 0xFF);
        u8(v >> 8);
    }
    void u32(std::uint32_t v) {
        u16(v & 0xFFFF);
        u16(v >> 16);
    }
    void patch32(std::size_t at, std::uint32_t v) {
        for (int i = 0; i < 4; ++i) data[at + i] = std::uint8_t(v >> (8 * i));
    }
    std::vector<std::uint8_t> data;
};

enum Compression : std::uint32_t { Rgb24 = 0, Rle8 = 1 };

// File header and 40-byte info header; the sizes are patched once the pixels are known.
inline void headers(Bytes& out, int width, int height, int bits, Compression compression, unsigned colours) {
    out.u8('B');
    out.u8('M');
    out.u32(0); // file size, patched
    out.u32(0);
    out.u32(14 + 40 + 4 * colours); // pixel data offset
    out.u32(40);
    out.u32(std::uint32_t(width));
    out.u32(std::uint32_t(height));
    out.u16(1);
    out.u16(unsigned(bits));
    out.u32(compression);
    out.u32(0);    // image size, patched
    out.u32(2835); // 72 dpi
    out.u32(2835);
    out.u32(colours == 256 ? 0 : colours); // 0 means the full table for 8 bits
    out.u32(0);
}

inline std::vector<std::uint8_t> write24(int width, int height, const std::vector<Rgb>& pixels) {
    Bytes out;
    headers(out, width, height, 24, Rgb24, 0);
    const std::size_t start = out.data.size();
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) {
            const Rgb& p = pixels[std::size_t(y) * width + x];
            out.u8(p.b);
            out.u8(p.g);
            out.u8(p.r);
        }
        while ((out.data.size() - start) % 4) out.u8(0);
    }
    out.patch32(2, std::uint32_t(out.data.size()));
    out.patch32(34, std::uint32_t(out.data.size() - start));
    return out.data;
}

inline void palette(Bytes& out, const std::vector<Rgb>& colours) {
    for (const Rgb& c : colours) {
        out.u8(c.b);
        out.u8(c.g);
        out.u8(c.r);
        out.u8(0);
    }
}

inline std::vector<std::uint8_t> write8(int width, int height, const std::vector<Rgb>& colours,
                                        const std::vector<std::uint8_t>& indices) {
    Bytes out;
    headers(out, width, height, 8, Rgb24, unsigned(colours.size()));
    palette(out, colours);
    const std::size_t start = out.data.size();
    for (int y = height - 1; y >= 0; --y) {
        for (int x = 0; x < width; ++x) out.u8(indices[std::size_t(y) * width + x]);
        while ((out.data.size() - start) % 4) out.u8(0);
    }
    out.patch32(2, std::uint32_t(out.data.size()));
    out.patch32(34, std::uint32_t(out.data.size() - start));
    return out.data;
}

// Runs of two or more equal indices are encoded runs; stretches of three or more unequal ones
// go in absolute mode (padded to an even length); a single index is a run of one. Each row
// ends with 0 0, the picture with 0 1.
inline std::vector<std::uint8_t> writeRle8(int width, int height, const std::vector<Rgb>& colours,
                                           const std::vector<std::uint8_t>& indices) {
    Bytes out;
    headers(out, width, height, 8, Rle8, unsigned(colours.size()));
    palette(out, colours);
    const std::size_t start = out.data.size();
    for (int y = height - 1; y >= 0; --y) {
        const std::uint8_t* row = &indices[std::size_t(y) * width];
        int x = 0;
        while (x < width) {
            int run = 1;
            while (x + run < width && run < 255 && row[x + run] == row[x]) ++run;
            if (run >= 2) {
                out.u8(unsigned(run));
                out.u8(row[x]);
                x += run;
                continue;
            }
            int literal = 1;
            while (x + literal < width && literal < 255 &&
                   !(x + literal + 1 < width && row[x + literal] == row[x + literal + 1]))
                ++literal;
            if (literal < 3) {
                out.u8(1);
                out.u8(row[x]);
                x += 1;
                continue;
            }
            out.u8(0);
            out.u8(unsigned(literal));
            for (int i = 0; i < literal; ++i) out.u8(row[x + i]);
            if (literal % 2) out.u8(0);
            x += literal;
        }
        out.u8(0);
        out.u8(0);
    }
    out.u8(0);
    out.u8(1);
    out.patch32(2, std::uint32_t(out.data.size()));
    out.patch32(34, std::uint32_t(out.data.size() - start));
    return out.data;
}

inline bool save(const char* path, const std::vector<std::uint8_t>& bytes) {
    std::FILE* file = std::fopen(path, "wb");
    if (!file) return false;
    const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    return std::fclose(file) == 0 && written;
}

} // namespace bmp
