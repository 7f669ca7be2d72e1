// The program's decimal conversions (fast_float's reading, the C library's digits) against the
// C++ library's std::from_chars and std::to_chars, and glibc's strtod: the hard cases by name,
// then many values drawn from a fixed seed. They must agree bit for bit and digit for digit, and
// neither conversion may depend on the locale. The page's C++ library has neither from_chars nor
// to_chars for doubles: there the hard cases are checked against their values alone.
#include "effect/format_number.h"
#include "model/leading_number.h"
#include "tests/support/decimal_comma_locale.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <random>
#include <string>
#include <system_error>

namespace {

const double Inf = std::numeric_limits<double>::infinity();

#if defined(__cpp_lib_to_chars)
// The power of ten just above a decimal number's value: 10^(m - 1) <= value < 10^m.
long magnitude(const std::string& text) {
    const std::size_t mark = text.find_first_of("eE");
    const std::string mantissa = text.substr(0, mark);
    // strtol holds an exponent beyond its range at its limit; far enough either way.
    long exponent = mark == std::string::npos ? 0 : std::strtol(text.c_str() + mark + 1, nullptr, 10);
    exponent = exponent > 1000000 ? 1000000 : exponent < -1000000 ? -1000000 : exponent;
    std::size_t point = mantissa.find('.');
    if (point == std::string::npos) point = mantissa.size();
    const std::size_t first = mantissa.find_first_of("123456789");
    if (first == std::string::npos) return std::numeric_limits<long>::min();
    const long place =
        first < point ? static_cast<long>(point - first) : -static_cast<long>(first - point - 1);
    return place + exponent;
}

// The library's answer, with its out-of-range results as the nearest double makes them: an
// overflow is an infinity and an underflow 0.
double libraryValue(const std::string& text) {
    double value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    if (result.ec == std::errc::result_out_of_range) return magnitude(text) > 0 ? Inf : 0.0;
    return value;
}

// glibc's strtod, an exact reader of its own (std::from_chars is fast_float in libstdc++ too), in
// the C locale the tests run in; elsewhere the C++ library's answer again.
double strtodValue(const std::string& text) {
#if defined(__GLIBC__)
    return std::strtod(text.c_str(), nullptr);
#else
    return libraryValue(text);
#endif
}

// to_chars' scientific form "d.ddde+XX" as digits and exponent.
std::string libraryDigits(double value, int count, int& exponent) {
    char text[64];
    const auto result =
        std::to_chars(text, text + sizeof text, value, std::chars_format::scientific, count - 1);
    const std::string written(text, result.ptr);
    const std::size_t mark = written.find('e');
    std::string digits;
    for (std::size_t i = 0; i < mark; ++i)
        if (written[i] != '.') digits += written[i];
    exponent = std::stoi(written.substr(mark + 1));
    return digits;
}
#endif

double ours(const std::string& text) {
    return decimalToDouble(text.data(), text.size());
}

std::uint64_t bits(double value) {
    std::uint64_t b = 0;
    std::memcpy(&b, &value, sizeof b);
    return b;
}

std::string digitsOf(double value, int count, int& exponent) {
    char digits[40];
    significantDigits(value, count, digits, exponent);
    return std::string(digits, static_cast<std::size_t>(count));
}

TEST(DecimalToDouble, HardCases) {
    const std::string one_ulp_half = "1.00000000000000011102230246251565404236316680908203125"; // 1 + 2^-53
    struct Case {
        std::string text;
        double value;
    };
    const Case cases[] = {
        {"0", 0.0},
        {"000.000", 0.0},
        {"0.1", 0.1},
        {"12.5", 12.5},
        {".25", 0.25},
        {"7.", 7.0},
        {"1e3", 1000.0},
        {"1E+2", 100.0},
        {"2e-1", 0.2},
        {"7e", 7.0}, // the exponent mark without digits is not part of the number
        {"7e+x", 7.0},
        {"1.5.3", 1.5}, // the second point ends it
        {"123456789012345678901234567890", 1.2345678901234568e29},
        {"9007199254740993", 9007199254740992.0},                  // halfway: to the even neighbour
        {"9007199254740995", 9007199254740996.0},                  // halfway: to the even neighbour
        {"9007199254740993.0000000000000001", 9007199254740994.0}, // just above halfway
        {one_ulp_half, 1.0},
        {one_ulp_half + std::string(750, '0') + "1", 1.0000000000000002}, // the sticky digit after 768
        {"1.0000000000000001110223024625156540423631668090820312499999", 1.0},
        {"2.2250738585072011e-308", 2.2250738585072009e-308},
        {"2.2250738585072012e-308", 2.2250738585072014e-308},
        {"4.9406564584124654e-324", 4.9406564584124654e-324},
        {"2.4703282292062327e-324", 0.0}, // below half the smallest subnormal
        {"2.4703282292062328e-324", 4.9406564584124654e-324},
        {"1e-400", 0.0},
        {"0.000001e-318", 0.0},
        {"1.7976931348623157e308", 1.7976931348623157e308},
        {"1.7976931348623158e308", 1.7976931348623157e308},
        {"1.7976931348623159e308", Inf},
        {"1e309", Inf},
        {"123456789e303", Inf},
        {"0.0000000000000000000001e330", 1e308},
        {"1e99999999999999999999", Inf},
        {"1e-99999999999999999999", 0.0},
        {std::string(400, '9'), Inf},
        {"0." + std::string(400, '0') + "1e400", 0.1},
        {std::string(800, '1') + "e-780", 1.1111111111111111e19},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text.substr(0, 80));
        EXPECT_EQ(bits(ours(c.text)), bits(c.value)) << ours(c.text);
#if defined(__cpp_lib_to_chars)
        EXPECT_EQ(bits(ours(c.text)), bits(libraryValue(c.text)));
        EXPECT_EQ(bits(ours(c.text)), bits(strtodValue(c.text)));
#endif
    }
}

#if defined(__cpp_lib_to_chars)
TEST(DecimalToDouble, ManyNumbersAsTheLibraryReadsThem) {
    std::mt19937_64 random(20240522);
    // Every double's shortest and 17-digit forms, drawn from all exponents.
    for (int i = 0; i < 100000; ++i) {
        const std::uint64_t pattern = random() & 0x7FFFFFFFFFFFFFFFull;
        double value = 0;
        std::memcpy(&value, &pattern, sizeof value);
        if (!std::isfinite(value)) continue;
        char text[64];
        for (int precision : {-1, 16, 18}) {
            const auto end = precision < 0 ? std::to_chars(text, text + sizeof text, value)
                                           : std::to_chars(text, text + sizeof text, value,
                                                           std::chars_format::scientific, precision);
            const std::string written(text, end.ptr);
            ASSERT_EQ(bits(ours(written)), bits(libraryValue(written))) << written;
            ASSERT_EQ(bits(ours(written)), bits(strtodValue(written))) << written;
        }
    }
    // Decimal numbers of every length up to 40 digits with a point anywhere and any exponent,
    // most of them between two doubles.
    for (int i = 0; i < 100000; ++i) {
        const int length = 1 + static_cast<int>(random() % 40);
        std::string text;
        for (int d = 0; d < length; ++d) text += static_cast<char>('0' + random() % 10);
        if (random() % 2) text.insert(random() % (text.size() + 1), ".");
        if (random() % 3) text += "e" + std::to_string(static_cast<int>(random() % 700) - 350);
        ASSERT_EQ(bits(ours(text)), bits(libraryValue(text))) << text;
        ASSERT_EQ(bits(ours(text)), bits(strtodValue(text))) << text;
    }
}
#endif

TEST(SignificantDigits, HardCases) {
    struct Case {
        double value;
        int count;
        const char* digits;
        int exponent;
    };
    const Case cases[] = {
        {1.0, 17, "10000000000000000", 0},
        {0.1, 17, "10000000000000001", -1},
        {135.7, 4, "1357", 2},
        {59.94, 17, "59939999999999998", 1},
        {1000000000000000.25, 17, "10000000000000002", 15}, // a tie at the 18th digit: to even
        {1000000000000000.75, 17, "10000000000000008", 15}, // a tie: to even, up
        {9.5, 1, "1", 1},                                   // ties to even carry out of the first digit
        {8.5, 1, "8", 0},
        {0.125, 2, "12", -1},
        {0.375, 2, "38", -1},
        {4.9406564584124654e-324, 17, "49406564584124654", -324},
        {1.7976931348623157e308, 17, "17976931348623157", 308},
        {2.2250738585072014e-308, 17, "22250738585072014", -308},
        {9999.7, 4, "1000", 4},
        {0.000030517578125, 10, "3051757812", -5}, // 2^-15, a tie at the 11th digit: the even 2 stays
        {0.000030517578125, 4, "3052", -5},
        // Beyond 17 digits the exact expansion goes on; a C library that pads with zeros fails.
        {0.1, 40, "1000000000000000055511151231257827021182", -1},
        {4.9406564584124654e-324, 40, "4940656458412465441765687928682213723651", -324},
        {1.7976931348623157e308, 40, "1797693134862315708145274237317043567981", 308},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value);
        int exponent = 0;
        EXPECT_EQ(digitsOf(c.value, c.count, exponent), c.digits);
        EXPECT_EQ(exponent, c.exponent);
#if defined(__cpp_lib_to_chars)
        int libraryExponent = 0;
        EXPECT_EQ(libraryDigits(c.value, c.count, libraryExponent), c.digits);
        EXPECT_EQ(libraryExponent, c.exponent);
#endif
    }
}

#if defined(__cpp_lib_to_chars)
TEST(SignificantDigits, ManyDoublesAsTheLibraryWritesThem) {
    std::mt19937_64 random(7);
    for (int i = 0; i < 100000; ++i) {
        const std::uint64_t pattern = random() & 0x7FFFFFFFFFFFFFFFull;
        double value = 0;
        std::memcpy(&value, &pattern, sizeof value);
        if (!std::isfinite(value) || value == 0) continue;
        // Values with few binary digits end in ties at some decimal place.
        if (i % 4 == 0)
            value = std::ldexp(std::floor(std::ldexp(value, -std::ilogb(value) + 8)), std::ilogb(value) - 8);
        const int count = 1 + static_cast<int>(random() % 40);
        int exponent = 0, libraryExponent = 0;
        const std::string digits = digitsOf(value, count, exponent);
        ASSERT_EQ(digits, libraryDigits(value, count, libraryExponent)) << value << " to " << count;
        ASSERT_EQ(exponent, libraryExponent) << value << " to " << count;
    }
}
#endif

TEST(ExactDecimal, TheLocaleHasNoSay) {
    const DecimalCommaLocale comma;
    if (!comma.active()) GTEST_SKIP() << "no locale with a decimal comma here";
    EXPECT_EQ(ours("1.5"), 1.5);
    EXPECT_EQ(ours("1,5"), 1.0);
    int exponent = 0;
    EXPECT_EQ(digitsOf(0.4, 17, exponent), "40000000000000002");
    EXPECT_EQ(exponent, -1);
}

} // namespace
