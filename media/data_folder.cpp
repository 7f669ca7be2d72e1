#include "media/data_folder.h"

#include "platform/platform.h"

#include <sys/stat.h>

#ifndef CORVELLE_DATA_FROM_BIN
// The installed data folder relative to the executable's folder; the build sets it from the
// install layout.
#define CORVELLE_DATA_FROM_BIN "../share/corvelle/data/"
#endif

namespace {

bool isSeparator(char c) {
    return c == '/' || c == '\\';
}

// `relative` ("../share/x/") taken from `folder` (ending in a separator): each leading "../"
// drops the folder's last component instead of staying in the path, so messages show
// /usr/share/corvelle/data/font.bmp, not /usr/bin/../share/corvelle/data/font.bmp. The rest is
// written with the folder's own separator, so a Windows path reads C:\corvelle\data\ throughout.
std::string joinFolder(std::string folder, const char* relative) {
    while (relative[0] == '.' && relative[1] == '.' && isSeparator(relative[2])) {
        std::size_t end = folder.size();
        while (end > 0 && isSeparator(folder[end - 1])) --end;
        while (end > 0 && !isSeparator(folder[end - 1])) --end;
        if (end == 0) break; // no component left to drop: keep the "../" in the path
        folder.resize(end);
        relative += 3;
    }
    std::string rest = relative;
    if (!folder.empty() && folder.back() == '\\')
        for (char& c : rest)
            if (c == '/') c = '\\';
    return folder + rest;
}

bool exists(const std::string& path) {
    struct stat status;
    return stat(path.c_str(), &status) == 0;
}

bool isFolder(const std::string& path) {
    struct stat status;
    return stat(path.c_str(), &status) == 0 && S_ISDIR(status.st_mode);
}

} // namespace

std::string installedDataFolder() {
    const char* folder = platform::executableFolder();
    if (!folder || !*folder) return std::string();
    return joinFolder(folder, CORVELLE_DATA_FROM_BIN);
}

bool installedDataFolderExists() {
    std::string folder = installedDataFolder();
    // stat on Windows refuses a folder's name with its trailing separator.
    while (folder.size() > 1 && isSeparator(folder.back())) folder.pop_back();
    return !folder.empty() && isFolder(folder);
}

std::string dataFilePath(const char* name) {
    const std::string local = std::string(DataFolder) + name;
    if (exists(local)) return local;
    const std::string installed = installedDataFolder();
    if (!installed.empty() && exists(installed + name)) return installed + name;
    return local;
}
