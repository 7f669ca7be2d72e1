#include "shell/settings_reader.h"

#include "media/data_folder.h"

#include <cstdio>
#include <vector>

bool readSettingsFile(const char* path, Settings& target) {
    // Binary mode: a carriage return before the line feed stays part of the line.
    std::FILE* file = std::fopen(path, "rb");
    if (!file) return true;
    std::vector<char> bytes;
    char chunk[4096];
    std::size_t got = 0;
    while ((got = std::fread(chunk, 1, sizeof chunk, file)) > 0)
        bytes.insert(bytes.end(), chunk, chunk + got);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    // A file that opens but cannot be read (a folder, an I/O error) is treated as a missing one.
    if (failed) return true;
    return applySettingsText(bytes.data(), bytes.size(), target);
}

bool readSettings() {
    return readSettingsFile(dataFilePath("init.txt").c_str(), settings);
}
