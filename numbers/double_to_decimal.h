// The leading decimal digits of a double, correctly rounded (ties to even), as
// std::to_chars(..., std::chars_format::scientific, count - 1) writes them, independent of the
// locale and without allocating.
#pragma once

// The first `count` (1 to 40) significant digits of `magnitude` (finite and above 0) into
// `digits` as '0'-'9', without a terminator; `exponent` receives the decimal exponent of the
// first, so that magnitude ~ d.ddd... x 10^exponent.
void significantDigits(double magnitude, int count, char* digits, int& exponent);
