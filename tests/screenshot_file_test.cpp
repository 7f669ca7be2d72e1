/*
 * Runs the screenshot naming and writing functions against real temporary folders and checks both
 * the returned number and what is left on disk. A non-negative result of writeScreenshotFile is
 * the number in the file name it used, while ScreenshotNoFreeName and ScreenshotFailed tell a full
 * folder from a failed write. The cases plant files, folders or links under names the writer would
 * try, call it, then read everything back, so an overwritten older picture shows as well as a
 * wrong new one. Numbering depends on what the folder already holds, so a fresh TempFolder is
 * needed wherever a result is expected to start at 0.
 */
#include "effect/screenshot_file.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>
#ifndef _WIN32
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

namespace fs = std::filesystem;

std::string nameOf(int number) {
    char name[ScreenshotNameSize];
    screenshotName(number, name);
    return name;
}

// Reports no error: a file that could not be written shows up later, when its content is compared.
void writeText(const std::string& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary);
    out << content;
}

// Follows links: a dangling one does not exist.
bool exists(const std::string& path) {
    // With an error code, a failed lookup answers false instead of throwing out of the test.
    std::error_code error;
    return fs::exists(path, error);
}

// A file that cannot be opened reads as an empty string, so a missing picture fails a comparison
// with non-empty content.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST(ScreenshotName, TwoDigitsBetweenScreenAndRaw) {
    EXPECT_EQ(nameOf(0), "screen00.raw");
    EXPECT_EQ(nameOf(9), "screen09.raw");
    EXPECT_EQ(nameOf(10), "screen10.raw");
    EXPECT_EQ(nameOf(98), "screen98.raw");
}

// The lowest free number wins, not the highest plus one: with 0 to 9 and 11 present the answer is
// 10, not 12.
TEST(ScreenshotFile, TakesTheFirstFreeName) {
    const struct {
        const char* what;
        std::vector<int> present;
        int expected;
    } cases[] = {
        {"empty folder", {}, 0},
        {"00 to 04 present", {0, 1, 2, 3, 4}, 5},
        {"00 missing, 01 present", {1}, 0},
        {"00 to 08 present", {0, 1, 2, 3, 4, 5, 6, 7, 8}, 9},
        {"00 to 09 present", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 10},
        {"a gap after 97", {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 11}, 10},
    };
    const std::string picture = "\x01\x02\x03\xfe\xff\x00";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder folder;
        ASSERT_FALSE(folder.path.empty());
        for (int number : c.present) writeText(folder.file(nameOf(number)), "old");

        const int used = writeScreenshotFile(
            folder.path.c_str(), reinterpret_cast<const unsigned char*>(picture.data()), picture.size());
        EXPECT_EQ(used, c.expected);
        EXPECT_EQ(readAll(folder.file(nameOf(c.expected))), picture);
        for (int number : c.present) EXPECT_EQ(readAll(folder.file(nameOf(number))), "old");
    }
}

TEST(ScreenshotFile, WritesNothingWhenAllNamesAreTaken) {
    TempFolder folder;
    ASSERT_FALSE(folder.path.empty());
    // The text differs from file to file, so overwriting or swapping any of them would be noticed
    // below.
    for (int number = 0; number < ScreenshotNameCount; ++number)
        writeText(folder.file(nameOf(number)), "shot " + std::to_string(number));

    const unsigned char picture[6] = {1, 2, 3, 4, 5, 6};
    EXPECT_EQ(writeScreenshotFile(folder.path.c_str(), picture, sizeof picture), ScreenshotNoFreeName);
    for (int number = 0; number < ScreenshotNameCount; ++number)
        EXPECT_EQ(readAll(folder.file(nameOf(number))), "shot " + std::to_string(number));
    // The loop filled all the names there are, and they end before 99: a full folder must not
    // spill over into a further number.
    EXPECT_FALSE(exists(folder.file("screen99.raw")));
}

TEST(ScreenshotFile, NeverTruncatesAnExistingFileItCannotRead) {
    TempFolder folder;
    ASSERT_FALSE(folder.path.empty());
    const std::string locked = folder.file("screen00.raw");
    writeText(locked, "an older picture");
    fs::permissions(locked, fs::perms::none); // Windows: read-only
    // Read back rather than assumed to be none, since Windows keeps only a read-only mark.
    const fs::perms lockedPerms = fs::status(locked).permissions();

    const unsigned char picture[3] = {9, 8, 7};
    EXPECT_EQ(writeScreenshotFile(folder.path.c_str(), picture, sizeof picture), 1);
    // Tests run as root, who can read any file: what matters is that it is left as it was.
    EXPECT_EQ(fs::file_size(locked), 16u);
    EXPECT_EQ(fs::status(locked).permissions(), lockedPerms);
    // Reading must be allowed again first, or readAll would return an empty string for an ordinary
    // user.
    fs::permissions(locked, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(readAll(locked), "an older picture");
    EXPECT_EQ(readAll(folder.file("screen01.raw")), std::string("\x09\x08\x07"));
}

TEST(ScreenshotFile, SkipsNamesTakenByFoldersAndDanglingLinks) {
    TempFolder folder;
    ASSERT_FALSE(folder.path.empty());
    ASSERT_TRUE(fs::create_directory(folder.file("screen00.raw")));
    // Never created, so the link dangles: a check that follows links would call screen01.raw free
    // although the name is taken.
    const std::string target = folder.file("elsewhere");
    std::error_code linked;
    fs::create_symlink(target, folder.file("screen01.raw"), linked);
    if (linked) GTEST_SKIP() << "no symbolic links here: " << linked.message();

    const unsigned char picture[3] = {1, 2, 3};
    EXPECT_EQ(writeScreenshotFile(folder.path.c_str(), picture, sizeof picture), 2);
    EXPECT_FALSE(exists(target)); // the link was not followed into a new file
}

TEST(ScreenshotFile, WritesNothingIntoAMissingFolder) {
    TempFolder folder;
    ASSERT_FALSE(folder.path.empty());
    const std::string missing = folder.file("not-there");
    const unsigned char picture[3] = {1, 2, 3};
    EXPECT_EQ(writeScreenshotFile(missing.c_str(), picture, sizeof picture), ScreenshotFailed);
    EXPECT_FALSE(exists(missing));
}

TEST(ScreenshotFile, EveryByteValueReachesTheFileUnchanged) {
    TempFolder folder;
    ASSERT_FALSE(folder.path.empty());
    // Includes 10 and 13 and 26, which a text-mode write would alter.
    std::vector<unsigned char> picture(256 * 3);
    // 768 bytes: the values 0 to 255, three times over.
    for (std::size_t i = 0; i < picture.size(); ++i) picture[i] = static_cast<unsigned char>(i % 256);

    ASSERT_EQ(writeScreenshotFile(folder.path.c_str(), picture.data(), picture.size()), 0);
    const std::string content = readAll(folder.file("screen00.raw"));
    // Must stop the test on a mismatch, because the comparison below reads picture.size() bytes
    // from content.
    ASSERT_EQ(content.size(), picture.size());
    EXPECT_TRUE(
        std::equal(picture.begin(), picture.end(), reinterpret_cast<const unsigned char*>(content.data())));
}

// The file-size limit and the file-creation mask are the POSIX system's own (the page has no
// processes to end, and its file system no mask).
#if !defined(_WIN32) && !defined(__EMSCRIPTEN__)
std::vector<std::string> namesIn(const std::string& folder) {
    // A folder that cannot be listed gives an empty list. The order is whatever the file system
    // returns.
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error))
        names.push_back(entry.path().filename().string());
    return names;
}

TEST(ScreenshotFile, AWriterKilledMidWriteLeavesNoScreenshot) {
    // The file-size limit kills the writing process (SIGXFSZ) after 100,000 of the 1,440,000
    // bytes: the screenshot is absent, not short, and its name is free for the next one.
    TempFolder folder;
    ASSERT_FALSE(folder.path.empty());
    const std::vector<unsigned char> picture(800 * 600 * 3, 0x5A);
    const pid_t writer = fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        const rlimit limit{100000, 100000};
        // Set in the child alone, so the parent can still write the whole picture afterwards.
        setrlimit(RLIMIT_FSIZE, &limit);
        writeScreenshotFile(folder.path.c_str(), picture.data(), picture.size());
        // Reached only if the limit did not kill the child; the parent's WIFSIGNALED check then
        // fails. _exit keeps the child from running the test program's own exit handlers.
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(writer, &status, 0), writer);
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << "status " << status;
    for (const std::string& name : namesIn(folder.path))
        EXPECT_EQ(name.find("screen"), std::string::npos) << name << " was left behind";

    ASSERT_EQ(writeScreenshotFile(folder.path.c_str(), picture.data(), picture.size()), 0);
    struct stat info;
    ASSERT_EQ(stat(folder.file("screen00.raw").c_str(), &info), 0);
    EXPECT_EQ(info.st_size, static_cast<off_t>(picture.size()));
}

TEST(ScreenshotFile, GetsThePermissionsOfAnyNewFile) {
    TempFolder folder;
    ASSERT_FALSE(folder.path.empty());
    const mode_t mask = umask(022);
    const unsigned char picture[3] = {1, 2, 3};
    const int used = writeScreenshotFile(folder.path.c_str(), picture, sizeof picture);
    // The mask belongs to the whole process, so it is restored before an assertion can leave the
    // test early.
    umask(mask);
    ASSERT_EQ(used, 0);
    struct stat info;
    ASSERT_EQ(stat(folder.file("screen00.raw").c_str(), &info), 0);
    // An ordinary new file asks for 0666, and the mask 022 takes away the write bits of group and
    // others: 0644. A file created private and merely renamed would show 0600.
    EXPECT_EQ(info.st_mode & 0777, 0644u);
    EXPECT_EQ(namesIn(folder.path), std::vector<std::string>{"screen00.raw"}) << "nothing else is left";
}
#endif

} // namespace
