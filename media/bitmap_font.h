// Text from a 16 x 16 glyph bitmap, one display list per glyph, in an 800 x 600 text space:
// column c starts at x = 11c, row r has its baseline at y = 584 - 16r.
#pragma once

#include <GL/gl.h>

class BitmapFont {
  public:
    // Sets `failed` to whether the bitmap could not be loaded; builds nothing on failure.
    BitmapFont(const char* bitmapPath, bool& failed);
    ~BitmapFont();

    void beginText();
    // `set` 0 or 1 (anything above 1 draws as 1); the text takes the current colour, and 2D
    // texturing must already be enabled.
    void print(int column, int row, const char* text, int set);
    void printScaled(int column, int row, const char* text, int set, float xScale, float yScale);
    void endText();

    GLuint firstList = 0;
    GLuint glyphIndex = 0;
    GLuint texture = 0;

    BitmapFont(const BitmapFont&) = delete;
    BitmapFont& operator=(const BitmapFont&) = delete;

  private:
    void drawGlyphs(const char* text, int set);
};
