// For tests that a conversion ignores the C library's locale: switches the whole process to a
// German locale, whose decimal separator is a comma, for the object's lifetime. The locale is
// taken from the installed ones, or compiled with localedef into a temporary folder when only the
// locale sources are there (a fresh Debian has them, not the compiled locale).
#pragma once

#include <clocale>
#include <cstdlib>
#include <string>
#include <unistd.h>

class DecimalCommaLocale {
  public:
    DecimalCommaLocale() : before(std::setlocale(LC_ALL, nullptr)) {
        for (const char* candidate : {"de_DE.UTF-8", "de_DE.utf8"})
            if (std::setlocale(LC_ALL, candidate)) {
                name = candidate;
                return;
            }
        if (access("/usr/share/i18n/locales/de_DE", R_OK) != 0) return;
        char pattern[] = "/tmp/corvelle-locale-XXXXXX";
        if (!mkdtemp(pattern)) return;
        folder = pattern;
        const std::string command =
            "localedef -i de_DE -f UTF-8 '" + folder + "/de_DE.UTF-8' >/dev/null 2>&1";
        if (std::system(command.c_str()) != 0) return;
        setenv("LOCPATH", folder.c_str(), 1);
        if (std::setlocale(LC_ALL, "de_DE.UTF-8")) name = "de_DE.UTF-8";
    }

    ~DecimalCommaLocale() {
        std::setlocale(LC_ALL, before.c_str());
        if (folder.empty()) return;
        unsetenv("LOCPATH");
        const std::string command = "rm -rf '" + folder + "'";
        const int removed = std::system(command.c_str()); // a leftover folder in /tmp harms nothing
        (void)removed;
    }

    // The locale in effect, or nullptr when none with a decimal comma could be had.
    const char* active() const { return name; }

    DecimalCommaLocale(const DecimalCommaLocale&) = delete;
    DecimalCommaLocale& operator=(const DecimalCommaLocale&) = delete;

  private:
    std::string before;
    std::string folder;
    const char* name = nullptr;
};
