// The numbers at the start of a DXF line: a group code or a coordinate value. Only plain decimal
// forms count (no "inf", "nan" or hexadecimal), and a line without one gives 0.
#pragma once

#include <cstdint>

// Leading white space, an optional sign and decimal digits; saturates at the 32-bit range.
std::int32_t leadingInteger(const char* text);
// Leading white space, an optional sign, digits with an optional decimal point and an optional
// exponent, converted in double precision (an out-of-range value becomes an infinity or 0).
double leadingDecimal(const char* text);
