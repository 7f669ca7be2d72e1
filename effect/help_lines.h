// The lines of the help box and the labels of the status rows, in English and Slovak (7-bit
// ASCII, Slovak without diacritics), placed in the font's 800 x 600 text space by column and row.
#pragma once

#include <cstddef>

struct TextColour {
    float red, green, blue;
};

constexpr TextColour White{1.0f, 1.0f, 1.0f};

struct HelpLine {
    int row;
    int column;
    int glyphSet;
    TextColour colour;
    const char* english;
    const char* slovak;
    // Printed at ScaledLineXScale of the width, so that the line ends inside the 800-unit text
    // space: glyphs advance 11 units and are 16 wide, so an unscaled line of n characters from
    // column c ends at 11c + 11(n - 1) + 16.
    bool englishScaled;
    bool slovakScaled;
};

// The one narrowing of the box's long lines, in both languages, so that they look alike.
constexpr float ScaledLineXScale = 0.8f;
constexpr float ScaledLineYScale = 1.0f;

extern const HelpLine helpLines[];
extern const std::size_t helpLineCount;

// The labels of row 0 and the column of the layer count, directly after its label.
struct StatusLabels {
    const char* maxShift;
    const char* layerCount;
    int layerCountColumn;
};

extern const StatusLabels englishStatus;
extern const StatusLabels slovakStatus;

// Status row 0 columns, the same in both languages.
constexpr int FrameRateColumn = 0;
constexpr int MaxShiftLabelColumn = 20;
constexpr int MaxShiftColumn = 30;
constexpr int LayerCountLabelColumn = 50;
