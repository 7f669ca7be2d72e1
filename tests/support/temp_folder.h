// A fresh folder of the test's own under the system's temporary folder, removed with everything
// in it when the object goes; optionally the working directory while it lives. Portable
// (std::filesystem), so the same tests run on Linux and, under Wine, on Windows.
#pragma once

#include <filesystem>
#include <random>
#include <string>
#include <system_error>

class TempFolder {
  public:
    // `prefix` starts the folder's name ("corvelle-media-"); `enter` makes it the working
    // directory until destruction.
    explicit TempFolder(const char* prefix = "corvelle-test-", bool enter = false) {
        namespace fs = std::filesystem;
        std::error_code error;
        const fs::path base = fs::temp_directory_path(error);
        if (error) return;
        std::random_device random;
        for (int attempt = 0; attempt < 100 && path.empty(); ++attempt) {
            const fs::path candidate = base / (prefix + std::to_string(random()));
            // Creation fails when the name exists, so a folder made here is one nobody else has.
            if (fs::create_directory(candidate, error) && !error) path = candidate.string();
        }
        if (path.empty() || !enter) return;
        previous = fs::current_path(error).string();
        if (!error) fs::current_path(path, error);
        if (!error) return;
        previous.clear();
        fs::remove_all(path, error);
        path.clear();
    }

    ~TempFolder() {
        std::error_code error;
        if (!previous.empty()) std::filesystem::current_path(previous, error);
        if (path.empty()) return;
        // Everything back to writable first, so that nothing a test locked stays behind.
        // Links are removed, never followed.
        std::error_code ignored;
        for (auto it = std::filesystem::recursive_directory_iterator(path, error);
             !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error))
            if (!it->is_symlink(ignored))
                std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                             std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(path, error);
    }

    bool ok() const { return !path.empty(); }
    // `name` inside the folder.
    std::string file(const std::string& name) const { return (std::filesystem::path(path) / name).string(); }

    std::string path; // "" when no folder could be made

    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

  private:
    std::string previous;
};
