#include "effect/format_number.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

// mingw-w64's own printf (gdtoa) is correctly rounded; msvcrt's, which the Windows C library
// would give otherwise, is not. The C++ library's configuration selects mingw-w64's.
#if defined(__MINGW32__) && !__USE_MINGW_ANSI_STDIO
#error "snprintf is msvcrt's here, not mingw-w64's correctly rounded one"
#endif

namespace {

constexpr int SignificantDigits = 17;
constexpr int KeptDigits = 4;

// "%.39e" of any double (40 digits, the most asked for): "d.", 39 digits, "e-324", with room
// for a locale's decimal point of several bytes in place of the ".".
constexpr std::size_t PrintedSize = 96;

// The longest text of formatNumber is "-1.235e+004" (11 characters); a number is built whole in
// a local buffer of this size and then copied, bounded, into the caller's.
constexpr std::size_t LocalSize = 16;

// Appends characters to a buffer, never past its end, and counts every character offered so the
// caller learns how long the whole text would have been.
class BoundedText {
  public:
    BoundedText(char* out, std::size_t size, std::size_t already = 0)
        : out(out), size(size), length(already) {
        terminate();
    }

    void put(char c) {
        if (length + 1 < size) out[length] = c;
        ++length;
        terminate();
    }
    void put(const char* text) {
        while (*text) put(*text++);
    }
    std::size_t written() const { return length; }

  private:
    void terminate() {
        if (size > 0) out[length < size ? length : size - 1] = '\0';
    }

    char* out;
    std::size_t size;
    std::size_t length;
};

// Drops the zeros at the end of text, back to (not including) position floor.
std::size_t trimZeros(char* text, std::size_t length, std::size_t floor) {
    while (length > floor && text[length - 1] == '0') text[--length] = '\0';
    return length;
}

std::size_t copyOut(const char* text, char* out, std::size_t size) {
    BoundedText target(out, size);
    target.put(text);
    return target.written();
}

// The decimal digits of |value| to 17 significant places and the exponent of the first one.
struct Digits {
    char digit[SignificantDigits];
    int exponent;
};

Digits seventeenDigits(double magnitude) {
    Digits result{};
    if (magnitude == 0.0) {
        for (char& d : result.digit) d = '0';
        return result;
    }
    significantDigits(magnitude, SignificantDigits, result.digit, result.exponent);
    return result;
}

void putExponent(BoundedText& text, int exponent) {
    text.put('e');
    text.put(exponent < 0 ? '-' : '+');
    const int magnitude = exponent < 0 ? -exponent : exponent;
    text.put(static_cast<char>('0' + magnitude / 100 % 10));
    text.put(static_cast<char>('0' + magnitude / 10 % 10));
    text.put(static_cast<char>('0' + magnitude % 10));
}

} // namespace

std::size_t formatNumber(double value, char* out, std::size_t size) {
    if (std::isnan(value)) return copyOut("nan", out, size);
    if (std::isinf(value)) return copyOut(value < 0 ? "-inf" : "inf", out, size);

    char local[LocalSize];
    BoundedText text(local, LocalSize);

    const bool zero = value == 0.0;
    const Digits digits = seventeenDigits(std::fabs(value));
    const int exponent = zero ? -1 : digits.exponent;
    const bool fixed = exponent >= -1 && exponent <= 3;

    // The four kept digits as one number, rounded on the first dropped digit; the notation was
    // chosen above, before any carry.
    int kept = 0;
    for (int i = 0; i < KeptDigits; ++i) kept = kept * 10 + (digits.digit[i] - '0');
    if (digits.digit[KeptDigits] >= '5') ++kept;

    if (!zero && value < 0) text.put('-');
    const std::size_t digitsStart = text.written();

    if (fixed) {
        // A carry out of the first digit (9999.7 -> 10000) adds a digit in front and keeps the
        // number of places after the point.
        char shown[KeptDigits + 1];
        int shownCount = KeptDigits;
        int firstExponent = exponent;
        if (kept == 10000) {
            shownCount = KeptDigits + 1;
            ++firstExponent;
        }
        for (int i = shownCount - 1, rest = kept; i >= 0; --i, rest /= 10)
            shown[i] = static_cast<char>('0' + rest % 10);
        const int decimals = 3 - exponent;
        const int highest = firstExponent > 0 ? firstExponent : 0;
        for (int place = highest; place >= -decimals; --place) {
            const int index = firstExponent - place;
            text.put(index >= 0 && index < shownCount ? shown[index] : '0');
            if (place == 0 && decimals > 0) text.put('.');
        }
        if (decimals > 0) trimZeros(local, text.written(), digitsStart);
        return copyOut(local, out, size);
    }

    // Exponential: a carry out of the first digit moves into the exponent (9.9996e-2 -> 1.e-1).
    int shownExponent = exponent;
    if (kept == 10000) {
        kept = 1000;
        ++shownExponent;
    }
    text.put(static_cast<char>('0' + kept / 1000));
    text.put('.');
    text.put(static_cast<char>('0' + kept / 100 % 10));
    text.put(static_cast<char>('0' + kept / 10 % 10));
    text.put(static_cast<char>('0' + kept % 10));
    BoundedText withExponent(local, LocalSize, trimZeros(local, text.written(), digitsStart));
    putExponent(withExponent, shownExponent);
    return copyOut(local, out, size);
}

void significantDigits(double magnitude, int count, char* digits, int& exponent) {
    // glibc, musl (the page) and mingw-w64 all round exactly here. Only the decimal point follows
    // the locale: the digits are taken around it, whatever it is.
    char printed[PrintedSize];
    const int length = std::snprintf(printed, sizeof printed, "%.*e", count - 1, magnitude);
    const char* mark =
        length > 0 && static_cast<std::size_t>(length) < sizeof printed ? std::strchr(printed, 'e') : nullptr;
    int taken = 0;
    for (const char* p = printed; mark && p < mark && taken < count; ++p)
        if (*p >= '0' && *p <= '9') digits[taken++] = *p;
    exponent = mark ? static_cast<int>(std::strtol(mark + 1, nullptr, 10)) : 0;
    // Only a C library that cannot write a double would leave digits out.
    for (; taken < count; ++taken) digits[taken] = '0';
}

std::size_t formatInteger(std::int32_t value, char* out, std::size_t size) {
    BoundedText text(out, size);
    // Widened so that the most negative value has a magnitude too.
    std::int64_t magnitude = value;
    if (magnitude < 0) {
        text.put('-');
        magnitude = -magnitude;
    }
    char digits[12];
    int count = 0;
    do {
        digits[count++] = static_cast<char>('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude > 0);
    while (count > 0) text.put(digits[--count]);
    return text.written();
}

std::size_t formatMilliseconds(float seconds, char* out, std::size_t size) {
    // Continues after the number, which formatNumber has already placed and terminated.
    BoundedText text(out, size, formatNumber(static_cast<double>(seconds) * 1000.0, out, size));
    text.put(" ms");
    return text.written();
}
