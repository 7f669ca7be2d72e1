#include "model/leading_number.h"

#include <fast_float/fast_float.h>

#include <cstring>
#include <system_error>

namespace {

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// fast_float's general format is this grammar once its own sign and its "inf" and "nan" are kept
// out: every number starts with a digit or the point. Without a digit it reports an invalid
// argument; out of range it gives an infinity or 0 (some versions report that too).
bool readUnsigned(const char* text, std::size_t length, double& value) {
    if (length == 0 || !(isDigit(text[0]) || text[0] == '.')) return false;
    double read = 0.0;
    const auto result = fast_float::from_chars(text, text + length, read, fast_float::chars_format::general);
    if (result.ec == std::errc::invalid_argument) return false;
    value = read;
    return true;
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
    const bool negative = *text == '-';
    if (*text == '+' || *text == '-') ++text;
    double value = 0.0;
    // A sign without a number is no negative zero.
    if (!readUnsigned(text, std::strlen(text), value)) return 0.0;
    return negative ? -value : value;
}

double decimalToDouble(const char* text, std::size_t length) {
    double value = 0.0;
    readUnsigned(text, length, value);
    return value;
}
