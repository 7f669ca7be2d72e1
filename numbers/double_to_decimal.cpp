// Exact binary to decimal: a double is m x 2^e with an integer m, that is m x 2^e or, for e < 0,
// m x 5^-e / 10^-e, so its decimal digits are those of one big integer. They are written out in
// full and rounded once at the digit asked for.
#include "numbers/double_to_decimal.h"

#include "numbers/big_integer.h"

#include <cmath>
#include <cstdint>

namespace {

// The longest double written out: 2^-1074 has 751 significant digits.
constexpr int MaxDigits = 800;
constexpr std::uint32_t TenToTheNine = 1000000000u;

// All digits of `value`, most significant first; returns how many.
int allDigits(BigInteger value, char* out) {
    char reversed[MaxDigits + 9];
    int count = 0;
    while (!value.isZero()) {
        std::uint32_t chunk = value.divide(TenToTheNine);
        const bool last = value.isZero();
        for (int i = 0; i < 9 && (!last || chunk != 0); ++i) {
            reversed[count++] = static_cast<char>('0' + chunk % 10);
            chunk /= 10;
        }
    }
    for (int i = 0; i < count; ++i) out[i] = reversed[count - 1 - i];
    return count;
}

// Adds one in the last of the `count` digits; returns whether it carried out of the first.
bool roundUp(char* digits, int count) {
    for (int i = count - 1; i >= 0; --i) {
        if (digits[i] != '9') {
            ++digits[i];
            return false;
        }
        digits[i] = '0';
    }
    digits[0] = '1';
    return true;
}

} // namespace

void significantDigits(double magnitude, int count, char* digits, int& exponent) {
    int binary = 0;
    const double fraction = std::frexp(magnitude, &binary);
    auto mantissa = static_cast<std::uint64_t>(std::ldexp(fraction, 53));
    binary -= 53;
    while ((mantissa & 1) == 0 && binary < 0) {
        mantissa >>= 1;
        ++binary;
    }
    BigInteger value(mantissa);
    int decimal = 0;
    if (binary >= 0) {
        value.shiftLeft(binary);
    } else {
        value.multiplyByPowerOfFive(-binary);
        decimal = binary;
    }
    char all[MaxDigits];
    const int length = allDigits(value, all);
    exponent = length - 1 + decimal;
    for (int i = 0; i < count; ++i) digits[i] = i < length ? all[i] : '0';
    if (length <= count) return;
    // The rest decides: above half up, below half down, exactly half to an even last digit.
    bool rest = false;
    for (int i = count + 1; i < length && !rest; ++i) rest = all[i] != '0';
    const char first = all[count];
    const bool up = first > '5' || (first == '5' && (rest || (digits[count - 1] - '0') % 2 == 1));
    if (up && roundUp(digits, count)) ++exponent;
}
