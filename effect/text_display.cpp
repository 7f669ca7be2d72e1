/*
 * Prints three rows of status values and, on request, a shaded box with help lines over them. The
 * overloads taking a BitmapFont wrap it in a printer and hand over to those taking a TextPrinter,
 * which hold the layout. The box changes texturing, blending and colour for its quad and puts them
 * back before its lines are printed, because glyphs are drawn with whatever state is current.
 */
#include "effect/text_display.h"

#include "effect/format_number.h"
#include "effect/help_lines.h"
#include "media/bitmap_font.h"

#include <GL/gl.h>

namespace {

// The box behind the help lines, in text-space units; black at alpha 0.6 leaves 40 % of what
// lies under it.
constexpr int BoxLeft = 80;
constexpr int BoxRight = 800;
// A glyph of row r spans y = 584 - 16r to 600 - 16r, so rows 3 (536 to 552) to 30 (104 to 120) fit
// whole between these edges.
constexpr int BoxBottom = 100;
constexpr int BoxTop = 555;
constexpr float BoxAlpha = 0.6f;

class FontPrinter final : public TextPrinter {
  public:
    explicit FontPrinter(BitmapFont& bitmapFont) : font(bitmapFont) {}
    void print(int column, int row, const char* text, int set) override {
        font.print(column, row, text, set);
    }
    void printScaled(int column, int row, const char* text, int set, float xScale, float yScale) override {
        font.printScaled(column, row, text, set, xScale, yScale);
    }

  private:
    // Not owned: the font must outlive the printer, which the overloads below create for one call.
    BitmapFont& font;
};

} // namespace

void drawStatusRows(TextPrinter& font, const StatusValues& values, bool english, char* text,
                    std::size_t size) {
    const StatusLabels& labels = english ? englishStatus : slovakStatus;

    formatNumber(values.shownFrameRate, text, size);
    font.print(FrameRateColumn, 0, text, 0);
    font.print(MaxShiftLabelColumn, 0, labels.maxShift, 0);
    formatNumber(values.maxShift, text, size);
    font.print(MaxShiftColumn, 0, text, 0);
    font.print(LayerCountLabelColumn, 0, labels.layerCount, 0);
    formatInteger(values.layerCount, text, size);
    // This column comes with the labels, so it can differ between the languages; the other columns
    // are shared.
    font.print(labels.layerCountColumn, 0, text, 0);

    formatMilliseconds(values.copyTime, text, size);
    font.print(0, 1, text, 0);

    formatInteger(values.textureSize, text, size);
    font.print(0, 2, text, 0);
}

void drawHelpBox(TextPrinter& font, bool english) {
    glDisable(GL_TEXTURE_2D);
    // Under the text's blend factors a black source would leave the picture unchanged (1 - 0 = 1),
    // so the box has to blend by alpha.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glColor4f(0.0f, 0.0f, 0.0f, BoxAlpha);
    // The font leaves the model-view matrix selected; with it reset, the text projection takes the
    // vertices directly in text units.
    glLoadIdentity();
    glBegin(GL_QUADS);
    glVertex2i(BoxLeft, BoxBottom);
    glVertex2i(BoxRight, BoxBottom);
    glVertex2i(BoxRight, BoxTop);
    glVertex2i(BoxLeft, BoxTop);
    glEnd();

    // Back to the text state that the frame handed over.
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_COLOR);
    glEnable(GL_TEXTURE_2D);

    // Must match the colour just set, because a line in the current colour sends no glColor4f.
    TextColour current = White;
    const HelpBoxLines lines = helpBoxLines();
    for (std::size_t i = 0; i < lines.count; ++i) {
        const HelpLine& line = *lines.lines[i];
        if (line.colour.red != current.red || line.colour.green != current.green ||
            line.colour.blue != current.blue) {
            current = line.colour;
            glColor4f(current.red, current.green, current.blue, 1.0f);
        }
        const char* text = english ? line.english : line.slovak;
        if (english ? line.englishScaled : line.slovakScaled)
            font.printScaled(line.column, line.row, text, line.glyphSet, ScaledLineXScale, ScaledLineYScale);
        else
            font.print(line.column, line.row, text, line.glyphSet);
    }
    // The table ends in white, the colour the frame expects back.
    if (current.red != 1.0f || current.green != 1.0f || current.blue != 1.0f)
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
}

void drawStatusRows(BitmapFont& font, const StatusValues& values, bool english, char* buffer,
                    std::size_t size) {
    FontPrinter printer(font);
    // The printer converts to TextPrinter&, which picks the other overload, so this does not call
    // itself.
    drawStatusRows(printer, values, english, buffer, size);
}

void drawHelpBox(BitmapFont& font, bool english) {
    FontPrinter printer(font);
    drawHelpBox(printer, english);
}

void drawTextDisplay(BitmapFont& font, const TextValues& values, char* buffer, std::size_t size) {
    drawStatusRows(font, values.status, values.english, buffer, size);
    if (values.help) drawHelpBox(font, values.english);
}
