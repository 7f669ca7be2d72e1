/*
 * Does arithmetic in place on 32-bit limbs, lowest first, with 64-bit intermediates to hold
 * carries, borrows and remainders. Operations that change limbs finish with trim(), so the top
 * limb in use is not zero and the limbs above it are; compare, bitLength, add and low64 depend on
 * that. The quotient of two big values is built from the shift, compare and subtract operations.
 */
#include "numbers/big_integer.h"

namespace {

// The largest powers of ten and of five that fit in 32 bits, so one multiply() takes in as many
// factors as it can.
constexpr std::uint32_t TenToTheNine = 1000000000u;
constexpr std::uint32_t FiveToTheThirteen = 1220703125u;

} // namespace

BigInteger::BigInteger(std::uint64_t value) {
    limb[0] = static_cast<std::uint32_t>(value);
    limb[1] = static_cast<std::uint32_t>(value >> 32);
    used = 2;
    trim();
}

BigInteger BigInteger::fromDecimal(const char* digits, int count) {
    BigInteger result;
    int i = 0;
    // Nine digits at a time: one multiplication by 10^9 and one addition each.
    const int head = count % 9;
    // The short chunk goes first so that the later ones are full: 20 digits are read as 2, 9 and
    // 9. With `count` 0 the result stays zero.
    for (int chunk = head == 0 ? 9 : head; i < count; chunk = 9) {
        std::uint32_t value = 0;
        std::uint32_t scale = 1;
        for (int k = 0; k < chunk; ++k, ++i) {
            value = value * 10 + static_cast<std::uint32_t>(digits[i] - '0');
            scale *= 10;
        }
        result.multiply(scale);
        result.add(value);
    }
    return result;
}

BigInteger BigInteger::powerOfTen(int exponent) {
    BigInteger result(1);
    result.multiplyByPowerOfTen(exponent);
    return result;
}

void BigInteger::multiply(std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (int i = 0; i < used; ++i) {
        // Cannot overflow: (2^32 - 1)^2 + (2^32 - 1) is below 2^64.
        const std::uint64_t product = static_cast<std::uint64_t>(limb[i]) * factor + carry;
        limb[i] = static_cast<std::uint32_t>(product);
        carry = product >> 32;
    }
    if (carry != 0 && used < Limbs) limb[used++] = static_cast<std::uint32_t>(carry);
    trim();
}

void BigInteger::add(std::uint32_t addend) {
    std::uint64_t carry = addend;
    for (int i = 0; carry != 0 && i < Limbs; ++i) {
        const std::uint64_t sum = static_cast<std::uint64_t>(limb[i]) + carry;
        limb[i] = static_cast<std::uint32_t>(sum);
        carry = sum >> 32;
        // The carry moved into a limb not yet in use: 2^32 - 1 plus 1 leaves limb 0 at zero and
        // puts 1 in limb 1.
        if (i >= used) used = i + 1;
    }
    trim();
}

void BigInteger::multiplyByPowerOfFive(int exponent) {
    for (; exponent >= 13; exponent -= 13) multiply(FiveToTheThirteen);
    std::uint32_t rest = 1;
    for (; exponent > 0; --exponent) rest *= 5;
    multiply(rest);
}

void BigInteger::multiplyByPowerOfTen(int exponent) {
    for (; exponent >= 9; exponent -= 9) multiply(TenToTheNine);
    std::uint32_t rest = 1;
    for (; exponent > 0; --exponent) rest *= 10;
    multiply(rest);
}

void BigInteger::shiftLeft(int bits) {
    if (used == 0 || bits <= 0) return;
    const int whole = bits / 32;
    const int part = bits % 32;
    // From the top down, because each limb is made from lower ones that must still hold their old
    // values. For 40 bits, limb 2 becomes limb 1 << 8 | limb 0 >> 24. A `part` of 0 skips the
    // second half, as a shift by 32 is undefined.
    for (int i = Limbs - 1; i >= 0; --i) {
        const int from = i - whole;
        std::uint32_t value = 0;
        if (from >= 0 && from < used) value = limb[from] << part;
        if (part != 0 && from - 1 >= 0 && from - 1 < used) value |= limb[from - 1] >> (32 - part);
        limb[i] = value;
    }
    used = Limbs;
    trim();
}

bool BigInteger::shiftRight(int bits) {
    if (used == 0 || bits <= 0) return false;
    const int whole = bits / 32;
    const int part = bits % 32;
    bool lost = false;
    // The bits that fall out are tested before the loop below overwrites them; 5 shifted by 1
    // gives 2 and true.
    for (int i = 0; i < whole && i < used; ++i) lost = lost || limb[i] != 0;
    if (part != 0 && whole < used) lost = lost || (limb[whole] & ((1u << part) - 1)) != 0;
    for (int i = 0; i < used; ++i) {
        const int from = i + whole;
        std::uint32_t value = 0;
        if (from < used) value = limb[from] >> part;
        if (part != 0 && from + 1 < used) value |= limb[from + 1] << (32 - part);
        limb[i] = value;
    }
    trim();
    return lost;
}

std::uint32_t BigInteger::divide(std::uint32_t divisor) {
    std::uint64_t remainder = 0;
    for (int i = used - 1; i >= 0; --i) {
        // The remainder is below the divisor, so each partial quotient fits in one limb. The
        // divisor must not be zero.
        const std::uint64_t value = (remainder << 32) | limb[i];
        limb[i] = static_cast<std::uint32_t>(value / divisor);
        remainder = value % divisor;
    }
    trim();
    return static_cast<std::uint32_t>(remainder);
}

void BigInteger::subtract(const BigInteger& other) {
    std::int64_t borrow = 0;
    for (int i = 0; i < used; ++i) {
        std::int64_t value = static_cast<std::int64_t>(limb[i]) - borrow;
        if (i < other.used) value -= other.limb[i];
        borrow = value < 0 ? 1 : 0;
        // A negative difference borrows 2^32 from the next limb: in 2^32 - 1 the low limb becomes
        // 0xFFFFFFFF and the high one 0.
        limb[i] = static_cast<std::uint32_t>(value + (borrow << 32));
    }
    trim();
}

int BigInteger::bitLength() const {
    if (used == 0) return 0;
    int bits = 32 * (used - 1);
    for (std::uint32_t top = limb[used - 1]; top != 0; top >>= 1) ++bits;
    return bits;
}

std::uint64_t BigInteger::low64() const {
    return static_cast<std::uint64_t>(limb[0]) | (static_cast<std::uint64_t>(limb[1]) << 32);
}

int BigInteger::compare(const BigInteger& other) const {
    if (used != other.used) return used < other.used ? -1 : 1;
    for (int i = used - 1; i >= 0; --i)
        if (limb[i] != other.limb[i]) return limb[i] < other.limb[i] ? -1 : 1;
    return 0;
}

void BigInteger::trim() {
    while (used > 0 && limb[used - 1] == 0) --used;
}

std::uint64_t divideToQuotientOf63Bits(BigInteger& dividend, const BigInteger& divisor) {
    BigInteger shifted = divisor;
    shifted.shiftLeft(62);
    std::uint64_t quotient = 0;
    // Binary long division: bit b is set when divisor x 2^b still fits in what is left of the
    // dividend.
    for (int bit = 62; bit >= 0; --bit) {
        if (dividend.compare(shifted) >= 0) {
            dividend.subtract(shifted);
            quotient |= std::uint64_t(1) << bit;
        }
        // Exact for the first 62 rounds, as the low 62 bits started as zero; the shift after bit 0
        // is not used.
        shifted.shiftRight(1);
    }
    return quotient;
}
