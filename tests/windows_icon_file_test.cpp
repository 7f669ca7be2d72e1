// The committed Windows icon, platform/win32/corvelle.ico (resource 103 of the Windows programs, which a
// cross build cannot make itself): what the generator makes of the picture today, and each image
// the picture at its size, read back as Windows reads an icon file.
#include "platform/app_icon.h"
#include "tests/support/rgba_png.h"
#include "tools/windows_icon_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<std::uint8_t>;

unsigned u16(const Bytes& b, std::size_t at) {
    return b[at] | b[at + 1] << 8;
}
std::uint32_t u32(const Bytes& b, std::size_t at) {
    return u16(b, at) | static_cast<std::uint32_t>(u16(b, at + 2)) << 16;
}

struct Entry {
    int side;
    int colours;
    int bits;
    Bytes image;
};

// The directory of an .ico file and the images it points at; empty when it is no icon file or
// an image lies outside it.
std::vector<Entry> entries(const Bytes& file) {
    std::vector<Entry> out;
    if (file.size() < 6 || u16(file, 0) != 0 || u16(file, 2) != 1) return out;
    const unsigned count = u16(file, 4);
    for (unsigned i = 0; i < count; ++i) {
        const std::size_t at = 6 + 16 * i;
        if (at + 16 > file.size()) return {};
        const std::uint32_t size = u32(file, at + 8), offset = u32(file, at + 12);
        if (offset > file.size() || size > file.size() - offset) return {};
        out.push_back({file[at] == 0 ? 256 : file[at], file[at + 2], static_cast<int>(u16(file, at + 6)),
                       Bytes(file.begin() + offset, file.begin() + offset + size)});
    }
    return out;
}

bool isPng(const Bytes& image) {
    static const std::uint8_t signature[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    return image.size() > 8 && std::equal(signature, signature + 8, image.begin());
}

// A bitmap icon image's pixels as 0xAARRGGBB rows top first (32 bits: its own alpha; 4 and 8
// bits: the colour table's, opaque), and its mask, 1 for see-through; empty when the header is
// not that of an icon image of this side and depth.
struct Bitmap {
    std::vector<std::uint32_t> pixels;
    std::vector<bool> seeThrough;
};

Bitmap bitmapPixels(const Bytes& image, int side, int bits) {
    if (image.size() < 40 || u32(image, 0) != 40 || u32(image, 4) != static_cast<std::uint32_t>(side) ||
        u32(image, 8) != static_cast<std::uint32_t>(side * 2) || u16(image, 12) != 1 ||
        u16(image, 14) != static_cast<unsigned>(bits) || u32(image, 16) != 0)
        return {};
    const std::size_t table = bits <= 8 ? 4u << bits : 0;
    const std::size_t colourRow = (static_cast<std::size_t>(side) * bits + 31) / 32 * 4;
    const std::size_t maskRow = (static_cast<std::size_t>(side) + 31) / 32 * 4;
    const std::size_t colours = 40 + table, mask = colours + colourRow * side;
    if (image.size() != mask + maskRow * side) return {};
    Bitmap out;
    for (int y = 0; y < side; ++y) {
        const std::size_t row = side - 1 - y; // bottom row first
        for (int x = 0; x < side; ++x) {
            const std::uint8_t* c = image.data() + colours + row * colourRow;
            std::uint32_t argb;
            if (bits == 32) {
                argb = u32(image, colours + row * colourRow + x * 4);
            } else {
                const unsigned index = bits == 8 ? c[x] : (x % 2 == 0 ? c[x / 2] >> 4 : c[x / 2] & 0xF);
                argb = 0xFF000000u | (u32(image, 40 + index * 4) & 0xFFFFFF);
            }
            out.pixels.push_back(argb);
            out.seeThrough.push_back(image[mask + row * maskRow + x / 8] & (0x80 >> (x % 8)));
        }
    }
    return out;
}

std::vector<std::uint32_t> picture(int side) {
    std::vector<std::uint32_t> pixels(static_cast<std::size_t>(side) * side);
    drawAppIconPicture(side, pixels.data());
    return pixels;
}

class CommittedIcon : public ::testing::Test {
  protected:
    void SetUp() override {
        std::ifstream in(CORVELLE_ICON_FILE, std::ios::binary);
        ASSERT_TRUE(in) << CORVELLE_ICON_FILE;
        file.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        images = entries(file);
        ASSERT_EQ(images.size(), std::size(WindowsIconImages));
    }
    Bytes file;
    std::vector<Entry> images;
};

TEST_F(CommittedIcon, IsWhatTheGeneratorMakesOfTheWindowIconsPicture) {
    const std::vector<Entry> made = entries(windowsIconFile());
    ASSERT_EQ(made.size(), images.size());
    for (std::size_t i = 0; i < made.size(); ++i) {
        SCOPED_TRACE("image " + std::to_string(i) + ", " + std::to_string(made[i].side) + " pixels");
        EXPECT_EQ(images[i].side, made[i].side);
        EXPECT_EQ(images[i].colours, made[i].colours);
        EXPECT_EQ(images[i].bits, made[i].bits);
        // zlib's output may change with its version; the PNG's pixels may not.
        if (isPng(made[i].image))
            EXPECT_EQ(rgbaPngPixels(images[i].image, images[i].side),
                      rgbaPngPixels(made[i].image, made[i].side));
        else
            EXPECT_EQ(images[i].image, made[i].image) << "platform/win32/corvelle.ico is out of date: cmake "
                                                         "-DCORVELLE_TOOLS=ON, then build windows_icon";
    }
}

TEST_F(CommittedIcon, HoldsTheWindowIconsTwoImagesAndEachSizeInTrueColour) {
    const struct {
        int side, colours, bits;
    } wanted[] = {{32, 16, 4}, {32, 0, 8}, {16, 0, 32}, {32, 0, 32}, {48, 0, 32}, {256, 0, 32}};
    ASSERT_EQ(std::size(wanted), images.size());
    for (std::size_t i = 0; i < images.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(images[i].side, wanted[i].side);
        EXPECT_EQ(images[i].colours, wanted[i].colours);
        EXPECT_EQ(images[i].bits, wanted[i].bits);
        EXPECT_EQ(isPng(images[i].image), images[i].side == 256) << "only the 256-pixel image is a PNG";
    }
}

TEST_F(CommittedIcon, EachTrueColourImageIsThePictureAtItsSize) {
    for (const Entry& entry : images) {
        if (entry.bits != 32) continue;
        SCOPED_TRACE(entry.side);
        const std::vector<std::uint32_t> wanted = picture(entry.side);
        if (isPng(entry.image)) {
            EXPECT_EQ(rgbaPngPixels(entry.image, entry.side), wanted);
            continue;
        }
        const Bitmap bitmap = bitmapPixels(entry.image, entry.side, 32);
        EXPECT_EQ(bitmap.pixels, wanted);
        ASSERT_EQ(bitmap.seeThrough.size(), wanted.size());
        for (std::size_t i = 0; i < wanted.size(); ++i)
            ASSERT_EQ(bitmap.seeThrough[i], (wanted[i] >> 24) < 128) << "mask at pixel " << i;
    }
}

TEST_F(CommittedIcon, ThePaletteImagesAreSeeThroughWhereThePictureIs) {
    const std::vector<std::uint32_t> wanted = picture(32);
    for (const Entry& entry : images) {
        if (entry.bits == 32) continue;
        SCOPED_TRACE(entry.bits);
        const Bitmap bitmap = bitmapPixels(entry.image, 32, entry.bits);
        ASSERT_EQ(bitmap.seeThrough.size(), wanted.size());
        for (std::size_t i = 0; i < wanted.size(); ++i)
            ASSERT_EQ(bitmap.seeThrough[i], (wanted[i] >> 24) < 128) << "mask at pixel " << i;
        // The cross at the centre is white in every colour table.
        EXPECT_EQ(bitmap.pixels[16 * 32 + 16], 0xFFFFFFFFu);
    }
}

} // namespace
