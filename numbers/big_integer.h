// An unsigned integer of up to 4096 bits in a fixed array, enough for any double written out in
// decimal and for any decimal number that rounds to a finite, non-zero double (at most 768
// significant digits kept, powers of ten down to 10^-1091). No allocation: the conversions run in
// the frame. An operation whose result would not fit is a fault of its caller.
#pragma once

#include <cstdint>

class BigInteger {
  public:
    static constexpr int Limbs = 128; // 32 bits each

    BigInteger() = default;
    explicit BigInteger(std::uint64_t value);

    // The decimal digits '0'-'9' of `digits`, most significant first.
    static BigInteger fromDecimal(const char* digits, int count);
    static BigInteger powerOfTen(int exponent);

    void multiply(std::uint32_t factor);
    void add(std::uint32_t addend);
    void multiplyByPowerOfFive(int exponent);
    void multiplyByPowerOfTen(int exponent);
    void shiftLeft(int bits);
    // Returns whether any bit shifted out was set.
    bool shiftRight(int bits);
    // Divides in place and returns the remainder.
    std::uint32_t divide(std::uint32_t divisor);
    // this -= other; other must not be larger.
    void subtract(const BigInteger& other);

    int bitLength() const;
    bool isZero() const { return used == 0; }
    std::uint64_t low64() const;
    // -1, 0 or 1 as this is less than, equal to or greater than other.
    int compare(const BigInteger& other) const;

  private:
    void trim();

    std::uint32_t limb[Limbs] = {}; // least significant first
    int used = 0;                   // limbs in use; the highest of them is not zero
};

// floor(dividend / divisor) for a dividend with exactly 62 more bits than the divisor, so that
// the quotient has 62 or 63 bits; the dividend is left holding the remainder.
std::uint64_t divideToQuotientOf63Bits(BigInteger& dividend, const BigInteger& divisor);
