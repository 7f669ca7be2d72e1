// The status rows and the help box drawn with the real font, read back from the screen. The font
// is made here: glyph i is a solid cell of colour (i, 255, i), so every pixel tells which glyph
// (and through its set, which character) covers it, and the green channel shows the text colour.
#include "effect/help_lines.h"
#include "effect/text_display.h"
#include "media/bitmap_font.h"
#include "media/dib_decoder.h"
#include "tests/support/gl_test_context.h"
#include "tests/support/temp_folder.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int Side = 256; // 16 cells of 16 pixels: drawn 1:1 in an 800 x 600 window

void putLittle(std::vector<unsigned char>& out, unsigned value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<unsigned char>(value >> (8 * i)));
}

// A 24-bit bottom-up BMP of the glyph grid, glyph 0 in the top-left cell.
std::vector<unsigned char> identityFontBmp() {
    std::vector<unsigned char> out{'B', 'M'};
    const unsigned pixelBytes = Side * Side * 3;
    putLittle(out, 54 + pixelBytes, 4);
    putLittle(out, 0, 4);
    putLittle(out, 54, 4);
    putLittle(out, 40, 4);
    putLittle(out, Side, 4);
    putLittle(out, Side, 4);
    putLittle(out, 1, 2);
    putLittle(out, 24, 2);
    putLittle(out, 0, 4);
    putLittle(out, pixelBytes, 4);
    putLittle(out, 2835, 4);
    putLittle(out, 2835, 4);
    putLittle(out, 0, 4);
    putLittle(out, 0, 4);
    for (int fileRow = 0; fileRow < Side; ++fileRow) {
        const int fromTop = Side - 1 - fileRow;
        for (int x = 0; x < Side; ++x) {
            const auto glyph = static_cast<unsigned char>(fromTop / 16 * 16 + x / 16);
            out.push_back(glyph); // blue
            out.push_back(255);   // green
            out.push_back(glyph); // red
        }
    }
    return out;
}

struct Rgb {
    int red, green, blue;
};

class TextOnScreen : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(context.ok());
        ASSERT_TRUE(folder.ok());
        fontPath = folder.file("font.bmp");
        const auto bytes = identityFontBmp();
        // A picture the loader refused would end in a message box that nobody answers here.
        const DibDecoded decoded = decodeDib(bytes.data(), bytes.size());
        ASSERT_NE(decoded.image, nullptr);
        std::ofstream(fontPath, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        font.reset(new BitmapFont(fontPath.c_str()));
        ASSERT_TRUE(font->loaded());
        glDisable(GL_DITHER);
    }
    void TearDown() override { font.reset(); }

    void clearTo(float grey) {
        glClearColor(grey, grey, grey, 1.0f);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    }

    // The frame's side of the bargain: text mode, white, texturing on.
    template <typename Draw> void inTextMode(Draw draw) {
        font->beginText();
        glEnable(GL_TEXTURE_2D);
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
        draw();
        font->endText();
        glDisable(GL_TEXTURE_2D);
        screen = context.readPixels(0, 0, 800, 600);
    }

    Rgb at(int x, int y) const {
        const std::size_t i = (static_cast<std::size_t>(y) * 800 + x) * 3;
        return {screen[i], screen[i + 1], screen[i + 2]};
    }

    // The character whose glyph covers the pixel, or '_' where no glyph is drawn.
    char characterAt(double x, double y) const {
        const Rgb pixel = at(static_cast<int>(x), static_cast<int>(y));
        if (pixel.green < 60) return '_';
        const int glyph = pixel.red > pixel.blue ? pixel.red : pixel.blue;
        return static_cast<char>(glyph >= 128 ? glyph - 128 + 32 : glyph + 32);
    }

    // Reads a text row back, one character per 11-unit column (sampled where no neighbour overlaps).
    std::string rowText(int row, int columns = 73) const {
        std::string text;
        for (int column = 0; column < columns; ++column)
            text += characterAt(11 * column + 7, 584 - 16 * row + 8);
        while (!text.empty() && text.back() == '_') text.pop_back();
        return text;
    }

    GlTestContext context{800, 600};
    TempFolder folder{"corvelle-font-"};
    std::string fontPath;
    std::unique_ptr<BitmapFont> font;
    std::vector<unsigned char> screen;
    char buffer[30] = {};
};

std::string placed(std::initializer_list<std::pair<int, const char*>> texts) {
    std::string row;
    for (const auto& [column, text] : texts) {
        if (row.size() < static_cast<std::size_t>(column)) row.resize(column, '_');
        row.replace(column, std::strlen(text), text);
    }
    return row;
}

TEST_F(TextOnScreen, StatusRowsStandWhereTheyShouldInBothLanguages) {
    const StatusValues values{60.0f, 0.4f, 10, 0.000123f, 128};
    const struct {
        bool english;
        std::string row0;
    } cases[] = {
        {true, placed({{0, "60."}, {20, "max shift:"}, {30, "0.4"}, {50, "count of layers:"}, {66, "10"}})},
        {false, placed({{0, "60."}, {20, "max posuv:"}, {30, "0.4"}, {50, "pocet vrstiev:"}, {64, "10"}})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.english ? "English" : "Slovak");
        clearTo(0.0f);
        inTextMode([&] { drawStatusRows(*font, values, c.english, buffer, sizeof buffer); });
        EXPECT_EQ(rowText(0), c.row0);
        EXPECT_EQ(rowText(1), "0.123 ms");
        EXPECT_EQ(rowText(2), "128");
        EXPECT_EQ(rowText(3), "");
        // Glyph set 0 in white: glyph i shows as (i, 255, i); 'm' (109) is glyph 77.
        const Rgb m = at(11 * 20 + 7, 592);
        EXPECT_EQ(m.red, 77);
        EXPECT_EQ(m.green, 255);
        EXPECT_EQ(m.blue, 77);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
}

TEST_F(TextOnScreen, HelpBoxShowsEveryLineOfItsLanguage) {
    for (bool english : {true, false}) {
        SCOPED_TRACE(english ? "English" : "Slovak");
        clearTo(0.0f);
        inTextMode([&] { drawHelpBox(*font, english); });
        const HelpBoxLines lines = helpBoxLines();
        for (std::size_t i = 0; i < lines.count; ++i) {
            const HelpLine& line = *lines.lines[i];
            // The one line printed scaled, read back below; every other line, the Slovak of row 20
            // and the longer Slovak of row 22 among them, is printed at full width.
            if (english && line.row == 20) continue;
            SCOPED_TRACE(line.row);
            // Whole: columns past 72 would be off the 800-unit screen.
            EXPECT_EQ(rowText(line.row), placed({{line.column, english ? line.english : line.slovak}}));
        }
        for (int empty : {12, 18, 21, 29}) EXPECT_EQ(rowText(empty), "") << empty;
    }
}

TEST_F(TextOnScreen, TheScaledLineEndsInsideTheScreen) {
    const struct {
        bool english;
        int row;
        double end; // of the last glyph, 16 x 0.8 units wide
    } cases[] = {
        {true, 20, 165 + 68 * 8.8 + 12.8}, // 69 characters: 776.2
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.english ? "English" : "Slovak");
        clearTo(0.0f);
        inTextMode([&] { drawHelpBox(*font, c.english); });
        const HelpLine* line = nullptr;
        const HelpBoxLines lines = helpBoxLines();
        for (std::size_t i = 0; i < lines.count; ++i)
            if (lines.lines[i]->row == c.row) line = lines.lines[i];
        ASSERT_NE(line, nullptr);
        ASSERT_TRUE(c.english ? line->englishScaled : line->slovakScaled);
        const char* wanted = c.english ? line->english : line->slovak;
        const double start = 11.0 * line->column;
        const double advance = 11.0 * ScaledLineXScale;
        const double y = 584 - 16 * line->row + 8;
        std::string text;
        for (std::size_t k = 0; k < std::strlen(wanted); ++k)
            text += characterAt(start + advance * k + 6.4, y);
        EXPECT_EQ(text, wanted);
        EXPECT_NE(characterAt(c.end - 1, y), '_');
        for (int x = static_cast<int>(c.end) + 2; x < 800; ++x) EXPECT_EQ(characterAt(x, y), '_') << x;
    }
}

TEST_F(TextOnScreen, HelpBoxDarkensItsAreaToFortyPercent) {
    clearTo(200.0f / 255.0f);
    inTextMode([&] { drawHelpBox(*font, true); });
    const struct {
        int x, y;
        int grey;
    } points[] = {
        {80, 300, 80},  {79, 300, 200},  {799, 300, 80}, {400, 100, 80},  {400, 99, 200},
        {790, 554, 80}, {790, 555, 200}, {40, 300, 200}, {400, 580, 200}, {400, 110, 80},
    };
    for (const auto& p : points) {
        const Rgb pixel = at(p.x, p.y);
        EXPECT_NEAR(pixel.red, p.grey, 2) << p.x << "," << p.y;
        EXPECT_NEAR(pixel.green, p.grey, 2) << p.x << "," << p.y;
        EXPECT_NEAR(pixel.blue, p.grey, 2) << p.x << "," << p.y;
    }
}

TEST_F(TextOnScreen, HelpLinesTakeTheirColours) {
    clearTo(0.0f);
    inTextMode([&] { drawHelpBox(*font, true); });
    // Over the black box the text blend leaves the glyph colour times the line colour.
    const struct {
        int row, column;
        float red, green, blue;
    } samples[] = {
        {3, 15, 1, 1, 1},        {4, 8, 0.9f, 0.9f, 1},   {5, 10, 1, 1, 1},
        {26, 15, 1, 0.5f, 0.5f}, {27, 25, 1, 0.5f, 0.5f}, {28, 15, 1, 1, 1},
    };
    for (const auto& s : samples) {
        SCOPED_TRACE(s.row);
        const Rgb pixel = at(11 * s.column + 7, 584 - 16 * s.row + 8);
        const int glyph = pixel.red > pixel.blue ? pixel.red : pixel.blue;
        EXPECT_NEAR(pixel.red, glyph * s.red, 1.5);
        EXPECT_NEAR(pixel.green, 255 * s.green, 1.5);
        EXPECT_NEAR(pixel.blue, glyph * s.blue, 1.5);
    }
}

} // namespace
