/*
 * Runs decodeDib over small BMP files built in memory and compares its failure code, picture size
 * and RGB bytes with values worked out by hand. Small helpers each change one aspect of a
 * BmpFields value, makeBmp turns that into file bytes, and decode copies the decoder's result into
 * a plain struct that tests can compare. Two tables hold the cases: goodCases lists files with the
 * picture they must give, badCases lists files with the failure they must give. The good table is
 * used a second time, with each file cut at every length. Separate tests cover the limits on input
 * and output size, where the exact numbers matter.
 */
#include "media/dib_decoder.h"
#include "tests/media_bmp_builder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Plain copy of a decoder result that stays usable after the DibDecoded is gone. On a refusal the
// size stays 0 and rgb stays empty.
struct Decoded {
    DibFailure failure = DibFailure::None;
    int width = 0;
    int height = 0;
    Bytes rgb;
};

// Passes a file to decodeDib and copies what comes back. Because each table test goes through
// here, the check that image and failure code agree runs for good and bad files alike.
Decoded decode(const Bytes& file) {
    const DibDecoded result = decodeDib(file.data(), file.size());
    Decoded out;
    out.failure = result.failure;
    // An image must be present exactly when there is no failure. The check doesn't stop the
    // function, so the copy below still tests the pointer itself.
    EXPECT_EQ(result.image != nullptr, result.failure == DibFailure::None);
    if (result.image) {
        out.width = result.image->width;
        out.height = result.image->height;
        const unsigned char* pixels = result.image->pixels.get();
        // Decoded rows are read as tightly packed, 3 bytes per pixel with no padding, unlike the
        // stored rows. The cast comes first so that the whole product is computed in size_t.
        out.rgb.assign(pixels, pixels + static_cast<size_t>(out.width) * out.height * 3);
    }
    return out;
}

// ---- files that decode ---------------------------------------------------------------------

struct GoodCase {
    // Shown by SCOPED_TRACE when a check fails, which is how a failing row of the table is found.
    const char* name;
    Bytes file;
    int width;
    // Expected height as a positive number, even where the file stores a negative one: the
    // top-down case stores -2 and expects 2.
    int height;
    Bytes rgb; // bottom row first, R G B
};

// Describes a 24-bit file. The pixels go into the file untouched, so the caller supplies them blue
// first and with each row padded to a multiple of 4 bytes. A headerSize of 12 selects the core
// header.
BmpFields spec24(int width, int height, Bytes pixels, bool fileHeader = true, std::uint32_t headerSize = 40) {
    BmpFields s;
    s.fileHeader = fileHeader;
    s.headerSize = headerSize;
    s.width = width;
    s.height = height;
    s.pixels = std::move(pixels);
    return s;
}

// Describes a file with a colour table. The table length and colorsUsed are set independently, so
// a header can claim more entries than are present. A count of 0 stands for the full table of that
// depth, and the core header has no count field at all.
BmpFields paletted(int bits, int width, int height, Bytes pixels, std::vector<std::uint32_t> palette,
                   std::uint32_t colorsUsed = 0, std::uint32_t headerSize = 40) {
    BmpFields s;
    s.headerSize = headerSize;
    s.bitsPerPixel = static_cast<std::uint16_t>(bits);
    s.width = width;
    s.height = height;
    s.colorsUsed = colorsUsed;
    s.palette = std::move(palette);
    s.pixels = std::move(pixels);
    return s;
}

// Takes the description by value and returns the changed copy, as the other with... helpers do, so
// calls can be nested and a shared base such as good stays unchanged.
BmpFields withCompression(BmpFields s, std::uint32_t compression) {
    s.compression = compression;
    return s;
}

// Compression 3 means bit fields: the masks for red, green and blue, in that order, stand between
// the bitmap header and the pixels. The number of masks isn't checked here, which lets a case pass
// two and end the file after 8 of the 12 mask bytes.
BmpFields withMasks(BmpFields s, std::vector<std::uint32_t> masks) {
    s.compression = 3;
    s.masks = std::move(masks);
    return s;
}

// Starts from the 24-bit description and replaces the depth. It serves the 16- and 32-bit pictures
// and also depths that must be refused, such as 0, 7 and 64.
BmpFields deep(int bits, int width, int height, Bytes pixels, bool fileHeader = true) {
    BmpFields s = spec24(width, height, std::move(pixels), fileHeader);
    s.bitsPerPixel = static_cast<std::uint16_t>(bits);
    return s;
}

// Without the file header there is no stored pixel offset, so the decoder has to work out where
// the pixels start from the header size, the masks and the colour table.
BmpFields withoutFileHeader(BmpFields s) {
    s.fileHeader = false;
    return s;
}

// The gap is counted in the offset that makeBmp writes: with a 40-byte header, no table and a gap
// of 6, the pixels start at 14 + 40 + 6 = 60.
BmpFields withGap(BmpFields s, std::uint32_t gap) {
    s.padAfterTable = gap;
    return s;
}

// Rows of the 3 x 2 picture used by several layouts: bottom row (1,2,3) (4,5,6) (7,8,9), top row
// (10,11,12) (13,14,15) (16,17,18); stored blue first with 3 bytes of padding per row.
const Bytes Stored3x2 =
    bytes({3, 2, 1, 6, 5, 4, 9, 8, 7, 0, 0, 0, 12, 11, 10, 15, 14, 13, 18, 17, 16, 0, 0, 0});
// The same picture as the decoder must return it: red first, no row padding, bottom row still
// first.
const Bytes Rgb3x2 = bytes({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18});

// Palette entry i of rampPalette as R G B.
Bytes ramp(std::initializer_list<int> indices) {
    // Has to agree with rampPalette, including where values pass 255: the casts below keep the low
    // 8 bits, as its masks do. Index 200 gives (200, 400 - 256, 600 - 512) = (200, 144, 88).
    Bytes out;
    for (int i : indices) {
        out.push_back(static_cast<std::uint8_t>(i));
        out.push_back(static_cast<std::uint8_t>(2 * i));
        out.push_back(static_cast<std::uint8_t>(3 * i));
    }
    return out;
}

// A row of `width` black pixels, white at `lit`, as R G B.
Bytes whiteAt(int width, std::initializer_list<int> lit) {
    // All bytes start at 0, which is black, so just the lit pixels need writing. Each x in the
    // list must be below width.
    Bytes row(static_cast<size_t>(width) * 3, 0);
    for (int x : lit)
        for (int c = 0; c < 3; ++c) row[static_cast<size_t>(x) * 3 + c] = 255;
    return row;
}

// Builds the table of files that must decode. Each file has to end with the last byte it needs,
// row padding or end-of-bitmap marker included, because the truncation test expects a refusal
// after even one byte is removed.
std::vector<GoodCase> goodCases() {
    // Channels narrower than 8 bits are scaled so that their maximum becomes 255: the 16-bit value
    // 0x4210 holds 16 of 31 in each channel, and 16 * 255 / 31 rounds to 132. A colour count above
    // what the depth can index still moves the pixels when there is no file header: 300 entries
    // put them at 40 + 300 * 4 = 1240, not at 40 + 256 * 4 = 1064.
    return {
        {"24 bit, file header", makeBmp(spec24(3, 2, Stored3x2)), 3, 2, Rgb3x2},
        {"24 bit, no file header", makeBmp(spec24(3, 2, Stored3x2, false)), 3, 2, Rgb3x2},
        {"24 bit, core header", makeBmp(spec24(3, 2, Stored3x2, true, 12)), 3, 2, Rgb3x2},
        {"24 bit, core header, no file header", makeBmp(spec24(3, 2, Stored3x2, false, 12)), 3, 2, Rgb3x2},
        {"24 bit, width 4 needs no padding",
         makeBmp(spec24(4, 1, bytes({3, 2, 1, 6, 5, 4, 9, 8, 7, 12, 11, 10}))), 4, 1,
         bytes({1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12})},
        {"24 bit, top-down rows are turned",
         makeBmp(spec24(3, -2,
                        concat({Bytes(Stored3x2.begin() + 12, Stored3x2.end()),
                                Bytes(Stored3x2.begin(), Stored3x2.begin() + 12)}))),
         3, 2, Rgb3x2},
        {"pixel data at the file header's offset, past a gap", makeBmp(withGap(spec24(3, 2, Stored3x2), 6)),
         3, 2, Rgb3x2},
        {"8 bit, full table of 256", makeBmp(paletted(8, 3, 1, bytes({0, 255, 7, 0}), rampPalette(256))), 3,
         1, ramp({0, 255, 7})},
        {"8 bit, 3 colours used, width 5 padded to 8",
         makeBmp(paletted(8, 5, 1, bytes({2, 1, 0, 1, 2, 0, 0, 0}), rampPalette(3), 3)), 5, 1,
         ramp({2, 1, 0, 1, 2})},
        {"8 bit, core header with 3-byte entries",
         makeBmp(paletted(8, 2, 1, bytes({9, 200, 0, 0}), rampPalette(256), 0, 12)), 2, 1, ramp({9, 200})},
        {"4 bit, odd width, two rows",
         makeBmp(paletted(4, 3, 2, bytes({0x1F, 0x20, 0, 0, 0xED, 0xC0, 0, 0}), rampPalette(16))), 3, 2,
         ramp({1, 15, 2, 14, 13, 12})},
        {"1 bit, 10 wide: bits across bytes, high bit first",
         makeBmp(paletted(1, 10, 1, bytes({0xA5, 0x80, 0, 0}), {0x000000, 0xFFFFFF})), 10, 1,
         concat({bytes({255, 255, 255, 0, 0, 0, 255, 255, 255, 0, 0, 0}),
                 bytes({0, 0, 0, 255, 255, 255, 0, 0, 0, 255, 255, 255}), bytes({255, 255, 255, 0, 0, 0})})},
        // 33 bits need 5 bytes, padded to 8: a row length that only rounding the bits up to whole
        // 32-bit words gives. Pixel 32 of the bottom row lies in its fifth byte.
        {"1 bit, 33 wide: rows of two 32-bit words",
         makeBmp(paletted(1, 33, 2, bytes({0x80, 0, 0, 0, 0x80, 0, 0, 0, 0x40, 0, 0, 0x01, 0, 0, 0, 0}),
                          {0x000000, 0xFFFFFF})),
         33, 2, concat({whiteAt(33, {0, 32}), whiteAt(33, {1, 31})})},
        {"1 bit, core header",
         makeBmp(paletted(1, 2, 1, bytes({0x40, 0, 0, 0}), {0x102030, 0x405060}, 0, 12)), 2, 1,
         bytes({0x10, 0x20, 0x30, 0x40, 0x50, 0x60})},
        {"16 bit, 5-5-5", makeBmp(deep(16, 4, 1, bytes({0x00, 0x7C, 0xE0, 0x03, 0x1F, 0x00, 0x10, 0x42}))), 4,
         1, bytes({255, 0, 0, 0, 255, 0, 0, 0, 255, 132, 132, 132})},
        {"16 bit, 5-6-5 bit fields, no file header",
         makeBmp(withMasks(deep(16, 2, 1, bytes({0x00, 0xF8, 0xE0, 0x07}), false), {0xF800, 0x07E0, 0x001F})),
         2, 1, bytes({255, 0, 0, 0, 255, 0})},
        {"32 bit, B G R x", makeBmp(deep(32, 2, 1, bytes({3, 2, 1, 99, 6, 5, 4, 99}))), 2, 1,
         bytes({1, 2, 3, 4, 5, 6})},
        {"32 bit, bit fields with red in the low byte",
         makeBmp(withMasks(deep(32, 1, 1, bytes({1, 2, 3, 4})), {0x000000FF, 0x0000FF00, 0x00FF0000})), 1, 1,
         bytes({1, 2, 3})},
        {"32 bit, bit fields with a 10-bit channel and an empty one",
         makeBmp(withMasks(deep(32, 1, 1, bytes({0xFF, 0x03, 0, 0})), {0x000003FF, 0, 0})), 1, 1,
         bytes({255, 0, 0})},
        // 4 x 3 picture: row 0 an absolute run of 3 (padded) and a run of 1, end of line; row 1
        // one pixel, delta (1, 1) into row 2, one pixel, end of bitmap. Skipped pixels stay black.
        {"RLE8 with runs, absolute run, end of line, delta",
         makeBmp(withCompression(paletted(8, 4, 3,
                                          bytes({0, 3, 1, 2, 3, 0, 1, 5, 0, 0, 1, 4, 0, 2, 1, 1, 1, 6, 0, 1}),
                                          rampPalette(8), 8),
                                 1)),
         4, 3, ramp({1, 2, 3, 5, 4, 0, 0, 0, 0, 0, 6, 0})},
        // 8 x 1: a run of 3 alternating 1 and 2, then an absolute run of 5 (three bytes, padded).
        {"RLE4 with an alternating run and an absolute run",
         makeBmp(withCompression(
             paletted(4, 8, 1, bytes({3, 0x12, 0, 5, 0x34, 0x56, 0x70, 0, 0, 1}), rampPalette(16)), 2)),
         8, 1, ramp({1, 2, 1, 3, 4, 5, 6, 7})},
        {"RLE8 that ends at once leaves the picture black",
         makeBmp(withCompression(paletted(8, 2, 2, bytes({0, 1}), rampPalette(4), 4), 1)), 2, 2,
         Bytes(12, 0)},
        {"RLE8 end of line after the last row, then end of bitmap",
         makeBmp(withCompression(paletted(8, 1, 1, bytes({1, 3, 0, 0, 0, 1}), rampPalette(4), 4), 1)), 1, 1,
         ramp({3})},
        // More colours used than the indices reach, as some writers store: the count ends the table.
        {"8 bit, 300 colours used", makeBmp(paletted(8, 2, 1, bytes({255, 7, 0, 0}), rampPalette(300), 300)),
         2, 1, ramp({255, 7})},
        {"8 bit, 300 colours used, no file header: the pixels follow all 300",
         makeBmp(withoutFileHeader(paletted(8, 2, 1, bytes({255, 7, 0, 0}), rampPalette(300), 300))), 2, 1,
         ramp({255, 7})},
        {"4 bit, 17 colours used, no file header",
         makeBmp(withoutFileHeader(paletted(4, 2, 1, bytes({0xF1, 0, 0, 0}), rampPalette(17), 17))), 2, 1,
         ramp({15, 1})},
        {"1 bit, 3 colours used", makeBmp(paletted(1, 2, 1, bytes({0x40, 0, 0, 0}), rampPalette(3), 3)), 2, 1,
         ramp({0, 1})},
        {"24 bit, colours used far past the end, file header",
         makeBmp(paletted(24, 3, 2, Stored3x2, {}, 0x40000000)), 3, 2, Rgb3x2},
    };
}

// Compares the full result for each good file: failure code, size and every pixel byte.
TEST(DibDecoder, DecodesEveryLayoutDepthAndCompression) {
    for (const GoodCase& c : goodCases()) {
        SCOPED_TRACE(c.name);
        const Decoded d = decode(c.file);
        // This one ends the test at the first file that is refused, since its size and pixels
        // would say nothing more. The checks after it let the loop go on to the next case.
        ASSERT_EQ(d.failure, DibFailure::None);
        EXPECT_EQ(d.width, c.width);
        EXPECT_EQ(d.height, c.height);
        EXPECT_EQ(d.rgb, c.rgb);
    }
}

// Pins down the computed pixel position for a table whose colour count is stored as 0, which
// stands for all 256 entries at 8 bits.
TEST(DibDecoder, WithoutFileHeaderPixelsFollowTheFullColourTable) {
    // 40-byte header, 256 entries: the pixel data start at byte 40 + 256 * 4.
    Bytes file = makeBmp(paletted(8, 1, 1, bytes({200, 0, 0, 0}), rampPalette(256)));
    // Removes the 14-byte file header by hand, so that the offsets below count from the bitmap
    // header.
    file.erase(file.begin(), file.begin() + 14);
    // Confirms the layout before the decoder is judged on it, and makes the index in the next
    // check valid.
    ASSERT_EQ(file.size(), 1064u + 4u);
    // The bytes on both sides of this one are 0, so a start that is one byte off can't produce
    // entry 200.
    ASSERT_EQ(file[1064], 200);
    const Decoded d = decode(file);
    ASSERT_EQ(d.failure, DibFailure::None);
    EXPECT_EQ(d.rgb, ramp({200}));
}

// Checks both sides of the limit on decoded bytes, and that neither side length has a limit of its
// own at the sizes tried here.
TEST(DibDecoder, SizeCapBoundaries) {
    // Only the decoded size counts, not the length of a side: a long thin picture is accepted.
    const Decoded wide = decode(makeBmp(spec24(16385, 1, Bytes(16388 * 3, 0x40))));
    // One row is 16385 * 3 = 49155 bytes, padded to 49156, and the 49164 bytes supplied cover it.
    EXPECT_EQ(wide.failure, DibFailure::None);
    EXPECT_EQ(wide.width, 16385);
    // A 1-bit row of one pixel still fills a 32-bit word, so 100000 rows need 400000 bytes.
    const Decoded tall = decode(makeBmp(paletted(1, 1, 100000, Bytes(400000, 0), rampPalette(2))));
    EXPECT_EQ(tall.failure, DibFailure::None);
    EXPECT_EQ(tall.height, 100000);
    // 16384 x 5461 x 3 bytes is just under 256 MiB, one more row is over (run-length files that end at
    // once: tiny, and all black).
    const Bytes endAtOnce = bytes({0, 1});
    // 16384 * 5461 * 3 = 268419072 bytes, against 268435456 in 256 MiB. Another row adds 49152 and
    // goes over.
    const Bytes largest = makeBmp(withCompression(paletted(8, 16384, 5461, endAtOnce, rampPalette(1), 1), 1));
    // Calls the decoder directly, because decode would make a second copy of nearly 256 MiB.
    const DibDecoded full = decodeDib(largest.data(), largest.size());
    EXPECT_EQ(full.failure, DibFailure::None);
    // A refused picture leaves nothing to copy, so decode can be used here.
    EXPECT_EQ(
        decode(makeBmp(withCompression(paletted(8, 16384, 5462, endAtOnce, rampPalette(1), 1), 1))).failure,
        DibFailure::OutOfMemory);
}

// Also ties the two limits together. In an uncompressed row up to 32 bits deep, a pixel takes at
// most 4 stored bytes for 3 decoded ones, even with padding, hence the factor 4 / 3. The rest of
// the sum is the file header, info header, three masks and 256 table entries.
TEST(DibDecoder, InputPastItsCapIsRefusedUnread) {
    // No accepted picture needs more bytes than that; the decoder says so from the length alone,
    // before it looks at a byte (the sanitizer builds would see a read of the short buffer).
    const Bytes small = makeBmp(spec24(3, 2, Stored3x2));
    // The buffer really holds 14 + 40 + 24 = 78 bytes, while the length passed is one above the
    // cap. The cast precedes the addition so that the sum is formed in size_t.
    EXPECT_EQ(decodeDib(small.data(), static_cast<std::size_t>(dibMaxInputBytes) + 1).failure,
              DibFailure::OutOfMemory);
    // The largest picture's stored pixels fit under the cap in every form.
    EXPECT_GE(dibMaxInputBytes, dibMaxOutputBytes / 3 * 4 + 14 + 40 + 12 + 256 * 4);
}

// ---- files that are refused ----------------------------------------------------------------

struct BadCase {
    const char* name;
    Bytes file;
    // Compared exactly, so a file refused for a different reason than the one listed fails the
    // test too.
    DibFailure failure = DibFailure::None;
};

// Removes drop bytes from the end. drop must not exceed the file's size, or the unsigned
// subtraction wraps to a huge length. From the 78-byte good file, dropping 40 + 24 leaves the
// 14-byte file header alone, and dropping 10 + 24 leaves 30 of the 40 info-header bytes.
Bytes truncated(Bytes file, size_t drop) {
    file.resize(file.size() - drop);
    return file;
}

// Changes the declared size and leaves the pixels alone, so header and data can contradict each
// other.
BmpFields withSize(BmpFields s, int width, int height) {
    s.width = width;
    s.height = height;
    return s;
}

// The 64-bit parameter lets 0xFFFFFFFF through as a positive offset, while -1 keeps its meaning of
// "right after the table". The value has no effect on a file without a file header.
BmpFields withOffset(BmpFields s, std::int64_t offset) {
    s.pixelOffset = offset;
    return s;
}

// The table length and the stored colour count are both set to colours, so by default indices 0 to
// 7 are valid and 8 is the first one past the table.
BmpFields rle8(int width, int height, Bytes data, int colours = 8) {
    return withCompression(paletted(8, width, height, std::move(data), rampPalette(colours), colours), 1);
}

// All 16 entries are present, so no 4-bit index can be out of range and a refusal has to come from
// the runs themselves.
BmpFields rle4(int width, int height, Bytes data) {
    return withCompression(paletted(4, width, height, std::move(data), rampPalette(16)), 2);
}

// Builds the table of files that must be refused. The expected codes also fix an order of checks:
// 89478486 x 1 pixels decode to 268435458 bytes, 2 over the limit, and must give OutOfMemory
// although the file has just 24 pixel bytes. A size within the limit but without its pixels gives
// ConversionError.
std::vector<BadCase> badCases() {
    using F = DibFailure;
    // Valid base for many rows below, each of which changes it in one respect.
    const BmpFields good = spec24(3, 2, Stored3x2);
    // makeBmp fills the header with zeros up to the declared 108 bytes, so the file is complete
    // and the size field alone leads to the refusal. The same holds for 124 and 64.
    BmpFields header108 = good;
    header108.headerSize = 108;
    BmpFields header124 = good;
    header124.headerSize = 124;
    BmpFields header64 = good;
    header64.headerSize = 64;
    // A declared size of 0 still gets all 40 bytes of info-header fields, so this file isn't a
    // short one either.
    BmpFields header0 = good;
    header0.headerSize = 0;
    // Several values are chosen to overflow. A count of 0x40000000 entries of 4 bytes is 2^32,
    // which wraps to 0 in 32 bits and would make the pixels seem to follow the header directly.
    // INT32_MIN has no positive 32-bit counterpart, and INT32_MAX * INT32_MAX * 3 exceeds a signed
    // 64-bit integer. In the run-length rows the position counts: runs of 3 and 2 each fit a row
    // of 4, but together they pass its end.
    return {
        {"empty file", Bytes(), F::CannotOpen},
        {"only the file header's signature", bytes({'B', 'M'}), F::ConversionError},
        {"file header without a bitmap header", truncated(makeBmp(good), 40 + 24), F::ConversionError},
        {"header size 108", makeBmp(header108), F::UnknownFormat},
        {"header size 124", makeBmp(header124), F::UnknownFormat},
        {"header size 64", makeBmp(header64), F::UnknownFormat},
        {"header size 0", makeBmp(header0), F::UnknownFormat},
        {"info header cut short", truncated(makeBmp(good), 10 + 24), F::ConversionError},
        {"width 0", makeBmp(withSize(good, 0, 2)), F::ConversionError},
        {"height 0", makeBmp(withSize(good, 3, 0)), F::ConversionError},
        {"core header, width 0", makeBmp(withSize(spec24(3, 2, Stored3x2, true, 12), 0, 2)),
         F::ConversionError},
        {"negative width", makeBmp(withSize(good, -3, 2)), F::ConversionError},
        {"one row past 256 MiB", makeBmp(withSize(good, 89478486, 1)), F::OutOfMemory},
        {"one column past 256 MiB", makeBmp(withSize(good, 1, 89478486)), F::OutOfMemory},
        {"16385 wide without the pixels", makeBmp(withSize(good, 16385, 1)), F::ConversionError},
        {"most negative height", makeBmp(withSize(good, 1, INT32_MIN)), F::OutOfMemory},
        {"largest width and height", makeBmp(withSize(good, INT32_MAX, INT32_MAX)), F::OutOfMemory},
        {"output past 256 MiB", makeBmp(withSize(good, 16384, 16384)), F::OutOfMemory},
        {"0 bits per pixel", makeBmp(deep(0, 3, 2, Stored3x2)), F::ConversionError},
        {"2 bits per pixel", makeBmp(deep(2, 3, 2, Stored3x2)), F::ConversionError},
        {"7 bits per pixel", makeBmp(deep(7, 3, 2, Stored3x2)), F::ConversionError},
        {"64 bits per pixel", makeBmp(deep(64, 3, 2, Stored3x2)), F::ConversionError},
        {"core header, 2 bits per pixel",
         makeBmp(paletted(2, 2, 1, bytes({0, 0, 0, 0}), rampPalette(4), 0, 12)), F::ConversionError},
        {"JPEG compression", makeBmp(withCompression(good, 4)), F::ConversionError},
        {"PNG compression", makeBmp(withCompression(good, 5)), F::ConversionError},
        {"unknown compression 99", makeBmp(withCompression(good, 99)), F::ConversionError},
        {"RLE8 at 4 bits", makeBmp(withCompression(paletted(4, 1, 1, bytes({0, 1}), rampPalette(16)), 1)),
         F::ConversionError},
        {"RLE4 at 8 bits", makeBmp(withCompression(paletted(8, 1, 1, bytes({0, 1}), rampPalette(4), 4), 2)),
         F::ConversionError},
        {"RLE8 at 24 bits", makeBmp(withCompression(good, 1)), F::ConversionError},
        {"bit fields at 24 bits", makeBmp(withMasks(good, {0xFF0000, 0xFF00, 0xFF})), F::ConversionError},
        {"bit fields at 8 bits",
         makeBmp(withMasks(paletted(8, 1, 1, bytes({0, 0, 0, 0}), rampPalette(2), 2), {0xE0, 0x1C, 0x03})),
         F::ConversionError},
        {"bit-field mask with a hole",
         makeBmp(withMasks(deep(16, 1, 1, bytes({0, 0, 0, 0})), {0xF00F, 0x0F0, 0})), F::ConversionError},
        {"16-bit mask past 16 bits",
         makeBmp(withMasks(deep(16, 1, 1, bytes({0, 0, 0, 0})), {0x1F0000, 0x07E0, 0x001F})),
         F::ConversionError},
        {"bit-field masks cut off", makeBmp(withMasks(deep(32, 1, 1, Bytes()), {0xFF, 0xFF00})),
         F::ConversionError},
        {"8 bits with 2^32 - 1 colours used, only 2 there",
         makeBmp(paletted(8, 1, 1, bytes({0, 0, 0, 0}), rampPalette(2), 0xFFFFFFFF)), F::ConversionError},
        {"8 bits with 300 colours used, no file header, table cut short",
         truncated(makeBmp(withoutFileHeader(paletted(8, 1, 1, Bytes(), rampPalette(300), 300))), 1),
         F::ConversionError},
        {"24 bits, no file header, pixels past a colour table past the end",
         makeBmp(withoutFileHeader(paletted(24, 3, 2, Stored3x2, {}, 0x40000000))), F::ConversionError},
        {"colour table cut short", truncated(makeBmp(paletted(8, 1, 1, Bytes(), rampPalette(256))), 1),
         F::ConversionError},
        {"palette index past the table", makeBmp(paletted(8, 2, 1, bytes({1, 2, 0, 0}), rampPalette(2), 2)),
         F::ConversionError},
        {"4-bit index past the table", makeBmp(paletted(4, 2, 1, bytes({0x05, 0, 0, 0}), rampPalette(4), 4)),
         F::ConversionError},
        {"pixel data offset past the end", makeBmp(withOffset(good, 100000)), F::ConversionError},
        {"pixel data offset at 2^32 - 1", makeBmp(withOffset(good, 0xFFFFFFFF)), F::ConversionError},
        {"pixel data one byte short", truncated(makeBmp(good), 1), F::ConversionError},
        {"core header, pixel data one byte short", truncated(makeBmp(spec24(3, 2, Stored3x2, true, 12)), 1),
         F::ConversionError},
        {"top-down pixel data one byte short", truncated(makeBmp(withSize(good, 3, -2)), 1),
         F::ConversionError},
        {"top-down RLE8", makeBmp(withSize(rle8(1, 1, bytes({1, 0, 0, 1})), 1, -1)), F::ConversionError},
        {"RLE8 run past the row", makeBmp(rle8(4, 2, bytes({5, 1, 0, 1}))), F::ConversionError},
        {"RLE8 runs adding up past the row", makeBmp(rle8(4, 2, bytes({3, 1, 2, 1, 0, 1}))),
         F::ConversionError},
        {"RLE8 absolute run past the row", makeBmp(rle8(2, 1, bytes({0, 3, 1, 1, 1, 0, 0, 1}))),
         F::ConversionError},
        {"RLE8 run past the last row", makeBmp(rle8(2, 1, bytes({0, 0, 2, 1, 0, 1}))), F::ConversionError},
        {"RLE8 delta past the row", makeBmp(rle8(4, 2, bytes({0, 2, 5, 0, 0, 1}))), F::ConversionError},
        {"RLE8 delta past the picture", makeBmp(rle8(4, 2, bytes({0, 2, 0, 2, 0, 1}))), F::ConversionError},
        {"RLE8 index past the table", makeBmp(rle8(2, 1, bytes({1, 8, 0, 1}))), F::ConversionError},
        {"RLE8 absolute index past the table", makeBmp(rle8(4, 1, bytes({0, 3, 1, 9, 2, 0, 0, 1}))),
         F::ConversionError},
        {"RLE8 without end of bitmap", makeBmp(rle8(2, 1, bytes({2, 1}))), F::ConversionError},
        {"RLE8 pair cut in half", makeBmp(rle8(2, 1, bytes({2, 1, 0}))), F::ConversionError},
        {"RLE8 delta without its offsets", makeBmp(rle8(2, 2, bytes({0, 2, 1}))), F::ConversionError},
        {"RLE8 absolute run cut short", makeBmp(rle8(8, 1, bytes({0, 5, 1, 1}))), F::ConversionError},
        {"RLE8 absolute run without its padding", makeBmp(rle8(8, 1, bytes({0, 3, 1, 1, 1}))),
         F::ConversionError},
        {"RLE8 offset past the end", makeBmp(withOffset(rle8(2, 1, bytes({0, 1})), 5000)),
         F::ConversionError},
        {"RLE4 run past the row", makeBmp(rle4(3, 1, bytes({4, 0x11, 0, 1}))), F::ConversionError},
        {"RLE4 absolute run past the row", makeBmp(rle4(2, 1, bytes({0, 3, 0x11, 0x10, 0, 1}))),
         F::ConversionError},
        {"RLE4 absolute run cut short", makeBmp(rle4(8, 1, bytes({0, 6, 0x11}))), F::ConversionError},
    };
}

// Checks the failure code of each bad file, and through decode that no image comes with it.
TEST(DibDecoder, RefusesBadFilesWithTheirMessage) {
    for (const BadCase& c : badCases()) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(decode(c.file).failure, c.failure);
    }
}

// Tries each length from 0 up to one byte less than the whole file, for every good case.
TEST(DibDecoder, RefusesEveryTruncationOfAGoodFile) {
    // Cut after each byte: never a read past the end (the sanitizer builds would see it), always a
    // refusal, and never the decoded picture.
    for (const GoodCase& c : goodCases()) {
        SCOPED_TRACE(c.name);
        for (size_t keep = 0; keep < c.file.size(); ++keep) {
            // Copying the kept bytes into their own vector makes the data really end at the cut. A
            // shorter length over the full file would leave the removed bytes readable behind it.
            Bytes cut(c.file.begin(), c.file.begin() + static_cast<std::ptrdiff_t>(keep));
            const Decoded d = decode(cut);
            // The exact code isn't compared because it depends on the cut: an empty file gives
            // CannotOpen, while missing pixel data give ConversionError.
            EXPECT_NE(d.failure, DibFailure::None) << "kept " << keep << " of " << c.file.size();
        }
    }
}

} // namespace
