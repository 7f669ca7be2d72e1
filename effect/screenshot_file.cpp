#include "effect/screenshot_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

void screenshotName(int number, char (&name)[ScreenshotNameSize]) {
    const int shown = number < 0 ? 0 : number % 100;
    std::memcpy(name, "screen00.raw", ScreenshotNameSize);
    name[6] = static_cast<char>('0' + shown / 10);
    name[7] = static_cast<char>('0' + shown % 10);
}

void flipRows(const unsigned char* bottomFirst, unsigned char* topFirst, int width, int height) {
    if (width <= 0 || height <= 0) return;
    const std::size_t rowBytes = static_cast<std::size_t>(width) * 3;
    for (int row = 0; row < height; ++row) {
        std::memcpy(topFirst + static_cast<std::size_t>(height - 1 - row) * rowBytes,
                    bottomFirst + static_cast<std::size_t>(row) * rowBytes, rowBytes);
    }
}

int writeScreenshotFile(const char* directory, const unsigned char* bytes, std::size_t count) {
    std::string path = directory ? directory : "";
    if (!path.empty() && path.back() != '/') path += '/';
    const std::size_t prefix = path.size();

    for (int number = 0; number < ScreenshotNameCount; ++number) {
        char name[ScreenshotNameSize];
        screenshotName(number, name);
        path.resize(prefix);
        path += name;

        // "x": create or fail, never open what is already there (O_CREAT | O_EXCL).
        errno = 0;
        std::FILE* file = std::fopen(path.c_str(), "wbx");
        if (!file) {
            if (errno == EEXIST) continue;
            return -1; // the folder refuses new files; every further name would fail alike
        }
        const bool written = count == 0 || std::fwrite(bytes, 1, count, file) == count;
        const bool closed = std::fclose(file) == 0;
        if (written && closed) return number;
        std::remove(path.c_str());
        return -1;
    }
    return -1;
}
