// make_page_icons: writes the page's icons (its favicon and the web app manifest's), the same
// picture as the program's window icon, as OUTPUT/corvelle-<size>.png for each size given. The web
// build cannot run a tool of its own that writes PNG (emscripten has no zlib here), so the files
// are committed in web/icons/ and a test of the Linux build holds them to the picture.
//   make_page_icons web/icons 32 192 512
#include "platform/app_icon.h"
#include "tools/png_file.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int LargestSize = 1024;

bool writeIcon(const std::string& folder, int size) {
    std::vector<std::uint32_t> argb(static_cast<std::size_t>(size) * size);
    drawAppIconPicture(size, argb.data());
    std::vector<unsigned char> rgba;
    rgba.reserve(argb.size() * 4);
    for (std::uint32_t pixel : argb)
        for (int shift : {16, 8, 0, 24}) rgba.push_back(static_cast<unsigned char>(pixel >> shift));
    const std::string path = folder + "/corvelle-" + std::to_string(size) + ".png";
    if (!writePngFile(path, size, size, 4, rgba.data())) {
        std::fprintf(stderr, "make_page_icons: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: make_page_icons OUTPUT SIZE...\n");
        return 2;
    }
    for (int i = 2; i < argc; ++i) {
        char* end = nullptr;
        const long size = std::strtol(argv[i], &end, 10);
        if (*end || size < 1 || size > LargestSize) {
            std::fprintf(stderr, "make_page_icons: %s is not a size from 1 to %d\n", argv[i], LargestSize);
            return 2;
        }
        if (!writeIcon(argv[1], static_cast<int>(size))) return 1;
    }
    return 0;
}
