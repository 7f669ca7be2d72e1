// Writes data/font.bmp: the 16 x 16 glyph grid of the bitmap font, 256 x 256 pixels, 24-bit,
// white glyphs on black. Glyph set 0 (characters 32-127, regular weight) fills grid rows 0-5,
// glyph set 1 (the same characters in bold) rows 8-13; every other cell stays black.
//
//   make_font REGULAR.ttf BOLD.ttf OUT.bmp
//
// Each cell is 16 x 16 pixels; text advances 11 pixels a glyph, so a glyph is drawn inside the
// left 11 columns of its cell and kept a pixel clear of the cell's edges, where the font's linear
// filtering would mix in the neighbouring cell.
#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <vector>

namespace {

constexpr int Side = 256;
constexpr int Cell = 16;
constexpr int Advance = 11;
constexpr int PixelSize = 14; // em size in pixels: capitals 10 pixels tall, advance 8
constexpr int Baseline = 12;  // pixel rows from a cell's top to the baseline
constexpr int Margin = 1;     // pixels kept clear at the cell's top and bottom
constexpr double Gamma = 0.8; // a little weight for the antialiased edges of thin strokes
constexpr int FirstCharacter = 32;
constexpr int LastCharacter = 127; // DEL has no glyph; its cell stays black

// Grey levels, top row first.
using Picture = std::vector<std::uint8_t>;

bool drawSet(FT_Library library, const char* fontPath, int firstGlyph, Picture& picture) {
    FT_Face face = nullptr;
    if (FT_New_Face(library, fontPath, 0, &face) != 0) {
        std::fprintf(stderr, "make_font: cannot read %s\n", fontPath);
        return false;
    }
    FT_Set_Pixel_Sizes(face, 0, PixelSize);
    for (int c = FirstCharacter; c < LastCharacter; ++c) {
        if (FT_Load_Char(face, static_cast<FT_ULong>(c), FT_LOAD_RENDER) != 0) continue;
        const FT_GlyphSlot slot = face->glyph;
        const int glyph = firstGlyph + c - FirstCharacter;
        const int cellX = (glyph % 16) * Cell;
        const int cellY = (glyph / 16) * Cell;
        const int advance = static_cast<int>(slot->advance.x >> 6);
        const int penX = (Advance - advance) / 2;
        const FT_Bitmap& bitmap = slot->bitmap;
        // A glyph that reaches past the clear rows (the grave accent) is moved in, not cut.
        int top = Baseline - slot->bitmap_top;
        const int rows = static_cast<int>(bitmap.rows);
        if (top < Margin) top = Margin;
        if (top + rows > Cell - Margin) top = std::max(Margin, Cell - Margin - rows);
        int clipped = 0;
        for (int row = 0; row < rows; ++row) {
            for (unsigned column = 0; column < bitmap.width; ++column) {
                const int y = top + row;
                const int x = penX + slot->bitmap_left + static_cast<int>(column);
                const std::uint8_t ink = bitmap.buffer[row * bitmap.pitch + static_cast<int>(column)];
                if (y < Margin || y >= Cell - Margin || x < Margin || x >= Cell - Margin) {
                    clipped += ink != 0;
                    continue;
                }
                const auto level =
                    static_cast<std::uint8_t>(std::lround(255.0 * std::pow(ink / 255.0, Gamma)));
                picture[static_cast<size_t>((cellY + y) * Side + cellX + x)] = level;
            }
        }
        if (clipped)
            std::fprintf(stderr, "make_font: '%c' of %s loses %d pixels at its cell's edge\n", c, fontPath,
                         clipped);
    }
    FT_Done_Face(face);
    return true;
}

void putLe(std::FILE* file, std::uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) std::fputc(static_cast<int>((value >> (8 * i)) & 0xFF), file);
}

bool writeBmp(const char* path, const Picture& picture) {
    std::FILE* file = std::fopen(path, "wb");
    if (!file) {
        std::fprintf(stderr, "make_font: cannot write %s\n", path);
        return false;
    }
    const std::uint32_t pixelBytes = Side * Side * 3; // rows of 768 bytes need no padding
    std::fputs("BM", file);
    putLe(file, 54 + pixelBytes, 4);
    putLe(file, 0, 4);
    putLe(file, 54, 4);
    putLe(file, 40, 4); // info header
    putLe(file, Side, 4);
    putLe(file, Side, 4); // positive: bottom row first
    putLe(file, 1, 2);
    putLe(file, 24, 2);
    putLe(file, 0, 4); // uncompressed
    putLe(file, pixelBytes, 4);
    putLe(file, 2835, 4); // 72 dots per inch
    putLe(file, 2835, 4);
    putLe(file, 0, 4);
    putLe(file, 0, 4);
    for (int y = Side - 1; y >= 0; --y)
        for (int x = 0; x < Side; ++x)
            for (int channel = 0; channel < 3; ++channel)
                std::fputc(picture[static_cast<size_t>(y * Side + x)], file);
    const bool ok = !std::ferror(file);
    return std::fclose(file) == 0 && ok;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 4) {
        std::fprintf(stderr, "usage: make_font REGULAR.ttf BOLD.ttf OUT.bmp\n");
        return 2;
    }
    FT_Library library = nullptr;
    if (FT_Init_FreeType(&library) != 0) {
        std::fprintf(stderr, "make_font: FreeType does not start\n");
        return 1;
    }
    Picture picture(static_cast<size_t>(Side) * Side, 0);
    const bool drawn = drawSet(library, argv[1], 0, picture) && drawSet(library, argv[2], 128, picture);
    FT_Done_FreeType(library);
    if (!drawn || !writeBmp(argv[3], picture)) return 1;
    return 0;
}
