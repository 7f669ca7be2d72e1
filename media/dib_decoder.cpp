#include "media/dib_decoder.h"

#include <cstring>
#include <new>

namespace {

// Bitmap header sizes that are understood: the core header and the info header.
constexpr std::uint32_t CoreHeaderSize = 12;
constexpr std::uint32_t InfoHeaderSize = 40;
constexpr std::uint64_t FileHeaderSize = 14;
constexpr std::uint64_t PixelOffsetField = 10; // in the file header
constexpr std::uint64_t MasksSize = 12;        // three 32-bit bit-field masks after the info header

enum Compression : std::uint32_t { Uncompressed = 0, Rle8 = 1, Rle4 = 2, BitFields = 3 };

// The file's bytes; every read is checked against the end.
class Bytes {
  public:
    Bytes(const unsigned char* data, std::size_t size) : base(data), length(size) {}

    bool has(std::uint64_t offset, std::uint64_t count) const {
        return offset <= length && count <= length - offset;
    }
    bool u16(std::uint64_t offset, std::uint32_t& value) const {
        if (!has(offset, 2)) return false;
        value = base[offset] | static_cast<std::uint32_t>(base[offset + 1]) << 8;
        return true;
    }
    bool u32(std::uint64_t offset, std::uint32_t& value) const {
        if (!has(offset, 4)) return false;
        value = base[offset] | static_cast<std::uint32_t>(base[offset + 1]) << 8 |
                static_cast<std::uint32_t>(base[offset + 2]) << 16 |
                static_cast<std::uint32_t>(base[offset + 3]) << 24;
        return true;
    }
    // Only for ranges that has() accepted.
    const unsigned char* at(std::uint64_t offset) const { return base + offset; }
    std::uint64_t size() const { return length; }

  private:
    const unsigned char* base;
    std::size_t length;
};

// One colour channel of a 16- or 32-bit pixel, cut out by its mask and widened to 8 bits.
class Channel {
  public:
    // False when the mask's bits are not contiguous or lie outside a pixel of `bitsPerPixel`.
    bool set(std::uint32_t channelMask, unsigned bitsPerPixel) {
        mask = channelMask;
        shift = 0;
        bits = 0;
        if (bitsPerPixel < 32 && (mask >> bitsPerPixel) != 0) return false;
        if (mask == 0) return true;
        while (((mask >> shift) & 1u) == 0) ++shift;
        const std::uint32_t run = mask >> shift;
        if ((run & (run + 1u)) != 0) return false;
        for (std::uint32_t rest = run; rest; rest >>= 1) ++bits;
        return true;
    }

    unsigned char value(std::uint32_t pixel) const {
        if (bits == 0) return 0;
        const std::uint32_t v = (pixel & mask) >> shift;
        if (bits >= 8) return static_cast<unsigned char>(v >> (bits - 8));
        // Repeat the bits downwards, so that the largest value becomes 255 and 0 stays 0.
        std::uint32_t wide = 0;
        unsigned filled = 0;
        while (filled < 8) {
            wide = wide << bits | v;
            filled += bits;
        }
        return static_cast<unsigned char>(wide >> (filled - 8));
    }

  private:
    std::uint32_t mask = 0;
    unsigned shift = 0;
    unsigned bits = 0;
};

struct Rgb {
    unsigned char r, g, b;
};

// What the headers say, checked against each other and against the file's length.
struct Layout {
    std::int64_t width = 0;
    std::int64_t rows = 0;
    bool topDown = false;
    unsigned bitsPerPixel = 0;
    std::uint32_t compression = Uncompressed;
    Channel channels[3]; // red, green, blue of 16- and 32-bit pixels
    Rgb palette[256];    // at most 256 entries: the most that 8-bit indices can address
    std::uint32_t paletteSize = 0;
    std::uint64_t pixelOffset = 0;
    std::uint64_t stride = 0; // bytes per stored row of uncompressed data, padded to 4
};

bool validDepth(unsigned bitsPerPixel) {
    switch (bitsPerPixel) {
    case 1:
    case 4:
    case 8:
    case 16:
    case 24:
    case 32:
        return true;
    default:
        return false;
    }
}

bool compressionFits(std::uint32_t compression, unsigned bitsPerPixel, bool infoHeader) {
    switch (compression) {
    case Uncompressed:
        return validDepth(bitsPerPixel);
    case Rle8:
        return bitsPerPixel == 8;
    case Rle4:
        return bitsPerPixel == 4;
    case BitFields:
        return infoHeader && (bitsPerPixel == 16 || bitsPerPixel == 32);
    default:
        return false;
    }
}

DibFailure readLayout(const Bytes& file, Layout& layout) {
    const bool fileHeader = file.size() >= 2 && file.at(0)[0] == 'B' && file.at(0)[1] == 'M';
    const std::uint64_t header = fileHeader ? FileHeaderSize : 0;
    std::uint32_t headerSize = 0;
    if (!file.u32(header, headerSize)) return DibFailure::ConversionError;
    if (headerSize != CoreHeaderSize && headerSize != InfoHeaderSize) return DibFailure::UnknownFormat;
    if (!file.has(header, headerSize)) return DibFailure::ConversionError;

    const bool info = headerSize == InfoHeaderSize;
    std::uint32_t width = 0, height = 0, bits = 0, colorsUsed = 0;
    if (info) {
        file.u32(header + 4, width);
        file.u32(header + 8, height);
        file.u16(header + 14, bits);
        file.u32(header + 16, layout.compression);
        file.u32(header + 32, colorsUsed);
        layout.width = static_cast<std::int32_t>(width);
        const std::int64_t signedHeight = static_cast<std::int32_t>(height);
        layout.topDown = signedHeight < 0;
        layout.rows = layout.topDown ? -signedHeight : signedHeight;
    } else {
        file.u16(header + 4, width);
        file.u16(header + 6, height);
        file.u16(header + 10, bits);
        layout.width = width;
        layout.rows = height;
    }
    layout.bitsPerPixel = bits;

    if (layout.width <= 0 || layout.rows == 0) return DibFailure::ConversionError;
    // Divided rather than multiplied: a 32-bit width times a 32-bit height would overflow. The
    // height of -2^31 turned up is no 32-bit height either.
    if (layout.rows > INT32_MAX || static_cast<std::uint64_t>(layout.width) >
                                       dibMaxOutputBytes / 3 / static_cast<std::uint64_t>(layout.rows))
        return DibFailure::OutOfMemory;
    if (!compressionFits(layout.compression, bits, info)) return DibFailure::ConversionError;
    // Run-length data are bottom-up by definition.
    if (layout.topDown && (layout.compression == Rle8 || layout.compression == Rle4))
        return DibFailure::ConversionError;

    std::uint64_t tableOffset = header + headerSize;
    if (bits == 16 || bits == 32) {
        std::uint32_t masks[3] = {bits == 16 ? 0x7C00u : 0xFF0000u, bits == 16 ? 0x03E0u : 0xFF00u,
                                  bits == 16 ? 0x001Fu : 0xFFu};
        if (layout.compression == BitFields) {
            for (int i = 0; i < 3; ++i)
                if (!file.u32(tableOffset + 4 * i, masks[i])) return DibFailure::ConversionError;
            tableOffset += MasksSize;
        }
        for (int i = 0; i < 3; ++i)
            if (!layout.channels[i].set(masks[i], bits)) return DibFailure::ConversionError;
    }

    // The colours-used count says where the table ends (and, without a file header, where the
    // pixels start); writers may store more entries than the indices can reach, and those are
    // never looked up, so only the reachable ones need to be there.
    std::uint64_t tableEntries = colorsUsed;
    if (tableEntries == 0) tableEntries = bits == 1 ? 2 : bits == 4 ? 16 : bits == 8 ? 256 : 0;
    const std::uint64_t reachable = bits <= 8 ? 1u << bits : 0;
    const std::uint64_t usedEntries = tableEntries < reachable ? tableEntries : reachable;
    const std::uint64_t entrySize = info ? 4 : 3;
    if (!file.has(tableOffset, usedEntries * entrySize)) return DibFailure::ConversionError;
    if (bits <= 8) {
        layout.paletteSize = static_cast<std::uint32_t>(usedEntries);
        for (std::uint32_t i = 0; i < layout.paletteSize; ++i) {
            const unsigned char* entry = file.at(tableOffset + i * entrySize);
            layout.palette[i] = Rgb{entry[2], entry[1], entry[0]};
        }
    }

    if (fileHeader) {
        std::uint32_t offset = 0;
        file.u32(PixelOffsetField, offset);
        layout.pixelOffset = offset;
    } else {
        layout.pixelOffset = tableOffset + tableEntries * entrySize;
    }
    // Uncompressed data must all be there; run-length data are checked as they are read.
    if (layout.compression == Uncompressed || layout.compression == BitFields) {
        layout.stride = (static_cast<std::uint64_t>(layout.width) * bits + 31) / 32 * 4;
        if (!file.has(layout.pixelOffset, layout.stride * static_cast<std::uint64_t>(layout.rows)))
            return DibFailure::ConversionError;
    }
    return DibFailure::None;
}

// Output rows are bottom row first, 3 * width bytes each.
class Picture {
  public:
    Picture(const Layout& layout, unsigned char* pixels) : layout(layout), pixels(pixels) {}

    unsigned char* at(std::int64_t x, std::int64_t row) const {
        return pixels + (row * layout.width + x) * 3;
    }
    void put(unsigned char* out, unsigned char r, unsigned char g, unsigned char b) const {
        out[0] = r;
        out[1] = g;
        out[2] = b;
    }
    bool putIndex(std::int64_t x, std::int64_t row, unsigned index) const {
        if (index >= layout.paletteSize) return false;
        const Rgb& c = layout.palette[index];
        put(at(x, row), c.r, c.g, c.b);
        return true;
    }

    const Layout& layout;

  private:
    unsigned char* pixels;
};

// One stored row into one output row, `out` at its first pixel. The depth is chosen once per row,
// not per pixel: the loops below are the decoder's hot path.
bool decodeIndexedRow(const unsigned char* src, unsigned char* out, const Layout& l) {
    const unsigned bits = l.bitsPerPixel;
    const unsigned mask = (1u << bits) - 1;
    const std::uint64_t width = static_cast<std::uint64_t>(l.width);
    for (std::uint64_t x = 0; x < width; ++x, out += 3) {
        const std::uint64_t bit = x * bits;
        const unsigned index = (src[bit / 8] >> (8 - bits - bit % 8)) & mask;
        if (index >= l.paletteSize) return false;
        const Rgb& c = l.palette[index];
        out[0] = c.r;
        out[1] = c.g;
        out[2] = c.b;
    }
    return true;
}

void decodeRow24(const unsigned char* src, unsigned char* out, const Layout& l) {
    const unsigned char* end = src + static_cast<std::uint64_t>(l.width) * 3;
    for (; src != end; src += 3, out += 3) {
        out[0] = src[2];
        out[1] = src[1];
        out[2] = src[0];
    }
}

// 16 and 32 bits: each channel through its mask.
void decodeMaskedRow(const unsigned char* src, unsigned char* out, const Layout& l) {
    const unsigned bytes = l.bitsPerPixel / 8;
    const std::uint64_t width = static_cast<std::uint64_t>(l.width);
    for (std::uint64_t x = 0; x < width; ++x, src += bytes, out += 3) {
        std::uint32_t v = src[0] | static_cast<std::uint32_t>(src[1]) << 8;
        if (bytes == 4)
            v |= static_cast<std::uint32_t>(src[2]) << 16 | static_cast<std::uint32_t>(src[3]) << 24;
        out[0] = l.channels[0].value(v);
        out[1] = l.channels[1].value(v);
        out[2] = l.channels[2].value(v);
    }
}

DibFailure decodeUncompressed(const Bytes& file, const Picture& picture) {
    const Layout& l = picture.layout;
    const unsigned bits = l.bitsPerPixel;
    if (bits != 1 && bits != 4 && bits != 8 && bits != 16 && bits != 24 && bits != 32)
        return DibFailure::ConversionError;
    for (std::int64_t stored = 0; stored < l.rows; ++stored) {
        const unsigned char* src = file.at(l.pixelOffset + l.stride * static_cast<std::uint64_t>(stored));
        const std::int64_t row = l.topDown ? l.rows - 1 - stored : stored;
        unsigned char* out = picture.at(0, row);
        if (bits == 24)
            decodeRow24(src, out, l);
        else if (bits == 16 || bits == 32)
            decodeMaskedRow(src, out, l);
        else if (!decodeIndexedRow(src, out, l))
            return DibFailure::ConversionError;
    }
    return DibFailure::None;
}

// RLE8 and RLE4. Pixels that the data skip (end of line, delta, end of bitmap) stay black. A run
// or delta past the row or the picture, an index past the colour table, and data that end
// before the end-of-bitmap code are all refused.
DibFailure decodeRunLength(const Bytes& file, const Picture& picture) {
    const Layout& l = picture.layout;
    const bool fourBit = l.compression == Rle4;
    std::uint64_t p = l.pixelOffset;
    std::int64_t x = 0, row = 0;
    for (;;) {
        if (!file.has(p, 2)) return DibFailure::ConversionError;
        const unsigned count = file.at(p)[0];
        const unsigned value = file.at(p)[1];
        p += 2;
        if (count > 0) {
            if (row >= l.rows || x + count > l.width) return DibFailure::ConversionError;
            for (unsigned i = 0; i < count; ++i) {
                const unsigned index = !fourBit ? value : (i % 2 == 0 ? value >> 4 : value & 0x0F);
                if (!picture.putIndex(x + i, row, index)) return DibFailure::ConversionError;
            }
            x += count;
            continue;
        }
        switch (value) {
        case 0: // end of line
            x = 0;
            ++row;
            break;
        case 1: // end of bitmap
            return DibFailure::None;
        case 2: { // delta: right and up
            if (!file.has(p, 2)) return DibFailure::ConversionError;
            x += file.at(p)[0];
            row += file.at(p)[1];
            p += 2;
            if (x > l.width || row >= l.rows) return DibFailure::ConversionError;
            break;
        }
        default: { // absolute run of `value` pixels, padded to a 16-bit boundary
            const std::uint64_t bytes = fourBit ? (value + 1) / 2 : value;
            if (!file.has(p, bytes + bytes % 2)) return DibFailure::ConversionError;
            if (row >= l.rows || x + value > l.width) return DibFailure::ConversionError;
            const unsigned char* src = file.at(p);
            for (unsigned i = 0; i < value; ++i) {
                const unsigned index = !fourBit ? src[i] : (i % 2 == 0 ? src[i / 2] >> 4 : src[i / 2] & 0x0F);
                if (!picture.putIndex(x + i, row, index)) return DibFailure::ConversionError;
            }
            x += value;
            p += bytes + bytes % 2;
            break;
        }
        }
    }
}

} // namespace

DibDecoded decodeDib(const unsigned char* bytes, std::size_t size) {
    if (!bytes || size == 0) return {nullptr, DibFailure::CannotOpen};
    if (size > dibMaxInputBytes) return {nullptr, DibFailure::OutOfMemory};
    const Bytes file(bytes, size);
    Layout layout;
    DibFailure failure = readLayout(file, layout);
    if (failure != DibFailure::None) return {nullptr, failure};

    const std::size_t outputBytes = static_cast<std::size_t>(layout.width * layout.rows * 3);
    // Non-throwing: a picture too large for the memory at hand is refused with its message.
    std::unique_ptr<RgbImage> image(new (std::nothrow) RgbImage);
    if (!image) return {nullptr, DibFailure::OutOfMemory};
    image->pixels.reset(new (std::nothrow) unsigned char[outputBytes]);
    if (!image->pixels) return {nullptr, DibFailure::OutOfMemory};
    image->width = static_cast<std::int32_t>(layout.width);
    image->height = static_cast<std::int32_t>(layout.rows);

    const Picture picture(layout, image->pixels.get());
    if (layout.compression == Rle8 || layout.compression == Rle4) {
        std::memset(image->pixels.get(), 0, outputBytes);
        failure = decodeRunLength(file, picture);
    } else {
        failure = decodeUncompressed(file, picture);
    }
    if (failure != DibFailure::None) return {nullptr, failure};
    return {std::move(image), DibFailure::None};
}
