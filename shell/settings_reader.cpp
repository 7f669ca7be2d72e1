/*
 * Applies settings text to a Settings object line by line. splitSettingsLine yields a key and a
 * value, the key is looked up in a table of handlers, and the handler found writes through a
 * LineContext. Lines take effect in file order, so a later width replaces an earlier one. Unknown
 * and empty keys match no entry and change nothing.
 */
#include "shell/settings_reader.h"

#include "model/leading_number.h"

#include <cstdint>
#include <cstring>

namespace {

void lowerCaseAscii(char* text) {
    for (; *text != '\0'; ++text)
        if (*text >= 'A' && *text <= 'Z') *text = static_cast<char>(*text - 'A' + 'a');
}

struct LineContext {
    Settings& target;
    bool& ask;
    const char* value;
    std::int32_t number;
};

void applyWidth(LineContext& line) {
    line.target.width = line.number;
}
void applyHeight(LineContext& line) {
    line.target.height = line.number;
}
void applyColorBits(LineContext& line) {
    line.target.colorBits = line.number;
}

// Only the first character counts, so "yes" and "Y" act alike, and an empty value changes nothing.
// A later line cannot withdraw `ask`: "m" followed by "n" clears `fullscreen` and still asks.
void applyFullscreen(LineContext& line) {
    switch (line.value[0]) {
    case 'A':
    case 'a':
    case 'Y':
    case 'y':
        line.target.fullscreen = true;
        break;
    case 'M':
    case 'm':
        line.ask = true;
        break;
    case 'N':
    case 'n':
        line.target.fullscreen = false;
        break;
    default:
        break;
    }
}

// The file's number is the reverse of the flag: 1 stores 0, and 2 leaves the language as it was.
void applyLanguage(LineContext& line) {
    if (line.number == 0) line.target.english = 1;
    if (line.number == 1) line.target.english = 0;
}

struct SettingsKey {
    const char* key;
    void (*apply)(LineContext& line);
};

const SettingsKey settingsKeys[] = {
    {"width", applyWidth},           {"height", applyHeight},     {"colorbit", applyColorBits},
    {"fullscreen", applyFullscreen}, {"language", applyLanguage},
};

} // namespace

bool applySettingsText(const char* bytes, std::size_t size, Settings& target) {
    bool ask = false;
    SettingsText file{bytes, size, 0};
    char line[settingsBufferSize];
    char key[settingsBufferSize];
    char value[settingsBufferSize];
    while (splitSettingsLine(line, file, key, value, settingsBufferSize)) {
        // The value's own leading integer: blanks are gone already, and no other white space before
        // the digits is skipped, so such a value reads as 0.
        LineContext context{target, ask, value, leadingInteger(value)};
        // The table's keys are lower case, so "Width" matches too. The value keeps its case.
        lowerCaseAscii(key);
        for (const SettingsKey& entry : settingsKeys) {
            if (std::strcmp(key, entry.key) == 0) {
                entry.apply(context);
                break;
            }
        }
    }
    // Done after the last line, so a zero from the file or already in `target` is caught alike.
    if (target.width == 0) target.width = Settings{}.width;
    if (target.height == 0) target.height = Settings{}.height;
    if (target.colorBits == 0) target.colorBits = Settings{}.colorBits;
    return ask;
}
