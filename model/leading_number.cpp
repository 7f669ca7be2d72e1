/*
 * Turns the start of a text into a number, giving 0 when there is none. Integers are built digit
 * by digit and clamped; decimals are measured first, then converted without their sign, which is
 * put back at the end.
 */
#include "model/leading_number.h"

#include "numbers/decimal_to_double.h"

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
    // A lone sign or point is no number, but "5." and ".5" both are.
    if (digits == 0) return 0;
    // The exponent counts only if a digit follows: "2e+5" has length 4, "2e+" only 1.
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
    // The negative limit is 2147483648, one more than the positive, so INT32_MIN is reached
    // exactly.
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

double leadingDecimal(const char* text) {
    text = skipWhiteSpace(text);
    const int length = decimalLength(text);
    if (length == 0) return 0.0;
    const bool negative = text[0] == '-';
    const int skip = (text[0] == '+' || text[0] == '-') ? 1 : 0;
    const double value = decimalToDouble(text + skip, static_cast<std::size_t>(length - skip));
    return negative ? -value : value;
}
