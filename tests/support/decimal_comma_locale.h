// For tests that a conversion ignores the C library's locale: switches the whole process to a
// German locale, whose decimal separator is a comma, for the object's lifetime. The locale is
// taken from the installed ones (Windows names its own "German_Germany.1252"; under ctest, Linux
// finds the one that a fixture compiled once for the run, through LOCPATH: tests/CMakeLists.txt),
// or on Linux compiled with localedef into a temporary folder when only the locale sources are
// there (a fresh Debian has them, not the compiled locale), as when a test program runs alone.
#pragma once

#include "tests/support/temp_folder.h"

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

class DecimalCommaLocale {
  public:
    DecimalCommaLocale() : before(std::setlocale(LC_ALL, nullptr)) {
        for (const char* candidate : {"de_DE.UTF-8", "de_DE.utf8", "German_Germany.1252"})
            if (std::setlocale(LC_ALL, candidate)) {
                name = candidate;
                return;
            }
#ifndef _WIN32
        std::error_code error;
        if (!std::filesystem::exists("/usr/share/i18n/locales/de_DE", error)) return;
        folder = std::make_unique<TempFolder>("corvelle-locale-");
        if (!folder->ok()) return;
        const std::string command =
            "localedef -i de_DE -f UTF-8 '" + folder->file("de_DE.UTF-8") + "' >/dev/null 2>&1";
        if (std::system(command.c_str()) != 0) return;
        setenv("LOCPATH", folder->path.c_str(), 1);
        if (std::setlocale(LC_ALL, "de_DE.UTF-8")) name = "de_DE.UTF-8";
#endif
    }

    ~DecimalCommaLocale() {
        std::setlocale(LC_ALL, before.c_str());
#ifndef _WIN32
        if (folder) unsetenv("LOCPATH");
#endif
    }

    // The locale in effect, or nullptr when none with a decimal comma could be had. A C library
    // that takes any locale's name but keeps the point (emscripten's) has none.
    const char* active() const {
        return name && std::localeconv()->decimal_point[0] == ',' ? name : nullptr;
    }

    DecimalCommaLocale(const DecimalCommaLocale&) = delete;
    DecimalCommaLocale& operator=(const DecimalCommaLocale&) = delete;

  private:
    std::string before;
    std::unique_ptr<TempFolder> folder; // the compiled locale, removed with the object
    const char* name = nullptr;
};
