// A private working folder for the media tests that write files: made fresh, entered, and on
// destruction left and removed with everything in it.
#pragma once

#include "tests/media_bmp_builder.h"
#include "tests/support/temp_folder.h"

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

class MediaTempDir {
  public:
    bool ok() const { return folder.ok(); }

    // Writes `contents` to `name` (relative to the folder), making a "data" subfolder when asked.
    static bool write(const std::string& name, const Bytes& contents) {
        if (name.rfind("data/", 0) == 0) mkdir("data");
        std::FILE* file = std::fopen(name.c_str(), "wb");
        if (!file) return false;
        // An empty vector may hand out no buffer at all, which fwrite must not be given.
        const bool written =
            contents.empty() || std::fwrite(contents.data(), 1, contents.size(), file) == contents.size();
        return std::fclose(file) == 0 && written;
    }
    static void mkdir(const char* name) {
        std::error_code error;
        std::filesystem::create_directories(name, error);
    }

  private:
    TempFolder folder{"corvelle-media-", true};
};
