/*
 * Turns the frame's view of the keys into answers about controls. A caller passes a Control to
 * acts(), which fetches that control's row by index and puts to the KeyTable the question the row
 * calls for: held, pressed, or pressed with or without a modifier. The rows are constants, and two
 * compile-time checks guard what the lookups take for granted: the order of the rows, and which
 * keys may qualify a one-shot control. The same rows carry the help lines in both languages, so a
 * key and its explanation are changed in one place.
 */
#include "state/controls.h"

namespace {

// Shared by both lines of the FillRate row, which together make one sentence.
constexpr TextColour FillRateColour{1.0f, 0.5f, 0.5f};

// Fills the unused places of a row's two help entries; row 0 is what marks it as no line.
constexpr HelpLine None{0, 0, 0, White, "", "", false, false};

// The usual help line: column 15, white, unscaled. Unscaled text may have at most 57 characters
// here: 57 end at 165 + 616 + 16 = 797, a 58th would end at 808, past the 800 units. Longer text,
// another column or another colour needs a HelpLine written out, as in the StopY and FillRate
// rows.
constexpr HelpLine line(int row, const char* english, const char* slovak) {
    return HelpLine{row, 15, 1, White, english, slovak, false, false};
}

constexpr Press Held = Press::Held;
constexpr Press EachKeyDown = Press::EachKeyDown;

} // namespace

// clang-format off
constexpr ControlRow controlTable[ControlCount] = {
    {Control::Quit, "Escape", vk::Escape, Held, 0, 0, {None, None}},
    {Control::SwitchScreen, "F1", vk::F1, EachKeyDown, 0, 0, {None, None}},
    {Control::Language, "Ctrl+L", 'L', EachKeyDown, vk::Control, 0, {None, None}},
    {Control::Lighting, "L", 'L', EachKeyDown, 0, vk::Control,
     {line(14, "L - on/off lighting", "L - zapne/vypne svetlo"), None}},
    {Control::SpeedXDown, "W", 'W', Held, 0, 0, {None, None}},
    {Control::SpeedXUp, "S", 'S', Held, 0, 0, {None, None}},
    {Control::SpeedYDown, "A", 'A', Held, 0, 0,
     {line(19, "AD, WS, EX - rotate objecst in axis x, y, z", "AD, WS, EX - rotuje objekt podla smerov x, y, z"),
      None}},
    {Control::SpeedYUp, "D", 'D', Held, 0, 0, {None, None}},
    {Control::SpeedZDown, "X", 'X', Held, 0, 0, {None, None}},
    {Control::SpeedZUp, "E", 'E', Held, 0, 0, {None, None}},
    {Control::StopX, "W+S", 'W', Held, 'S', 0, {None, None}},
    {Control::StopY, "A+D", 'A', Held, 'D', 0,
     {{20, 15, 1, White, "A and simultaneously D - stop rotation x, similarly also for y,z axis",
       "A a zaroven D - stop rotacia x, podobne aj pre osi y,z", true, false},
      None}},
    {Control::StopZ, "X+E", 'X', Held, 'E', 0, {None, None}},
    {Control::Slow, "Shift", vk::Shift, Held, 0, 0, {None, None}},
    {Control::Reset, "R", 'R', EachKeyDown, 0, 0, {None, None}},
    {Control::WireFrame, "P", 'P', EachKeyDown, 0, 0,
     {line(13, "P - on/off wire frame", "P - zapne/vypne zobrazovanie ciar"), None}},
    {Control::Size2, "1", '1', Held, 0, 0, {None, None}},
    {Control::Size4, "2", '2', Held, 0, 0, {None, None}},
    {Control::Size8, "3", '3', Held, 0, 0, {None, None}},
    {Control::Size16, "4", '4', Held, 0, 0, {None, None}},
    {Control::Size32, "5", '5', Held, 0, 0, {None, None}},
    {Control::Size64, "6", '6', Held, 0, 0, {None, None}},
    {Control::Size128, "7", '7', Held, 0, 0, {None, None}},
    {Control::Size256, "8", '8', Held, 0, 0, {None, None}},
    {Control::Size512, "9", '9', Held, 0, 0, {None, None}},
    {Control::Size1, "0", '0', Held, 0, 0,
     {line(11, "0,1,..,9 - set size of texture on 2^key", "0,1,..,9 - nastavuje velkost textury na 2^klavesu"),
      None}},
    {Control::Blue, "B", 'B', Held, 0, 0, {line(17, "B - blue", "B - modra, blue"), None}},
    {Control::HideBase, "K", 'K', Held, 0, 0, {line(16, "K - don't draw base", "K - nekresli zaklad"), None}},
    {Control::TextureView, "T", 'T', Held, 0, 0,
     {line(15, "T - show texture", "T - zobrazy vytvorenu texturu"), None}},
    {Control::FillRate, "F", 'F', Held, 0, 0,
     {{26, 15, 1, FillRateColour, "F - set count of layers, so that this is valid:",
       "F - nastavy pocet vrstiev tak ze plati:", false, false},
      {27, 25, 1, FillRateColour, "fillrate = fps*100 MTexels/s", "fillrate = fps*100 MTexels/s", false, false}}},
    {Control::NextMode, "Space", vk::Space, EachKeyDown, 0, 0,
     {line(8, "space - change type of blur: radial, vertical, horizontal",
           "medzernik - meni typ bluru: radial, vertical, horizontal"),
      None}},
    {Control::ShiftUp, "M", 'M', Held, 0, 0,
     {line(9, "M - increase maximal shift", "M - zvacsuje maximalny posuv"), None}},
    {Control::ShiftDown, "N", 'N', Held, 0, 0,
     {line(10, "N - decrease maximal shift", "N - zmensuje maximalny posuv"), None}},
    {Control::LayerUp, "keypad +", vk::Add, EachKeyDown, 0, 0,
     {line(6, "+ on numeric. - increase count of layers", "+ na numer. - zvacsuje pocet vrstiev"), None}},
    {Control::LayerDown, "keypad \u2212", vk::Subtract, EachKeyDown, 0, 0,
     {line(7, "- on numeric. - decrease count of layers", "- na numer. - zmensuje pocet vrstiev"), None}},
    {Control::Help, "H", 'H', Held, 0, 0, {line(28, "H - help", "H - help"), None}},
    {Control::Screenshot, "S", 'S', EachKeyDown, 0, 0, {None, None}},
    {Control::Forward, "Up", vk::Up, Held, 0, 0, {None, None}},
    {Control::ForwardButton, "left mouse button", vk::LeftButton, Held, 0, 0, {None, None}},
    {Control::Back, "Down", vk::Down, Held, 0, 0, {None, None}},
    {Control::BackButton, "right mouse button", vk::RightButton, Held, 0, 0, {None, None}},
    {Control::MoveUp, "Home", vk::Home, Held, 0, 0, {None, None}},
    {Control::MoveDown, "End", vk::End, Held, 0, 0, {None, None}},
    {Control::MoveRight, "Insert", vk::Insert, Held, 0, 0, {None, None}},
    {Control::MoveLeft, "Delete", vk::Delete, Held, 0, 0, {None, None}},
    {Control::TurnRight, "Right", vk::Right, Held, 0, 0, {None, None}},
    {Control::TurnLeft, "Left", vk::Left, Held, 0, 0, {None, None}},
    {Control::LookUp, "Page Down", vk::Next, Held, 0, 0, {None, None}},
    {Control::LookDown, "Page Up", vk::Prior, Held, 0, 0, {None, None}},
};
// clang-format on

namespace {

// Row i must hold the control whose value is i; Lighting, value 3, has to be the fourth row. A
// forgotten row shifts those after it, and the places left at the end are zero-filled, which reads
// as Quit, so that is caught too. ControlCount is taken from LookDown, so a new control has to be
// added before it.
constexpr bool inControlOrder() {
    for (int i = 0; i < ControlCount; ++i)
        if (static_cast<int>(controlTable[i].control) != i) return false;
    return true;
}
static_assert(inControlOrder(), "controlTable is indexed by Control: one row per control, in its order");

// The key table records at each key-down only the state of its modifiers.
constexpr bool oneShotsNeedOnlyModifiers() {
    // Held rows are passed over, since held() can be asked about two ordinary keys together, as
    // StopX does with W and S.
    for (const ControlRow& row : controlTable) {
        if (row.press != Press::EachKeyDown) continue;
        // acts() looks at withKey first and returns, so a withoutKey beside it would be ignored.
        if (row.withKey != 0 && row.withoutKey != 0) return false;
        // For a key that is not a modifier pressedWith() and pressedWithout() both return false,
        // and the control would never act.
        if (row.withKey != 0 && !KeyTable::isModifier(row.withKey)) return false;
        if (row.withoutKey != 0 && !KeyTable::isModifier(row.withoutKey)) return false;
    }
    return true;
}
static_assert(oneShotsNeedOnlyModifiers(), "a one-shot control is judged by one modifier at its key-down");

} // namespace

// The value is used as the index with no range check, so it must be one of the enumerators.
const ControlRow& controlRow(Control control) {
    return controlTable[static_cast<int>(control)];
}

// The key alone, without its condition: Language and Lighting both give 'L'.
int controlKey(Control control) {
    return controlRow(control).key;
}

bool acts(const KeyTable& keys, Control control) {
    const ControlRow& row = controlRow(control);
    // Each row is judged by itself and excludes no other: with W and S held, StopX, SpeedXDown and
    // SpeedXUp all act in the same frame.
    switch (row.press) {
    case Press::Held:
        // 0 stands for no condition and must be tested first; asking held(0) for it would keep
        // nearly every held control from acting.
        return keys.held(row.key) && (row.withKey == 0 || keys.held(row.withKey)) &&
               (row.withoutKey == 0 || !keys.held(row.withoutKey));
    case Press::EachKeyDown:
        // The modifier counts as it was at the key-down, not as it is now. If one frame gathers an
        // L with Ctrl and another L without it, Language and Lighting both act.
        if (row.withKey != 0) return keys.pressedWith(row.key, row.withKey);
        if (row.withoutKey != 0) return keys.pressedWithout(row.key, row.withoutKey);
        // A row without a condition takes the press whatever the modifiers were, so Ctrl+P
        // switches the wire frame as P does.
        return keys.pressed(row.key);
    }
    return false;
}
