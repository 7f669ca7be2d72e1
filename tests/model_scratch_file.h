// A model file written by a test, in a folder of its own under the system's temporary folder, so
// that a large one never lands in the build tree; the folder goes with the object.
#pragma once

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>

class ScratchFile {
  public:
    // Opens `name` for writing in a new folder; file stays nullptr when that fails.
    explicit ScratchFile(const char* name) {
        std::error_code error;
        const std::filesystem::path base = std::filesystem::temp_directory_path(error);
        if (error) return;
        std::random_device random;
        for (int attempt = 0; attempt < 100 && folder.empty(); ++attempt) {
            const std::filesystem::path candidate = base / ("corvelle-model-" + std::to_string(random()));
            if (std::filesystem::create_directory(candidate, error)) folder = candidate;
        }
        if (folder.empty()) return;
        path = (folder / name).string();
        file = std::fopen(path.c_str(), "wb");
    }
    ~ScratchFile() {
        if (file) std::fclose(file);
        std::error_code error;
        if (!folder.empty()) std::filesystem::remove_all(folder, error);
    }
    void close() {
        if (file) std::fclose(file);
        file = nullptr;
    }

    std::string path;
    std::FILE* file = nullptr;

    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

  private:
    std::filesystem::path folder;
};
