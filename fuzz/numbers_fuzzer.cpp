// The program's decimal conversions (fast_float's reading, the C library's digits) against the
// C++ library's, on arbitrary bytes: the bytes as a decimal number must read as std::from_chars
// reads it, and as glibc's strtod, an exact reader of its own, reads the same characters; the first
// eight as a double must be written with the digits std::to_chars writes. Any difference stops the
// run.
#include "effect/format_number.h"
#include "model/leading_number.h"

#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <system_error>

namespace {

bool sameBits(double a, double b) {
    return std::memcmp(&a, &b, sizeof a) == 0;
}

void readsAsTheLibraryReads(const char* text, std::size_t size) {
    // Whatever the bytes, reading stays inside them.
    const double whole = decimalToDouble(text, size);
    if (size == 0 || !((text[0] >= '0' && text[0] <= '9') || text[0] == '.')) return;
    double expected = 0.0;
    const auto result = std::from_chars(text, text + size, expected);
    if (result.ec == std::errc::invalid_argument) return;
    const double ours = decimalToDouble(text, static_cast<std::size_t>(result.ptr - text));
    // The number ends where the library's does: what follows it changes nothing.
    if (!sameBits(whole, ours)) std::abort();
    if (result.ec == std::errc::result_out_of_range) {
        // The library names no value; the nearest double is then 0 or an infinity.
        if (ours != 0.0 && !std::isinf(ours)) std::abort();
        return;
    }
    if (!sameBits(ours, expected)) std::abort();
    // The number alone, terminated; from_chars has kept white space, signs, "inf" and hexadecimal
    // out of it, which strtod would read.
    char number[4096];
    const std::size_t length = static_cast<std::size_t>(result.ptr - text);
    if (length >= sizeof number) return;
    std::memcpy(number, text, length);
    number[length] = '\0';
    if (!sameBits(ours, std::strtod(number, nullptr))) std::abort();
}

void writesAsTheLibraryWrites(const std::uint8_t* data, std::size_t size) {
    if (size < 9) return;
    double value = 0.0;
    std::memcpy(&value, data, sizeof value);
    value = std::fabs(value);
    if (!std::isfinite(value) || value == 0.0) return;
    const int count = 1 + data[8] % 17;
    char digits[40];
    int exponent = 0;
    significantDigits(value, count, digits, exponent);
    char text[64];
    const auto written =
        std::to_chars(text, text + sizeof text - 1, value, std::chars_format::scientific, count - 1);
    *written.ptr = '\0';
    // "d.ddde+XX", or "de+XX" for a single digit.
    int i = 0;
    for (const char* p = text; p < written.ptr && *p != 'e'; ++p) {
        if (*p == '.') continue;
        if (i >= count || *p != digits[i]) std::abort();
        ++i;
    }
    if (i != count) std::abort();
    const char* mark = std::strchr(text, 'e');
    if (!mark || std::strtol(mark + 1, nullptr, 10) != exponent) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    readsAsTheLibraryReads(reinterpret_cast<const char*>(data), size);
    writesAsTheLibraryWrites(data, size);
    return 0;
}
