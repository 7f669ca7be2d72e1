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

// Past the rest of a line whose start has been read: through its line feed, or to the end.
void skipRestOfLine(SettingsText& file) {
    while (file.position < file.size)
        if (file.bytes[file.position++] == '\n') break;
}

} // namespace

bool splitSettingsLine(char* line, SettingsText& file, char* key, char* value, int maxLength) {
    if (maxLength < 1) return false;
    const int count = readLine(line, file, maxLength);
    if (count == 0) return false;

    int keyLength = 0;
    int valueLength = 0;
    bool inValue = false;
    // The scan stops at the terminator, so a NUL byte inside the line ends it as fgets would.
    for (const char* p = line; *p != '\0'; ++p) {
        const char c = *p;
        if (c == ' ' || c == '\t') continue;
        if (c == '\n') break;
        if (c == '/') {
            // A comment runs to the end of its line, however long: none of it is a setting.
            if (line[count - 1] != '\n') skipRestOfLine(file);
            break;
        }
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
