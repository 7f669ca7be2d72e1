// SDL key codes to virtual-key codes, through one table.
#pragma once

#include <SDL2/SDL_keycode.h>

// The virtual-key code of an SDL key, or 0 when the key has none.
int virtualKeyOf(SDL_Keycode key);
