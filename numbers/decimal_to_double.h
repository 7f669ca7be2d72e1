// A decimal number as the nearest double (ties to even), as std::from_chars gives it: digits with
// an optional decimal point and an optional exponent ("12", "0.25", "1e-3", ".5", "7."), no sign,
// no white space, independent of the locale. A value beyond the largest double is an infinity, a
// value below half the smallest one is 0; subnormal values are kept.
#pragma once

#include <cstddef>

// Reads the number at `text`, at most `length` characters, up to the first character that does
// not belong to it; an exponent mark without digits after it ends the number before the mark.
// Without any digit the result is 0.
double decimalToDouble(const char* text, std::size_t length);
