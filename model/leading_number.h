// The numbers at the start of a text: the DXF reader's group codes and coordinate values, and
// the settings file's values. Only plain decimal forms count (no "inf", "nan" or hexadecimal),
// the locale plays no part, and a text without a number gives 0.
#pragma once

#include <cstddef>
#include <cstdint>

// An optional sign and decimal digits, read up to the first other character; white space before
// them is not skipped (see skipWhiteSpace). A number beyond 32 bits is held at the nearest 32-bit
// limit, as the C library's atoi does on Windows, so that an absurd size stays an absurd size.
std::int32_t leadingInteger(const char* text);
// The text after its leading white space: space, tab, line feed, vertical tab, form feed and
// carriage return.
const char* skipWhiteSpace(const char* text);
// Leading white space, an optional sign, digits with an optional decimal point and an optional
// exponent, converted in double precision (an out-of-range value becomes an infinity or 0).
double leadingDecimal(const char* text);

// An unsigned decimal number as the nearest double (ties to even), as std::from_chars reads it:
// digits with an optional decimal point and an optional exponent ("12", "0.25", "1e-3", ".5",
// "7."), no sign, no white space, at most `length` characters from `text`, up to the first
// character that does not belong to it. An exponent mark without digits after it ends the number
// before the mark. Without any digit the result is 0; a value beyond the largest double is an
// infinity, one below half the smallest is 0, and subnormal values are kept.
double decimalToDouble(const char* text, std::size_t length);
