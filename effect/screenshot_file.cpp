#include "effect/screenshot_file.h"

#include "platform/files/files.h"

#include <cstring>
#include <string>

void screenshotName(int number, char (&name)[ScreenshotNameSize]) {
    const int shown = number < 0 ? 0 : number % 100;
    std::memcpy(name, "screen00.raw", ScreenshotNameSize);
    name[6] = static_cast<char>('0' + shown / 10);
    name[7] = static_cast<char>('0' + shown % 10);
}

int writeScreenshotFile(const char* directory, const unsigned char* bytes, std::size_t count) {
    std::string path = directory ? directory : "";
    if (!path.empty() && path.back() != '/') path += '/';
    const std::size_t prefix = path.size();

    // Written whole under no name of its own first, then given the first free name by an
    // operation that fails on an existing one: a screenshot is there complete or not at all, and
    // nothing that exists is ever opened for writing.
    platform::PendingFile file(directory ? directory : "");
    if (!file.isOpen() || (count > 0 && !file.write(bytes, count))) return ScreenshotFailed;
    for (int number = 0; number < ScreenshotNameCount; ++number) {
        char name[ScreenshotNameSize];
        screenshotName(number, name);
        path.resize(prefix);
        path += name;
        switch (file.publishAs(path.c_str())) {
        case platform::PendingFile::Publish::Done:
            return number;
        case platform::PendingFile::Publish::NameTaken:
            continue;
        case platform::PendingFile::Publish::Failed:
            return ScreenshotFailed; // the folder refuses the name; every further one would too
        }
    }
    return ScreenshotNoFreeName; // the file goes with `file`
}

void removeAbandonedScreenshots(const char* directory) {
    platform::removeAbandonedPendingFiles(directory ? directory : "");
}
