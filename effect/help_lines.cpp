#include "effect/help_lines.h"

namespace {

constexpr TextColour Credit{0.9f, 0.9f, 1.0f};
constexpr TextColour FillRate{1.0f, 0.5f, 0.5f};

} // namespace

const StatusLabels englishStatus{"max shift:", "count of layers:", 66};
const StatusLabels slovakStatus{"max posuv:", "pocet vrstiev:", 64};

const HelpLine helpLines[] = {
    {3, 15, 0, White, "Program: Corvelle", "Program: Corvelle", false, false},
    {4, 8, 0, Credit, "Programmer: the Corvelle developers", "Naprogramoval: vyvojari Corvelle", false,
     false},
    {5, 10, 0, White, "Controls:", "Pouzivane klavesy:", false, false},
    {6, 15, 1, White, "+ on numeric. - increase count of layers", "+ na numer. - zvacsuje pocet vrstiev",
     false, false},
    {7, 15, 1, White, "- on numeric. - decrease count of layers", "- na numer. - zmensuje pocet vrstiev",
     false, false},
    {8, 15, 1, White, "space - change type of blur: radial, vertical, horizontal",
     "medzernik - meni typ bluru: radial, vertical, horizontal", false, false},
    {9, 15, 1, White, "M - increase maximal shift", "M - zvacsuje maximalny posuv", false, false},
    {10, 15, 1, White, "N - decrease maximal shift", "N - zmensuje maximalny posuv", false, false},
    {11, 15, 1, White, "0,1,..,9 - set size of texture on 2^key",
     "0,1,..,9 - nastavuje velkost textury na 2^klavesu", false, false},
    {13, 15, 1, White, "P - on/off wire frame", "P - zapne/vypne zobrazovanie ciar", false, false},
    {14, 15, 1, White, "L - on/off lighting", "L - zapne/vypne svetlo", false, false},
    {15, 15, 1, White, "T - show texture", "T - zobrazy vytvorenu texturu", false, false},
    {16, 15, 1, White, "K - don't draw base", "K - nekresli zaklad", false, false},
    {17, 15, 1, White, "B - blue", "B - modra, blue", false, false},
    {19, 15, 1, White, "AD, WS, EX - rotate objecst in axis x, y, z",
     "AD, WS, EX - rotuje objekt podla smerov x, y, z", false, false},
    {20, 15, 1, White, "A and simultaneously D - stop rotation x, similarly also for y,z axis",
     "A a zaroven D - stop rotacia x, podobne aj pre osi y,z", true, false},
    {22, 15, 1, White, "1. row - FPS, maximal shift, count of drawing layers",
     "1. riadok - FPS, maximalny posuv, pocet kreslenych vrstiev", false, true},
    {23, 15, 1, White, "2. row - time for copying screen to texture",
     "2. riadok - cas potrebny na skopirovanie do textury", false, false},
    {24, 15, 1, White, "3. row - size of texture", "3. riadok - velkost textury", false, false},
    {25, 15, 1, White, "count of layers - each layer is drawing to full screen",
     "pocet vrtiev - kazda vrstva sa kresli na celu obrazovku", false, false},
    {26, 15, 1, FillRate, "F - set count of layers, so that this is valid:",
     "F - nastavy pocet vrstiev tak ze plati:", false, false},
    {27, 25, 1, FillRate, "fillrate = fps*100 MTexels/s", "fillrate = fps*100 MTexels/s", false, false},
    {28, 15, 1, White, "H - help", "H - help", false, false},
};

const std::size_t helpLineCount = sizeof helpLines / sizeof helpLines[0];
