// Exact decimal to binary: the digits as a big integer, scaled by the power of ten exactly, then
// rounded once. Numbers of up to 15 digits with a power of ten up to 10^22 take the short way of
// one correctly rounded multiplication or division, which gives the same double.
#include "numbers/decimal_to_double.h"

#include "numbers/big_integer.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace {

// Every double and every midpoint between two of them has at most 767 significant digits, so of
// a longer number only whether the rest is zero can change the rounding.
constexpr int KeptDigits = 768;
// Far beyond any exponent that leaves a finite, non-zero double.
constexpr std::int64_t ExponentLimit = 100000;

constexpr double ExactPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                       1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// value = digits (as an integer) x 10^exponent, plus something below the last digit's place
// when `inexact` is set.
struct Decimal {
    char digits[KeptDigits];
    int count = 0;
    std::int64_t exponent = 0;
    bool inexact = false;
};

std::size_t readMantissa(const char* text, std::size_t length, Decimal& d) {
    std::size_t i = 0;
    bool afterPoint = false;
    for (; i < length; ++i) {
        const char c = text[i];
        if (c == '.' && !afterPoint) {
            afterPoint = true;
            continue;
        }
        if (!isDigit(c)) break;
        if (d.count == 0 && c == '0') {
            if (afterPoint) --d.exponent;
        } else if (d.count < KeptDigits) {
            d.digits[d.count++] = c;
            if (afterPoint) --d.exponent;
        } else {
            d.inexact = d.inexact || c != '0';
            if (!afterPoint) ++d.exponent;
        }
    }
    return i;
}

// [eE][+-]digits at text[i], added to the exponent; anything else is left alone.
void readExponent(const char* text, std::size_t length, std::size_t i, Decimal& d) {
    if (i >= length || (text[i] != 'e' && text[i] != 'E')) return;
    std::size_t j = i + 1;
    const bool negative = j < length && text[j] == '-';
    if (j < length && (text[j] == '+' || text[j] == '-')) ++j;
    if (j >= length || !isDigit(text[j])) return;
    std::int64_t value = 0;
    for (; j < length && isDigit(text[j]); ++j)
        if (value < ExponentLimit) value = value * 10 + (text[j] - '0');
    d.exponent += negative ? -value : value;
}

int bitLength(std::uint64_t value) {
    int bits = 0;
    for (; value != 0; value >>= 1) ++bits;
    return bits;
}

// quotient x 2^binaryExponent, plus a little more when `inexact`, rounded to the nearest double.
double roundToDouble(std::uint64_t quotient, int binaryExponent, bool inexact) {
    const int length = bitLength(quotient);
    const int top = binaryExponent + length - 1; // the value lies in [2^top, 2^(top + 1))
    if (top > 1023) return std::numeric_limits<double>::infinity();
    // Below 2^-1022 the doubles keep only the bits down to 2^-1074.
    const int precision = top >= -1022 ? 53 : 53 - (-1022 - top);
    if (precision < 0) return 0.0;
    const int dropped = length - precision;
    if (dropped <= 0) return std::ldexp(static_cast<double>(quotient), binaryExponent);
    std::uint64_t kept = dropped >= 64 ? 0 : quotient >> dropped;
    const std::uint64_t rest = quotient & ((std::uint64_t(1) << dropped) - 1);
    const std::uint64_t half = std::uint64_t(1) << (dropped - 1);
    if (rest > half || (rest == half && (inexact || (kept & 1) != 0))) ++kept;
    return std::ldexp(static_cast<double>(kept), binaryExponent + dropped);
}

double exactly(const Decimal& d) {
    BigInteger value = BigInteger::fromDecimal(d.digits, d.count);
    bool inexact = d.inexact;
    if (d.exponent >= 0) {
        value.multiplyByPowerOfTen(static_cast<int>(d.exponent));
        const int bits = value.bitLength();
        const int shift = bits > 63 ? bits - 63 : 0;
        inexact = value.shiftRight(shift) || inexact;
        return roundToDouble(value.low64(), shift, inexact);
    }
    BigInteger divisor = BigInteger::powerOfTen(static_cast<int>(-d.exponent));
    // A quotient of 62 or 63 bits: more than the 53 kept, and the remainder tells the rest.
    const int shift = divisor.bitLength() + 62 - value.bitLength();
    if (shift >= 0)
        value.shiftLeft(shift);
    else
        divisor.shiftLeft(-shift);
    const std::uint64_t quotient = divideToQuotientOf63Bits(value, divisor);
    return roundToDouble(quotient, -shift, inexact || !value.isZero());
}

} // namespace

double decimalToDouble(const char* text, std::size_t length) {
    Decimal d;
    readExponent(text, length, readMantissa(text, length, d), d);
    if (d.count == 0) return 0.0;
    // Zeros at the end only move the exponent.
    while (d.count > 1 && d.digits[d.count - 1] == '0') {
        --d.count;
        ++d.exponent;
    }
    // The value lies in [10^(magnitude - 1), 10^magnitude).
    const std::int64_t magnitude = d.count + d.exponent;
    if (magnitude > 310) return std::numeric_limits<double>::infinity();
    if (magnitude < -323) return 0.0;
    if (!d.inexact && d.count <= 15 && d.exponent >= -22 && d.exponent <= 22) {
        std::uint64_t integer = 0;
        for (int i = 0; i < d.count; ++i)
            integer = integer * 10 + static_cast<std::uint64_t>(d.digits[i] - '0');
        const double value = static_cast<double>(integer);
        return d.exponent >= 0 ? value * ExactPowersOfTen[d.exponent] : value / ExactPowersOfTen[-d.exponent];
    }
    return exactly(d);
}
