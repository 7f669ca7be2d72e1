// The file layer in the browser page: emscripten's in-memory file system, which holds data/ as
// --preload-file put it there and the files the program writes. A file the program publishes
// goes to the user as a download under its name; the file system keeps the name, emptied, so that
// a name once offered stays taken for as long as the page is loaded.
#include "platform/files/files.h"

#include <emscripten/emscripten.h>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// clang-format off

// Each download from a frame of its own: Chromium lets a frame's next download cancel one that has
// not started yet, which loses screenshots taken in quick succession. Outside a document (the test
// programs under node) the file stays as written.
EM_JS(void, offer_file, (const char* path), {
    if (typeof document === "undefined") return;
    const where = UTF8ToString(path);
    const name = where.substring(where.lastIndexOf("/") + 1);
    const bytes = FS.readFile(where);
    const url = URL.createObjectURL(new Blob([bytes], {type: "application/octet-stream"}));
    const frame = document.createElement("iframe");
    frame.hidden = true;
    document.body.appendChild(frame);
    const link = frame.contentDocument.createElement("a");
    link.href = url;
    link.download = name;
    frame.contentDocument.body.appendChild(link);
    link.click();
    setTimeout(() => {
        frame.remove();
        URL.revokeObjectURL(url);
    }, 60000);
    FS.writeFile(where, new Uint8Array(0));
    const page = typeof window !== "undefined" ? window["corvellePage"] : undefined;
    if (page && page["fileOffered"]) page["fileOffered"](name, bytes.length);
});

// clang-format on

constexpr mode_t NewFileMode = 0666;

std::string folderOf(const char* directory) {
    std::string folder = directory ? directory : "";
    if (folder.empty()) return ".";
    return folder;
}

int openPrivate(const std::string& folder, std::string& path) {
    static unsigned serial = 0;
    for (int attempt = 0; attempt < 100; ++attempt) {
        char name[48];
        std::snprintf(name, sizeof name, "/.corvelle-%u.tmp", serial++);
        path = folder + name;
        const int descriptor = open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, NewFileMode);
        if (descriptor >= 0) return descriptor;
        if (errno != EEXIST) break;
    }
    path.clear();
    return -1;
}

} // namespace

namespace platform {

// The file system has no unnamed files and no hard links: the file is written under a private
// name and renamed. The page runs one thread and nothing else writes its file system, so nothing
// comes between looking for the name and giving it.
PendingFile::PendingFile(const char* directory) {
    descriptor = openPrivate(folderOf(directory), privatePath);
}

PendingFile::Publish PendingFile::publishAs(const char* path) {
    if (descriptor < 0 || !written || published || !path) return Publish::Failed;
    struct stat existing;
    if (lstat(path, &existing) == 0) return Publish::NameTaken;
    if (errno != ENOENT) return Publish::Failed;
    close(descriptor);
    descriptor = -1;
    if (rename(privatePath.c_str(), path) != 0) return Publish::Failed;
    privatePath.clear();
    published = true;
    offer_file(path);
    return Publish::Done;
}

// The page's files live in memory and go with the page: no earlier run can have left one behind.
void removeAbandonedPendingFiles(const char*) {}

} // namespace platform
