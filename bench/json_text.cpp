/*
 * Formats text and numbers as JSON values. Null text becomes an empty string, and NaN and infinity
 * become null, as JSON has no literal for them.
 */
#include "bench/json_text.h"

#include <cmath>
#include <cstdio>
#include <cstring>

std::string jsonString(const char* text) {
    std::string out = "\"";
    for (const char* p = text ? text : ""; *p; ++p) {
        // Unsigned, because a negative char would count as a control character; UTF-8 bytes from
        // 0x80 up pass unchanged.
        const auto c = static_cast<unsigned char>(*p);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c < 0x20) {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", c);
            out += escape;
        } else {
            out += static_cast<char>(c);
        }
    }
    out += '"';
    return out;
}

// %g writes the decimal point of the C locale, which the program never changes.
std::string jsonNumber(double value, int digits) {
    if (!std::isfinite(value)) return "null";
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%.*g", digits, value);
    return buffer;
}
