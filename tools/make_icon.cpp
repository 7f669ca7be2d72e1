// make_icon: writes the program's icon, the same picture as its window icon, as PNG files in the
// layout of an icon theme: OUTPUT/<size>x<size>/apps/corvelle.png for each size given.
//   make_icon OUTPUT 16 32 48
#include "platform/app_icon.h"
#include "tools/png_file.h"

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace {

// Bounds the buffers, at most 4 MiB of RGBA for one picture, and lets main narrow its long to int
// without loss.
constexpr int LargestSize = 1024;

bool writeIcon(const std::string& root, int size) {
    std::vector<std::uint32_t> argb(static_cast<std::size_t>(size) * size);
    drawAppIconPicture(size, argb.data());
    std::vector<unsigned char> rgba;
    rgba.reserve(argb.size() * 4);
    // Shifting takes red, green, blue, then alpha, whatever the machine's byte order: 0x80FF4020
    // becomes FF 40 20 80.
    for (std::uint32_t pixel : argb)
        for (int shift : {16, 8, 0, 24}) rgba.push_back(static_cast<unsigned char>(pixel >> shift));

    const std::string side = std::to_string(size);
    const std::filesystem::path folder = std::filesystem::path(root) / (side + "x" + side) / "apps";
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    const std::string path = (folder / "corvelle.png").string();
    // A folder that already exists sets no error; a failed creation skips the write and shares its
    // message.
    if (error || !writePngFile(path, size, size, 4, rgba.data())) {
        std::fprintf(stderr, "make_icon: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: make_icon OUTPUT SIZE...\n");
        return 2;
    }
    for (int i = 2; i < argc; ++i) {
        char* end = nullptr;
        const long size = std::strtol(argv[i], &end, 10);
        // Trailing text such as "16px" leaves *end nonzero; an empty argument parses as 0 and an
        // overflowing one as LONG_MAX, so the range test rejects both.
        if (*end || size < 1 || size > LargestSize) {
            std::fprintf(stderr, "make_icon: %s is not a size from 1 to %d\n", argv[i], LargestSize);
            return 2;
        }
        // Sizes are checked and written one by one, so icons written before a bad size or failed
        // write remain.
        if (!writeIcon(argv[1], static_cast<int>(size))) return 1;
    }
    return 0;
}
