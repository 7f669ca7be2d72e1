// The program's controls, in one table: each key or mouse button that a reader of the key table
// acts on, whether it acts while held or once per key-down (auto-repeat included), the key it
// needs with it or without it, its name in the README's key tables, and the help box's lines that
// explain it, in both languages, as the box prints them. Readers ask acts(keys, Control::...) and
// name no key themselves.
#pragma once

#include "state/key_table.h"

enum class Press {
    Held,        // in every frame in which the key is held (KeyTable::held)
    EachKeyDown, // in the frame after a key-down message, auto-repeat included (KeyTable::pressed)
};

enum class Control : int {
    Quit,
    SwitchScreen,
    Language,
    Lighting,
    SpeedXDown,
    SpeedXUp,
    SpeedYDown,
    SpeedYUp,
    SpeedZDown,
    SpeedZUp,
    StopX,
    StopY,
    StopZ,
    Slow,
    Reset,
    WireFrame,
    // The texture sizes, in the order the frame tries them: 1 to 9, then 0.
    Size2,
    Size4,
    Size8,
    Size16,
    Size32,
    Size64,
    Size128,
    Size256,
    Size512,
    Size1,
    Blue,
    HideBase,
    TextureView,
    FillRate,
    NextMode,
    ShiftUp,
    ShiftDown,
    LayerUp,
    LayerDown,
    Help,
    Screenshot,
    Forward,
    ForwardButton,
    Back,
    BackButton,
    MoveUp,
    MoveDown,
    MoveRight,
    MoveLeft,
    TurnRight,
    TurnLeft,
    LookUp,
    LookDown,
};

constexpr int ControlCount = static_cast<int>(Control::LookDown) + 1;

struct TextColour {
    float red, green, blue;
};

constexpr TextColour White{1.0f, 1.0f, 1.0f};

// One line of the help box, placed in the font's 800 x 600 text space by column and row (row 0
// is the top line); 7-bit ASCII, the Slovak without diacritics.
struct HelpLine {
    int row; // 0: no line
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

constexpr float ScaledLineXScale = 0.8f;
constexpr float ScaledLineYScale = 1.0f;

struct ControlRow {
    Control control;
    const char* keyName; // as the README's key tables name it
    int key;             // virtual-key code (platform/virtual_keys.h)
    Press press;
    // 0: none. A held control needs withKey held in the same frame and withoutKey not held (the
    // pair's other key for a stop). A one-shot control is judged at its key-down: withKey, a
    // modifier, down at that moment (Ctrl for the language), or withoutKey up (Ctrl for the
    // lighting).
    int withKey;
    int withoutKey;
    HelpLine help[2]; // the help box's lines that explain it (row 0: none)
};

// Indexed by Control.
extern const ControlRow controlTable[ControlCount];

const ControlRow& controlRow(Control control);
int controlKey(Control control);
// Whether the control acts in this frame, by its row.
bool acts(const KeyTable& keys, Control control);
