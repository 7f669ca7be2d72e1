// Writes the program's Windows icon (resource 103) from the picture of platform/app_icon.cpp:
//   make_windows_icon platform/win32/corvelle.ico
#include "tools/windows_icon_file.h"

#include <cstdio>

// Builds the whole icon in memory before opening the output, so a failed build leaves an existing
// file untouched; exits with 2 on wrong usage, 1 on other failures.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_windows_icon OUTPUT.ico\n");
        return 2;
    }
    const std::vector<std::uint8_t> file = windowsIconFile();
    if (file.empty()) {
        std::fprintf(stderr, "make_windows_icon: the images could not be made\n");
        return 1;
    }
    std::FILE* out = std::fopen(argv[1], "wb");
    if (!out) {
        std::perror(argv[1]);
        return 1;
    }
    const bool written = std::fwrite(file.data(), 1, file.size(), out) == file.size();
    // fclose stands first so that it runs even after a short write; it can itself fail while
    // flushing buffered bytes.
    if (std::fclose(out) != 0 || !written) {
        std::fprintf(stderr, "make_windows_icon: cannot write %s\n", argv[1]);
        return 1;
    }
    return 0;
}
