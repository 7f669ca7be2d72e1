/*
 * Holds the help box's own bilingual lines and the status labels, and merges those lines with the
 * controls' help into one list ordered by row. The first call of helpBoxLines gathers pointers
 * into boxLines and controlTable and sorts them; later calls return the same list. The texts are
 * not copied, so both tables must stay in place while the list is used.
 */
#include "effect/help_lines.h"

#include <algorithm>
#include <array>

namespace {

constexpr TextColour Credit{0.9f, 0.9f, 1.0f};

constexpr HelpLine line(int row, const char* english, const char* slovak) {
    return HelpLine{row, 15, 1, White, english, slovak, false, false};
}

// The box's lines and the controls' together; a control has at most two.
constexpr std::size_t MostLines = 8 + 2 * ControlCount;

} // namespace

// The last value is LayerCountLabelColumn plus the label's length, so it changes with the label:
// 50 + 16 = 66 here, 50 + 14 = 64 in Slovak.
const StatusLabels englishStatus{"max shift:", "count of layers:", 66};
const StatusLabels slovakStatus{"max posuv:", "pocet vrstiev:", 64};

const HelpLine boxLines[] = {
    {3, 15, 0, White, "Program: Corvelle", "Program: Corvelle", false, false},
    {4, 8, 0, Credit, "Programmer: the Corvelle developers", "Naprogramoval: vyvojari Corvelle", false,
     false},
    {5, 10, 0, White, "Controls:", "Pouzivane klavesy:", false, false},
    line(22, "1. row - FPS, maximal shift, count of drawing layers",
         "1. riadok - FPS, maximalny posuv, pocet kreslenych vrstiev"),
    line(23, "2. row - time for copying screen to texture",
         "2. riadok - cas potrebny na skopirovanie do textury"),
    line(24, "3. row - size of texture", "3. riadok - velkost textury"),
    line(25, "count of layers - each layer is drawing to full screen",
         "pocet vrtiev - kazda vrstva sa kresli na celu obrazovku"),
};

const std::size_t boxLineCount = sizeof boxLines / sizeof boxLines[0];

// Gathered once, in the order of rows (a control's lines keep their order), so that no frame
// sorts or allocates.
HelpBoxLines helpBoxLines() {
    static const auto gathered = [] {
        std::pair<std::array<const HelpLine*, MostLines>, std::size_t> all{};
        // The fill checks no bound: boxLines has 7 entries and MostLines reserves 8 places for
        // them, so raise that number before adding a ninth.
        for (std::size_t i = 0; i < boxLineCount; ++i) all.first[all.second++] = &boxLines[i];
        // Walked by reference because the addresses are kept. A help entry with row 0 is an empty
        // place and is skipped.
        for (const ControlRow& row : controlTable)
            for (const HelpLine& help : row.help)
                if (help.row != 0) all.first[all.second++] = &help;
        // Sorts just the filled part; the places after it are null and the comparison would
        // dereference them. On equal rows the box's own lines stay ahead of the controls'.
        std::stable_sort(all.first.begin(), all.first.begin() + all.second,
                         [](const HelpLine* a, const HelpLine* b) { return a->row < b->row; });
        return all;
    }();
    // The pointer stays valid after the return because the gathered array is static.
    return HelpBoxLines{gathered.first.data(), gathered.second};
}
