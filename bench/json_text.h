// Building one JSON object as text: string escaping and number formatting that every locale
// writes the same way.
#pragma once

#include <string>

// `text` as a JSON string literal, quotes included; control characters as \u00XX.
std::string jsonString(const char* text);
// A finite number with up to `digits` significant digits; null for NaN or infinity.
std::string jsonNumber(double value, int digits = 6);
