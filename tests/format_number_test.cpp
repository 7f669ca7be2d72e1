#include "effect/format_number.h"
#include "tests/support/decimal_comma_locale.h"

#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>

namespace {

// The longest text expected in the tables is 11 characters, so 30 bytes never cut it and the
// returned length must equal strlen, terminator not counted.
std::string formatted(double value) {
    char text[30];
    const std::size_t length = formatNumber(value, text, sizeof text);
    EXPECT_EQ(length, std::strlen(text));
    return text;
}

// The returned length includes the " ms" suffix.
std::string milliseconds(float seconds) {
    char text[30];
    const std::size_t length = formatMilliseconds(seconds, text, sizeof text);
    EXPECT_EQ(length, std::strlen(text));
    return text;
}

struct NumberCase {
    double value;
    const char* text;
};

// The notation follows the value's exponent before rounding. 9999.7 has exponent 3, stays fixed
// and carries to "10000", while 10000 itself has exponent 4 and becomes "1.e+004". In the same way
// 0.099996 has exponent -2 and carries to "1.e-001", not to "0.1".
const NumberCase numberCases[] = {
    // The documented examples.
    {60, "60."},
    {59.94, "59.94"},
    {123.456, "123.5"},
    {1234.4, "1234"},
    {9999.7, "10000"},
    {12345, "1.235e+004"},
    {20000, "2.e+004"},
    {0.4, "0.4"},
    {0.05, "5.e-002"},
    {0.0123, "1.23e-002"},
    {0.099996, "1.e-001"},
    {0, "0."},
    {-0.1, "-0.1"},
    {99.996, "100."},
    // Zero never carries a sign; negatives keep theirs through a carry.
    {-0.0, "0."},
    {-9999.7, "-10000"},
    {-0.2, "-0.2"},
    {-12345, "-1.235e+004"},
    // The edges of fixed notation: 0.1 and 9999.x stay fixed, 10000 and 0.09999 do not.
    {0.1, "0.1"},
    {0.99996, "1."},
    {9.9996, "10."},
    {9999.4, "9999"},
    {10000, "1.e+004"},
    {0.09999, "9.999e-002"},
    {1, "1."},
    {1000, "1000"},
    {0.12344, "0.1234"},
    {0.12345, "0.1235"},
    // Rounding looks at the fifth of the 17 digits: 1.2345 is 1.2344999999999999 as a double,
    // 0.12345 is 1.2345000000000000e-01.
    {1.2345, "1.234"},
    {1.23449, "1.234"},
    {1.23451, "1.235"},
    // Exponents: carries into a new exponent, the widest and the smallest.
    {9.9996e99, "1.e+100"},
    {9.9996e-100, "1.e-099"},
    {1e-5, "1.e-005"},
    {1e300, "1.e+300"},
    {std::numeric_limits<double>::max(), "1.798e+308"},
    {std::numeric_limits<double>::denorm_min(), "4.941e-324"},
    // Not numbers at all.
    {std::numeric_limits<double>::infinity(), "inf"},
    {-std::numeric_limits<double>::infinity(), "-inf"},
    {std::numeric_limits<double>::quiet_NaN(), "nan"},
};

struct CopyTimeCase {
    float seconds;
    const char* text;
};

// Copy times are single-precision seconds shown as milliseconds.
const CopyTimeCase copyTimeCases[] = {
    {0.000123f, "0.123 ms"}, {0.0015f, "1.5 ms"}, {0.00005f, "5.e-002 ms"},
    {0.0f, "0. ms"},         {0.5f, "500. ms"},   {20.0f, "2.e+004 ms"},
};

// Shared by two tests, so that the decimal comma locale is held to exactly the same texts as the
// ordinary one.
void expectAllCases() {
    for (const NumberCase& c : numberCases) EXPECT_EQ(formatted(c.value), c.text) << "value " << c.value;
    for (const CopyTimeCase& c : copyTimeCases)
        EXPECT_EQ(milliseconds(c.seconds), c.text) << "seconds " << c.seconds;
}

TEST(FormatNumber, WritesFourSignificantDigits) {
    expectAllCases();
}

TEST(FormatNumber, IgnoresTheLocale) {
    const DecimalCommaLocale german;
    if (!german.active()) GTEST_SKIP() << "no German locale is installed or can be compiled";
    char printed[8];
    // Proves that the locale is really in force. Without a comma here the cases below would pass
    // without testing anything.
    std::snprintf(printed, sizeof printed, "%.1f", 0.5);
    EXPECT_STREQ(printed, "0,5") << "locale " << german.active() << " does not write a decimal comma";
    expectAllCases();
}

// Any finite value: the text reads back within half a unit of its fourth significant digit, in
// the notation that the value's own exponent selects, with a signed three-digit exponent.
TEST(FormatNumber, ReadsBackWithinHalfAUnitOfTheFourthDigit) {
    std::mt19937_64 random(20261222);
    std::uniform_real_distribution<double> mantissa(1.0, 10.0);
    std::uniform_int_distribution<int> anyExponent(-300, 300);
    std::uniform_int_distribution<int> nearFixed(-3, 5); // both notations and their borders
    for (int i = 0; i < 20000; ++i) {
        const int e = i % 4 < 2 ? anyExponent(random) : nearFixed(random);
        const double value = (i % 2 ? -1 : 1) * mantissa(random) * std::pow(10.0, e);
        char text[30];
        formatNumber(value, text, sizeof text);
        const std::string shown = text;
        SCOPED_TRACE(shown);

        int actual = 0;
        char digits[32];
        std::snprintf(digits, sizeof digits, "%.16e", value);
        std::from_chars(std::strchr(digits, 'e') + 1 + (std::strchr(digits, 'e')[1] == '+'),
                        digits + std::strlen(digits), actual);
        const std::size_t ePosition = shown.find('e');
        const bool fixed = actual >= -1 && actual <= 3;
        ASSERT_EQ(ePosition == std::string::npos, fixed);
        ASSERT_EQ(shown.find('.') == std::string::npos, fixed && actual == 3) << "point only below 1000";
        if (!fixed) {
            ASSERT_EQ(shown.size() - ePosition, 5u);
            ASSERT_TRUE(shown[ePosition + 1] == '+' || shown[ePosition + 1] == '-');
        }
        // strtod in the C locale: emscripten's libc++ has no floating from_chars.
        char* end = nullptr;
        const double readBack = std::strtod(shown.c_str(), &end);
        ASSERT_EQ(end, shown.c_str() + shown.size());
        const double unit = std::pow(10.0, actual - 3);
        ASSERT_LE(std::fabs(readBack - value), 0.5 * unit * (1 + 1e-9));
    }
}

TEST(FormatNumber, NeverWritesPastTheBuffer) {
    // "-1.235e+004" is 11 characters; every shorter buffer gets a cut, terminated prefix.
    for (std::size_t size = 0; size <= 12; ++size) {
        char buffer[16];
        std::memset(buffer, '#', sizeof buffer);
        // The full length comes back whatever the size, so a caller can tell that the text was
        // cut. Size 0 must leave even the first byte alone.
        EXPECT_EQ(formatNumber(-12345, buffer, size), 11u);
        for (std::size_t i = size; i < sizeof buffer; ++i) EXPECT_EQ(buffer[i], '#') << "size " << size;
        if (size > 0) {
            EXPECT_EQ(std::string(buffer), std::string("-1.235e+004").substr(0, size - 1));
        }
    }
    char buffer[4];
    std::memset(buffer, '#', sizeof buffer);
    // "0.123 ms" has 8 characters; 3 bytes hold "0." and the terminator.
    EXPECT_EQ(formatMilliseconds(0.000123f, buffer, 3), 8u);
    EXPECT_STREQ(buffer, "0.");
    EXPECT_EQ(buffer[3], '#');
}

TEST(FormatInteger, WritesPlainDecimalDigits) {
    const struct {
        std::int32_t value;
        const char* text;
    } cases[] = {
        {0, "0"},
        {1, "1"},
        {10, "10"},
        {208, "208"},
        {-5, "-5"},
        {512, "512"},
        {INT32_MAX, "2147483647"},
        {INT32_MIN, "-2147483648"},
    };
    for (const auto& c : cases) {
        char text[30];
        EXPECT_EQ(formatInteger(c.value, text, sizeof text), std::strlen(c.text));
        EXPECT_STREQ(text, c.text);
    }
    char small[4];
    std::memset(small, '#', sizeof small);
    // INT32_MIN is written as a difference because 2147483648 does not fit an int before the minus
    // is applied.
    EXPECT_EQ(formatInteger(-2147483647 - 1, small, 3), 11u);
    EXPECT_STREQ(small, "-2");
    EXPECT_EQ(small[3], '#');
}

} // namespace
