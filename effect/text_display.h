// The status rows and, while the help control is held, the help box; drawn between
// font.beginText() and font.endText() with the colour white and 2D texturing on, and left so.
#pragma once

#include <cstddef>
#include <cstdint>

class BitmapFont;

// What the text display prints with: the two print operations of a font, in the 800 x 600 text
// space (media/bitmap_font.h). The display prints through this interface, so that a test can
// record what it prints; the overloads below that take a BitmapFont print with it.
class TextPrinter {
  public:
    virtual void print(int column, int row, const char* text, int set) = 0;
    virtual void printScaled(int column, int row, const char* text, int set, float xScale, float yScale) = 0;

  protected:
    ~TextPrinter() = default;
};

// The values of the three status rows.
struct StatusValues {
    float shownFrameRate; // frames per second
    float maxShift;       // texture-coordinate units
    std::int32_t layerCount;
    float copyTime; // seconds, shown in milliseconds
    std::int32_t textureSize;
};

// What the text display prints in a frame.
struct TextValues {
    StatusValues status;
    bool english;
    bool help; // the help box too
};

// Each number is written into `buffer` (at most `size` bytes) and printed from there before the
// next one is written.
void drawTextDisplay(BitmapFont& font, const TextValues& values, char* buffer, std::size_t size);

// The pieces of drawTextDisplay. Each number is written into `buffer` (at most `size` bytes,
// the Scene's textBuffer) and printed from there before the next one is written.
void drawStatusRows(TextPrinter& printer, const StatusValues& values, bool english, char* buffer,
                    std::size_t size);
void drawStatusRows(BitmapFont& font, const StatusValues& values, bool english, char* buffer,
                    std::size_t size);
// The translucent box over the right of the screen and the lines of the controls.
void drawHelpBox(TextPrinter& printer, bool english);
void drawHelpBox(BitmapFont& font, bool english);
