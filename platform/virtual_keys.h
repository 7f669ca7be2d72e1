// Virtual-key codes: the index space of the key table. The values are the published Windows
// virtual-key values, so that settings, tests and help texts speak of keys the way users of the
// original tool did. Letters and main-keyboard digits are their ASCII characters ('A', '7').
#pragma once

namespace vk {

constexpr int LeftButton = 0x01;  // VK_LBUTTON
constexpr int RightButton = 0x02; // VK_RBUTTON
constexpr int Back = 0x08;
constexpr int Tab = 0x09;
constexpr int Return = 0x0D;
constexpr int Shift = 0x10;   // VK_SHIFT, either Shift key
constexpr int Control = 0x11; // VK_CONTROL, either Ctrl key
constexpr int Menu = 0x12;    // VK_MENU, Alt
constexpr int Escape = 0x1B;
constexpr int Space = 0x20;
constexpr int Prior = 0x21; // Page Up
constexpr int Next = 0x22;  // Page Down
constexpr int End = 0x23;
constexpr int Home = 0x24;
constexpr int Left = 0x25;
constexpr int Up = 0x26;
constexpr int Right = 0x27;
constexpr int Down = 0x28;
constexpr int Insert = 0x2D;
constexpr int Delete = 0x2E;
constexpr int Numpad0 = 0x60; // Numpad1..Numpad9 follow
constexpr int Multiply = 0x6A;
constexpr int Add = 0x6B; // keypad +
constexpr int Separator = 0x6C;
constexpr int Subtract = 0x6D; // keypad -
constexpr int Decimal = 0x6E;
constexpr int Divide = 0x6F;
constexpr int F1 = 0x70; // F2..F12 follow
constexpr int F4 = 0x73;
constexpr int F10 = 0x79;
constexpr int F12 = 0x7B;

constexpr int TableSize = 256;

} // namespace vk
