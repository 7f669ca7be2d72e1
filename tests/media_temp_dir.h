// A private working folder for the media tests that write files: made fresh, entered, and on
// destruction left and removed with everything in it.
#pragma once

#include "tests/media_bmp_builder.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unistd.h>

class MediaTempDir {
  public:
    MediaTempDir() {
        char here[4096];
        if (getcwd(here, sizeof here)) previous = here;
        char pattern[] = "/tmp/corvelle-media-XXXXXX";
        if (mkdtemp(pattern)) path = pattern;
        if (!path.empty() && chdir(path.c_str()) != 0) path.clear();
    }
    ~MediaTempDir() {
        if (!previous.empty() && chdir(previous.c_str()) != 0) return;
        if (!path.empty()) std::system(("rm -rf '" + path + "'").c_str());
    }
    bool ok() const { return !path.empty(); }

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
    static void mkdir(const char* name) { std::system((std::string("mkdir -p '") + name + "'").c_str()); }

    MediaTempDir(const MediaTempDir&) = delete;
    MediaTempDir& operator=(const MediaTempDir&) = delete;

  private:
    std::string previous;
    std::string path;
};
