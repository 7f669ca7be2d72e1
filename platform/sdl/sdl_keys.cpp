/*
 * Translates an SDL key code into a virtual-key code: letters and main-keyboard digits by
 * arithmetic on their ranges, other keys by a search through a constant table. No state is kept,
 * so the result depends on the key code alone.
 */
#include "platform/sdl/sdl_keys.h"

#include "platform/virtual_keys.h"

namespace {

// One row of the table; several SDL keys may share a virtual key, as the left and right Shift do,
// so the way back is not unique.
struct KeyPair {
    SDL_Keycode sdl;
    int virtualKey;
};

// Letters and main-keyboard digits are handled by range below; everything else is listed here.
const KeyPair keyPairs[] = {
    {SDLK_ESCAPE, vk::Escape},    {SDLK_SPACE, vk::Space},       {SDLK_RETURN, vk::Return},
    {SDLK_KP_ENTER, vk::Return},  {SDLK_TAB, vk::Tab},           {SDLK_BACKSPACE, vk::Back},
    {SDLK_LSHIFT, vk::Shift},     {SDLK_RSHIFT, vk::Shift},      {SDLK_LCTRL, vk::Control},
    {SDLK_RCTRL, vk::Control},    {SDLK_LALT, vk::Menu},         {SDLK_RALT, vk::Menu},
    {SDLK_PAGEUP, vk::Prior},     {SDLK_PAGEDOWN, vk::Next},     {SDLK_END, vk::End},
    {SDLK_HOME, vk::Home},        {SDLK_LEFT, vk::Left},         {SDLK_UP, vk::Up},
    {SDLK_RIGHT, vk::Right},      {SDLK_DOWN, vk::Down},         {SDLK_INSERT, vk::Insert},
    {SDLK_DELETE, vk::Delete},    {SDLK_KP_0, vk::Numpad0 + 0},  {SDLK_KP_1, vk::Numpad0 + 1},
    {SDLK_KP_2, vk::Numpad0 + 2}, {SDLK_KP_3, vk::Numpad0 + 3},  {SDLK_KP_4, vk::Numpad0 + 4},
    {SDLK_KP_5, vk::Numpad0 + 5}, {SDLK_KP_6, vk::Numpad0 + 6},  {SDLK_KP_7, vk::Numpad0 + 7},
    {SDLK_KP_8, vk::Numpad0 + 8}, {SDLK_KP_9, vk::Numpad0 + 9},  {SDLK_KP_MULTIPLY, vk::Multiply},
    {SDLK_KP_PLUS, vk::Add},      {SDLK_KP_MINUS, vk::Subtract}, {SDLK_KP_PERIOD, vk::Decimal},
    {SDLK_KP_DIVIDE, vk::Divide}, {SDLK_F1, vk::F1 + 0},         {SDLK_F2, vk::F1 + 1},
    {SDLK_F3, vk::F1 + 2},        {SDLK_F4, vk::F1 + 3},         {SDLK_F5, vk::F1 + 4},
    {SDLK_F6, vk::F1 + 5},        {SDLK_F7, vk::F1 + 6},         {SDLK_F8, vk::F1 + 7},
    {SDLK_F9, vk::F1 + 8},        {SDLK_F10, vk::F1 + 9},        {SDLK_F11, vk::F1 + 10},
    {SDLK_F12, vk::F1 + 11},
};

} // namespace

int virtualKeyOf(SDL_Keycode key) {
    // SDL's letter codes are the lowercase characters in sequence, while the result is the
    // capital: SDLK_c lies 2 past SDLK_a and gives 'A' + 2, which is 'C'.
    if (key >= SDLK_a && key <= SDLK_z) return 'A' + (key - SDLK_a);
    if (key >= SDLK_0 && key <= SDLK_9) return '0' + (key - SDLK_0);
    for (const KeyPair& pair : keyPairs)
        if (pair.sdl == key) return pair.virtualKey;
    // The key event handler drops a key whose code is 0, so a key missing from the table never
    // reaches the program.
    return 0;
}
