// The private name a pending file has where the system cannot make a file without a name
// (platform/files/files.h): ".corvelle-<process id>-<serial>.tmp", in the folder it is published to.
// The process id lets a later run tell a file left by a program that was killed from one that a
// running program is still writing.
#pragma once

#include <cstdio>
#include <string>

namespace platform {

inline std::string pendingFileName(long long processId, unsigned serial) {
    char name[64];
    std::snprintf(name, sizeof name, ".corvelle-%lld-%u.tmp", processId, serial);
    return name;
}

// The process id in a name made by pendingFileName, or -1 for any other name (nothing more or
// less, digits only, no sign, no leading zero, within 18 digits).
inline long long pendingFileProcess(const char* name) {
    static const char Prefix[] = ".corvelle-";
    static const char Suffix[] = ".tmp";
    if (!name) return -1;
    const char* p = name;
    for (const char* q = Prefix; *q; ++q, ++p)
        if (*p != *q) return -1;
    auto digits = [&p](long long& value) {
        const char* start = p;
        value = 0;
        while (*p >= '0' && *p <= '9' && p - start < 18) value = value * 10 + (*p++ - '0');
        return p > start && (*start != '0' || p - start == 1) && !(*p >= '0' && *p <= '9');
    };
    long long processId = 0;
    long long serial = 0;
    if (!digits(processId) || *p++ != '-' || !digits(serial)) return -1;
    for (const char* q = Suffix; *q; ++q, ++p)
        if (*p != *q) return -1;
    return *p == '\0' && processId > 0 ? processId : -1;
}

} // namespace platform
