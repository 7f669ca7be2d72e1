// The numbers at the start of a text: plain decimal forms only, independent of the locale. The
// integer reader serves the DXF group codes (after their white space) and the settings values.
#include "model/leading_number.h"
#include "tests/support/decimal_comma_locale.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>

namespace {

// Runs the number readers over tables of texts and expected values. Signed decimals go through
// leadingDecimal, unsigned ones bounded by a length through decimalToDouble, and whole numbers
// through leadingInteger, with and without skipWhiteSpace before it. Text without a number reads
// as 0; a decimal too large becomes infinity, while an integer stops at the end of the int range.
// The last test repeats a few decimals under a locale whose decimal separator is a comma.
const double Inf = std::numeric_limits<double>::infinity();

TEST(LeadingNumber, DecimalForms) {
    struct Case {
        const char* text;
        double value;
    };
    // An exponent counts once it has a digit, so "7e+" stays 7. The exponent and the digits have
    // to be weighed together: 1e-22 times 1e330 is the finite 1e308, though 1e330 alone overflows,
    // and 123456789e303 overflows though 1e303 does not.
    const Case cases[] = {
        {"0.0", 0},
        {"  12.5\n", 12.5},
        {"\t-3", -3},
        {"+4.", 4},
        {".25", 0.25},
        {"-.5", -0.5},
        {"+.5e1", 5},
        {"1e3", 1000},
        {"1E+2x", 100},
        {"2e-1", 0.2},
        {"7e", 7},
        {"7e+", 7},
        {"1.0.0", 1},
        {"1,5", 1},
        {"-", 0},
        {".", 0},
        {"", 0},
        {"abc", 0},
        {"nan", 0},
        {"inf", 0},
        {"-inf", 0},
        {"infinity", 0},
        {"nan(1)", 0},
        {"0x10", 0},
        {"1e999", Inf},
        {"-1e999", -Inf},
        {"1e-999", 0},
        {"0.000001e-400", 0},
        {"123456789e303", Inf},
        {"0.0000000000000000000001e330", 1e308},
    };
    for (const Case& c : cases) EXPECT_DOUBLE_EQ(leadingDecimal(c.text), c.value) << '"' << c.text << '"';
}

TEST(LeadingNumber, SignOfZero) {
    // A number read as zero keeps its minus; a sign without a number is plain 0.
    const struct {
        const char* text;
        bool negative;
    } cases[] = {
        {"-0", true},    {"-1e-999", true}, {" -.0e5", true}, {"-", false},
        {"-abc", false}, {"-.", false},     {"-e5", false},   {"-+1", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(leadingDecimal(c.text), 0.0) << '"' << c.text << '"';
        // The comparison above takes -0.0 and 0.0 as equal, so the sign bit is checked by itself.
        EXPECT_EQ(std::signbit(leadingDecimal(c.text)), c.negative) << '"' << c.text << '"';
    }
}

TEST(LeadingNumber, UnsignedDecimalWithinItsLength) {
    // No sign, no white space, no "inf" or "nan", and not a character past `length`.
    const struct {
        const char* text;
        std::size_t length;
        double value;
    } cases[] = {
        {"12.5", 4, 12.5}, {"12.5", 2, 12},  {"12.5", 0, 0},    {"1e5", 2, 1},      {"1e5", 3, 1e5},
        {".5e1", 1, 0},    {".5e1", 2, 0.5}, {"7.e3", 4, 7000}, {"-5", 2, 0},       {"+5", 2, 0},
        {" 5", 2, 0},      {"inf", 3, 0},    {"nan", 3, 0},     {"infinity", 8, 0}, {"-inf", 4, 0},
    };
    // The length can cut a number anywhere: "1e5" to 2 characters leaves an exponent without
    // digits and gives 1, and ".5e1" to 1 leaves a lone point and gives 0.
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(decimalToDouble(c.text, c.length), c.value) << '"' << c.text << "\" to " << c.length;
}

TEST(LeadingNumber, Integers) {
    struct Case {
        const char* text;
        int value;
        int afterWhiteSpace; // leadingInteger(skipWhiteSpace(text)), as a group code is read
    };
    // White space is not skipped by leadingInteger itself: " -12x" gives 0 directly and -12 after
    // skipWhiteSpace. The smallest int is spelled -2147483647 - 1 because the literal 2147483648
    // does not fit an int.
    const Case cases[] = {
        {"0\n", 0, 0},
        {"+7", 7, 7},
        {"12abc", 12, 12},
        {"+480x", 480, 480},
        {"-", 0, 0},
        {"+-3", 0, 0},
        {"abc", 0, 0},
        {"", 0, 0},
        {"1.9", 1, 1},
        {"2147483647", 2147483647, 2147483647},
        {"2147483648", 2147483647, 2147483647},
        {"99999999999", 2147483647, 2147483647},
        {"-2147483648", -2147483647 - 1, -2147483647 - 1},
        {"-99999999999", -2147483647 - 1, -2147483647 - 1},
        {"  0", 0, 0},
        {" -12x", 0, -12},
        {"\t\r\v\f\n64", 0, 64},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(leadingInteger(c.text), c.value) << '"' << c.text << '"';
        EXPECT_EQ(leadingInteger(skipWhiteSpace(c.text)), c.afterWhiteSpace) << '"' << c.text << '"';
    }
}

TEST(LeadingNumber, IgnoresTheLocale) {
    const DecimalCommaLocale german;
    if (!german.active()) GTEST_SKIP() << "no locale with a decimal comma is installed or can be compiled";
    // A control: strtod must obey the comma here, or the two checks after it would pass without
    // proving anything. Under this locale strtod would stop at the point of "1.5" and give 1.
    EXPECT_DOUBLE_EQ(std::strtod("1,5", nullptr), 1.5) << german.active() << " does not read a decimal comma";
    EXPECT_DOUBLE_EQ(leadingDecimal("1.5"), 1.5);
    EXPECT_DOUBLE_EQ(leadingDecimal("2.25e1"), 22.5);
}

} // namespace
