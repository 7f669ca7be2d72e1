#include "shell/settings_reader.h"

namespace {

// Like fgets: up to maxLength - 1 bytes, through the next line feed. Returns the bytes read.
int readLine(char* line, SettingsText& file, int maxLength) {
    int count = 0;
    while (count < maxLength - 1 && file.position < file.size) {
        const char c = file.bytes[file.position++];
        line[count++] = c;
        if (c == '\n') break;
    }
    line[count] = '\0';
    return count;
}

} // namespace

bool splitSettingsLine(char* line, SettingsText& file, char* key, char* value, int maxLength) {
    if (maxLength < 1) return false;
    if (readLine(line, file, maxLength) == 0) return false;

    int keyLength = 0;
    int valueLength = 0;
    bool inValue = false;
    // The scan stops at the terminator, so a NUL byte inside the line ends it as fgets would.
    for (const char* p = line; *p != '\0'; ++p) {
        const char c = *p;
        if (c == ' ' || c == '\t') continue;
        if (c == '\n' || c == '/') break;
        if (c == '=') {
            inValue = true;
            continue;
        }
        if (inValue) {
            if (valueLength < maxLength - 1) value[valueLength++] = c;
        } else {
            if (keyLength < maxLength - 1) key[keyLength++] = c;
        }
    }
    key[keyLength] = '\0';
    value[valueLength] = '\0';
    return true;
}
