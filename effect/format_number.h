// Numbers of the text display as text, independent of the C library's locale and of how its
// printf writes exponents.
#pragma once

#include <cstddef>
#include <cstdint>

// Four significant digits: fixed notation for 0.1 <= |value| < 10000 (and for 0), otherwise
// d.ddde+xxx with a signed three-digit exponent; trailing zeros after the point are dropped, the
// point stays ("60.", "1.235e+004", "5.e-002", "10000"). Infinities and NaN read "inf", "-inf"
// and "nan".
//
// Writes at most size - 1 characters and a terminating zero into out (nothing when size is 0);
// returns the length of the whole text, so a result >= size means it was cut short.
std::size_t formatNumber(double value, char* out, std::size_t size);

// The digits of value with a leading "-" when negative; bounded and returning as formatNumber.
std::size_t formatInteger(std::int32_t value, char* out, std::size_t size);

// A copy time in seconds as milliseconds, computed in double precision, followed by " ms"
// ("0.123 ms"); bounded and returning as formatNumber.
std::size_t formatMilliseconds(float seconds, char* out, std::size_t size);

// The first `count` (1 to 40) significant digits of `magnitude` (finite and above 0), correctly
// rounded (ties to even) as std::to_chars(..., std::chars_format::scientific, count - 1) writes
// them, into `digits` as '0'-'9' without a terminator; `exponent` receives the decimal exponent
// of the first, so that magnitude ~ d.ddd... x 10^exponent. Independent of the locale, and
// without allocating.
void significantDigits(double magnitude, int count, char* digits, int& exponent);
