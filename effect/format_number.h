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
