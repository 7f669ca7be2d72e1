/*
 * Takes a snapshot of the process status text into a stack buffer, then scans it line by line for
 * one kB figure.
 */
#include "bench/process_memory.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

long statusFieldKiB(const char* statusText, const char* field) {
    if (!statusText || !field || !*field) return -1;
    const std::size_t length = std::strlen(field);
    for (const char* line = statusText; line && *line;) {
        // The colon must follow at once, so "VmR" does not match "VmRSS:".
        if (std::strncmp(line, field, length) == 0 && line[length] == ':') {
            char* end = nullptr;
            const long value = std::strtol(line + length + 1, &end, 10);
            // With no digits, strtol leaves end where it started.
            if (end == line + length + 1 || value < 0) return -1;
            while (*end == ' ' || *end == '\t') ++end;
            return std::strncmp(end, "kB", 2) == 0 ? value : -1;
        }
        line = std::strchr(line, '\n');
        if (line) ++line;
    }
    return -1;
}

long currentStatusKiB(const char* field) {
    std::FILE* file = std::fopen("/proc/self/status", "r");
    if (!file) return -1;
    char text[8192]; // the whole status text is about 1.5 KB
    // One byte stays free for the terminator the parser needs.
    const std::size_t size = std::fread(text, 1, sizeof text - 1, file);
    std::fclose(file);
    text[size] = '\0';
    return statusFieldKiB(text, field);
}
