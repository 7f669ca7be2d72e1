// The shipped data/font.bmp: its size and format, and where its glyphs have ink.
#include "media/dib_decoder.h"
#include "media/file_bytes.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

class FontBitmap : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_EQ(file.status(), FileBytes::Status::Ok);
        DibDecoded decoded = decodeDib(file.data(), file.size());
        ASSERT_EQ(decoded.failure, DibFailure::None);
        image = std::move(decoded.image);
        ASSERT_EQ(image->width, 256);
        ASSERT_EQ(image->height, 256);
    }

    // Brightest channel of the pixel at (x, y), y counted from the picture's top.
    int ink(int x, int y) const {
        const unsigned char* p = image->pixels.get() + ((255 - y) * 256 + x) * 3;
        return std::max({p[0], p[1], p[2]});
    }
    // Ink inside columns [x0, x1) and rows [y0, y1) of cell `glyph`, measured from its top-left.
    int cellInk(int glyph, int x0, int x1, int y0, int y1) const {
        int sum = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) sum += ink((glyph % 16) * 16 + x, (glyph / 16) * 16 + y);
        return sum;
    }

    FileBytes file{CORVELLE_DATA_DIR "/font.bmp", dibMaxInputBytes};
    std::unique_ptr<RgbImage> image;
};

TEST_F(FontBitmap, IsA24BitBottomUpBmpWithFileHeader) {
    ASSERT_GE(file.size(), 54u);
    EXPECT_EQ(file.data()[0], 'B');
    EXPECT_EQ(file.data()[1], 'M');
    EXPECT_EQ(file.data()[28], 24);       // bits per pixel
    EXPECT_EQ(file.data()[25] & 0x80, 0); // positive height: bottom row first
    EXPECT_EQ(file.size(), 54u + 256u * 256u * 3u);
}

TEST_F(FontBitmap, BothGlyphSetsHaveInkForEveryVisibleCharacter) {
    for (int set : {0, 1}) {
        for (int c = 33; c <= 126; ++c) {
            SCOPED_TRACE(std::string("set ") + std::to_string(set) + " character " + static_cast<char>(c));
            EXPECT_GT(cellInk(128 * set + c - 32, 0, 16, 0, 16), 255);
        }
    }
}

TEST_F(FontBitmap, SpaceDelAndTheUnusedRowsAreBlack) {
    for (int set : {0, 1}) {
        EXPECT_EQ(cellInk(128 * set + 0, 0, 16, 0, 16), 0);  // the space
        EXPECT_EQ(cellInk(128 * set + 95, 0, 16, 0, 16), 0); // DEL
        for (int glyph = 96; glyph < 128; ++glyph)
            EXPECT_EQ(cellInk(128 * set + glyph, 0, 16, 0, 16), 0) << glyph;
    }
}

TEST_F(FontBitmap, InkStaysInsideItsCellAndItsAdvance) {
    // A clear pixel at every cell edge keeps linear filtering from mixing in the neighbour, and
    // ink only in the first 11 columns keeps glyphs 11 units apart from touching.
    for (int glyph = 0; glyph < 256; ++glyph) {
        SCOPED_TRACE(glyph);
        EXPECT_EQ(cellInk(glyph, 0, 16, 0, 1), 0);
        EXPECT_EQ(cellInk(glyph, 0, 16, 15, 16), 0);
        EXPECT_EQ(cellInk(glyph, 0, 1, 0, 16), 0);
        EXPECT_EQ(cellInk(glyph, 11, 16, 0, 16), 0);
    }
}

} // namespace
