// The help box's lines and the labels of the status rows, in English and Slovak (7-bit ASCII,
// Slovak without diacritics), placed in the font's 800 x 600 text space by column and row. The
// lines that explain a control are that control's, in the table of controls (state/controls.h);
// the box's own are the title, the credit and the explanation of the status rows.
#pragma once

#include "state/controls.h"

#include <cstddef>

// The box's own lines, in the order of their rows.
extern const HelpLine boxLines[];
extern const std::size_t boxLineCount;

// Every line of the help box, the box's own and the controls', in the order of their rows.
struct HelpBoxLines {
    const HelpLine* const* lines;
    std::size_t count;
};
HelpBoxLines helpBoxLines();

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
