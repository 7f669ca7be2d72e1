/*
 * Identifies the machine from what the system offers: environment variables on Windows,
 * gethostname and the text of /proc/cpuinfo elsewhere. A source that cannot be read leaves its
 * field empty instead of failing the run.
 */
#include "bench/machine_info.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#ifndef _WIN32
#include <unistd.h>
#endif

// Goes line by line; the name must start the line and be followed by only blanks before the colon.
// Asked for "model", it passes over "model name : X", because an 'n' stands where the colon should
// be.
std::string cpuinfoField(const char* text, const char* name) {
    if (!text || !name || !*name) return "";
    const std::size_t length = std::strlen(name);
    for (const char* line = text; *line;) {
        const char* end = std::strchr(line, '\n');
        if (!end) end = line + std::strlen(line);
        if (std::strncmp(line, name, length) == 0) {
            const char* p = line + length;
            while (p < end && (*p == ' ' || *p == '\t')) ++p;
            if (p < end && *p == ':') {
                ++p;
                while (p < end && (*p == ' ' || *p == '\t')) ++p;
                const char* last = end;
                while (last > p && (last[-1] == ' ' || last[-1] == '\t' || last[-1] == '\r')) --last;
                return std::string(p, static_cast<std::size_t>(last - p));
            }
        }
        // At the terminating null there is no next line, and end + 1 would point past the text.
        if (!*end) break;
        line = end + 1;
    }
    return "";
}

MachineInfo thisMachine() {
    MachineInfo machine;
    machine.processors = static_cast<int>(std::thread::hardware_concurrency());
#ifdef _WIN32
    machine.system = "Windows";
    if (const char* name = std::getenv("COMPUTERNAME")) machine.host = name;
    if (const char* model = std::getenv("PROCESSOR_IDENTIFIER")) machine.processor = model;
#else
    machine.system = "Linux";
    char host[256] = {}; // a host name is at most 64 bytes on Linux, 255 by POSIX
    // The last byte stays zero, so a truncated name is still terminated.
    if (gethostname(host, sizeof host - 1) == 0) machine.host = host;
    if (std::FILE* file = std::fopen("/proc/cpuinfo", "r")) {
        char text[16384]; // the first processor's lines come first, well within this
        const std::size_t size = std::fread(text, 1, sizeof text - 1, file);
        std::fclose(file);
        text[size] = '\0';
        machine.processor = cpuinfoField(text, "model name");
    }
#endif
    return machine;
}
