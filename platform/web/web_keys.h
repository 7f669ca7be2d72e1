// The browser's keys to virtual-key codes, through one table.
#pragma once

namespace platform::web {

// The virtual-key code of a key event, from its keyCode (which the browser gives as the
// virtual-key code) and, for the numeric keypad, its code ("Numpad7"): the keypad's keyCode follows
// Num Lock (Home in place of 7 when it is off), its code does not. 0 when the key has none.
int virtualKeyOf(unsigned long keyCode, const char* code);

// Keys the browser keeps for itself as well (reload, its own full screen, developer tools): the
// program sees them, and the browser still acts on them.
bool browserKeepsKey(int virtualKey);

} // namespace platform::web
