#include "model/leading_number.h"

#include <cstdlib>

namespace {

bool isSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

const char* skipSpace(const char* text) {
    while (isSpace(*text)) ++text;
    return text;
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

std::int32_t leadingInteger(const char* text) {
    text = skipSpace(text);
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

double leadingDecimal(const char* text) {
    text = skipSpace(text);
    const int length = decimalLength(text);
    if (length == 0) return 0.0;
    // The lines read for values hold at most 29 characters, so a number never needs more.
    char number[64];
    const int kept = length < int(sizeof number) - 1 ? length : int(sizeof number) - 1;
    for (int i = 0; i < kept; ++i) number[i] = text[i];
    number[kept] = '\0';
    return std::strtod(number, nullptr);
}
