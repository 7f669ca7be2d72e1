// make_icon: writes the program's icon, the same picture as its window icon, as PNG files, one for
// each size given: in the layout of an icon theme, OUTPUT/<size>x<size>/apps/corvelle.png, or with
// --page as the page's icons (its favicon and the web app manifest's), OUTPUT/corvelle-<size>.png.
//   make_icon OUTPUT 16 32 48
//   make_icon --page web/icons 32 192 512
#include "platform/app_icon.h"
#include "tools/png_file.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace {

// Bounds the buffers, at most 4 MiB of RGBA for one picture, and lets main narrow its long to int
// without loss.
constexpr int LargestSize = 1024;

// Where an icon of `size` goes below `root`, by the layout asked for.
std::filesystem::path iconPath(const std::string& root, int size, bool page) {
    const std::string side = std::to_string(size);
    if (page) return std::filesystem::path(root) / ("corvelle-" + side + ".png");
    return std::filesystem::path(root) / (side + "x" + side) / "apps" / "corvelle.png";
}

bool writeIcon(const std::string& root, int size, bool page) {
    std::vector<std::uint32_t> argb(static_cast<std::size_t>(size) * size);
    drawAppIconPicture(size, argb.data());
    std::vector<unsigned char> rgba;
    rgba.reserve(argb.size() * 4);
    for (std::uint32_t pixel : argb)
        for (int shift : {16, 8, 0, 24}) rgba.push_back(static_cast<unsigned char>(pixel >> shift));

    const std::filesystem::path file = iconPath(root, size, page);
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    const std::string path = file.string();
    if (error || !writePngFile(path, size, size, 4, rgba.data())) {
        std::fprintf(stderr, "make_icon: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    const bool page = argc > 1 && std::strcmp(argv[1], "--page") == 0;
    const int first = page ? 2 : 1;
    if (argc < first + 2) {
        std::fprintf(stderr, "usage: make_icon [--page] OUTPUT SIZE...\n");
        return 2;
    }
    for (int i = first + 1; i < argc; ++i) {
        char* end = nullptr;
        const long size = std::strtol(argv[i], &end, 10);
        if (*end || size < 1 || size > LargestSize) {
            std::fprintf(stderr, "make_icon: %s is not a size from 1 to %d\n", argv[i], LargestSize);
            return 2;
        }
        if (!writeIcon(argv[first], static_cast<int>(size), page)) return 1;
    }
    return 0;
}
