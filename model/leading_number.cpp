#include "model/leading_number.h"

#include <charconv>
#include <limits>
#include <system_error>

namespace {

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Length of the decimal number at `text`, 0 when there is none.
int decimalLength(const char* text) {
    int i = 0;
    if (text[i] == '+' || text[i] == '-') ++i;
    int digits = 0;
    while (isDigit(text[i])) ++i, ++digits;
    if (text[i] == '.') {
        ++i;
        while (isDigit(text[i])) ++i, ++digits;
    }
    if (digits == 0) return 0;
    if (text[i] == 'e' || text[i] == 'E') {
        int j = i + 1;
        if (text[j] == '+' || text[j] == '-') ++j;
        if (isDigit(text[j])) {
            while (isDigit(text[j])) ++j;
            i = j;
        }
    }
    return i;
}

} // namespace

const char* skipWhiteSpace(const char* text) {
    while (isSpace(*text)) ++text;
    return text;
}

std::int32_t leadingInteger(const char* text) {
    const bool negative = *text == '-';
    if (*text == '+' || *text == '-') ++text;
    const std::int64_t limit = negative ? -std::int64_t(INT32_MIN) : INT32_MAX;
    std::int64_t value = 0;
    for (; isDigit(*text); ++text) {
        value = value * 10 + (*text - '0');
        if (value > limit) {
            value = limit;
            break;
        }
    }
    return static_cast<std::int32_t>(negative ? -value : value);
}

namespace {

// About the power of ten of a decimal number without its sign: only its sign matters, to tell a
// number too large for a double from one too small.
long decimalMagnitude(const char* text, int length) {
    int i = 0;
    long beforePoint = 0;     // digits before the point, from the first non-zero one
    long zerosAfterPoint = 0; // zeros after the point before the first non-zero digit
    bool nonZero = false;
    for (; i < length && isDigit(text[i]); ++i) {
        nonZero = nonZero || text[i] != '0';
        if (nonZero) ++beforePoint;
    }
    if (i < length && text[i] == '.')
        for (++i; i < length && isDigit(text[i]); ++i) {
            if (!nonZero && text[i] != '0') nonZero = true;
            if (!nonZero) ++zerosAfterPoint;
        }
    const long exponent = i < length ? leadingInteger(text + i + 1) : 0;
    return exponent + (beforePoint > 0 ? beforePoint : -zerosAfterPoint);
}

} // namespace

double leadingDecimal(const char* text) {
    text = skipWhiteSpace(text);
    const int length = decimalLength(text);
    if (length == 0) return 0.0;
    // from_chars ignores the locale but takes no plus sign.
    const bool negative = text[0] == '-';
    const int skip = (text[0] == '+' || text[0] == '-') ? 1 : 0;
    double value = 0.0;
    const auto result = std::from_chars(text + skip, text + length, value, std::chars_format::general);
    if (result.ec == std::errc::result_out_of_range)
        value =
            decimalMagnitude(text + skip, length - skip) > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    return negative ? -value : value;
}
