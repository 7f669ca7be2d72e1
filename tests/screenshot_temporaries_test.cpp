// The hidden private files that a screenshot has while it is written where the system cannot make
// unnamed files, when the writer is killed: the next start removes those of programs that are
// gone, and nothing else in the folder.
#include "effect/screenshot_file.h"
#include "platform/files/files.h"
#include "platform/files/pending_file_name.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>
#ifdef _WIN32
#include <windows.h>
#else
#include <csignal>
#include <cstddef>
#include <fcntl.h>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

namespace fs = std::filesystem;

std::vector<std::string> namesIn(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code error;
    for (const auto& entry : fs::directory_iterator(folder, error))
        names.push_back(entry.path().filename().string());
    std::sort(names.begin(), names.end());
    return names;
}

void writeText(const std::string& path, const std::string& content) {
    std::ofstream out(path, std::ios::binary);
    out << content;
}

// The id of a process that has ended and been waited for, so that no process has it now.
long long goneProcessId() {
#ifdef _WIN32
    wchar_t system[MAX_PATH];
    const UINT length = GetSystemDirectoryW(system, MAX_PATH);
    if (length == 0 || length >= MAX_PATH) return -1;
    std::wstring command = std::wstring(L"\"") + system + L"\\cmd.exe\" /c exit 0";
    STARTUPINFOW startup{};
    startup.cb = sizeof startup;
    PROCESS_INFORMATION process{};
    if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, CREATE_NO_WINDOW, nullptr, nullptr,
                        &startup, &process))
        return -1;
    WaitForSingleObject(process.hProcess, INFINITE);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return process.dwProcessId;
#else
    const pid_t child = fork();
    if (child == 0) _exit(0);
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child ? child : -1;
#endif
}

long long ownProcessId() {
#ifdef _WIN32
    return GetCurrentProcessId();
#else
    return getpid();
#endif
}

TEST(ScreenshotTemporaries, TheNextStartRemovesThoseOfProgramsThatAreGoneAndNothingElse) {
    TempFolder folder;
    ASSERT_TRUE(folder.ok());
    const long long gone = goneProcessId();
    ASSERT_GT(gone, 0);
    const std::string goneId = std::to_string(gone);
    const std::vector<std::string> abandoned = {platform::pendingFileName(gone, 0),
                                                platform::pendingFileName(gone, 12)};
    std::vector<std::string> others = {
        platform::pendingFileName(ownProcessId(), 0), // a running program's: this one
        ".corvelle-" + goneId + "-0.tmp.part",
        "corvelle-" + goneId + "-0.tmp",
        ".corvelle-" + goneId + ".tmp",
        ".corvelle-0" + goneId + "-3.tmp",
        ".corvelle-" + goneId + "-4.TMP",
        "screen00.raw",
        "notes.txt",
    };
#ifndef _WIN32
    others.push_back(".corvelle-" + goneId + "-5.tmp "); // Windows drops a trailing blank
#endif
    for (const std::string& name : abandoned) writeText(folder.file(name), "half a screenshot");
    for (const std::string& name : others) writeText(folder.file(name), "someone's");
    const std::string aFolder = platform::pendingFileName(gone, 1);
    ASSERT_TRUE(fs::create_directory(folder.file(aFolder)));
    writeText(folder.file(aFolder + "/inside"), "kept");

    removeAbandonedScreenshots(folder.path.c_str());

    std::vector<std::string> kept = others;
    kept.push_back(aFolder);
    std::sort(kept.begin(), kept.end());
    EXPECT_EQ(namesIn(folder.path), kept);
    for (const std::string& name : others) {
        std::ifstream in(folder.file(name), std::ios::binary);
        std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        EXPECT_EQ(content, "someone's") << name;
    }
    EXPECT_TRUE(fs::exists(folder.file(aFolder + "/inside")));
}

TEST(ScreenshotTemporaries, AFolderThatIsNotThereIsLeftAlone) {
    TempFolder folder;
    ASSERT_TRUE(folder.ok());
    removeAbandonedScreenshots(folder.file("not-there").c_str());
    EXPECT_FALSE(fs::exists(folder.file("not-there")));
}

#ifndef _WIN32
TEST(ScreenshotTemporaries, ALinkIsLeftAndWhatItNamesToo) {
    TempFolder folder;
    ASSERT_TRUE(folder.ok());
    const std::string target = folder.file("target.raw");
    writeText(target, "a picture");
    const std::string link = folder.file(platform::pendingFileName(goneProcessId(), 0));
    ASSERT_EQ(symlink(target.c_str(), link.c_str()), 0);
    removeAbandonedScreenshots(folder.path.c_str());
    EXPECT_TRUE(fs::is_symlink(link));
    EXPECT_TRUE(fs::exists(target));
}

// In a child process: opening a file with O_TMPFILE fails as on a file system without unnamed
// files (EOPNOTSUPP), so that the writer takes its private name. False where no such filter can
// be installed.
bool refuseUnnamedFiles() {
#if defined(__x86_64__) || defined(__aarch64__)
#if defined(__x86_64__)
    constexpr unsigned Arch = AUDIT_ARCH_X86_64;
#else
    constexpr unsigned Arch = AUDIT_ARCH_AARCH64;
#endif
    constexpr unsigned UnnamedFlag = O_TMPFILE & ~O_DIRECTORY;
    sock_filter filter[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, Arch, 1, 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, __NR_openat, 0, 3),
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[2])), // the flags' low word
        BPF_JUMP(BPF_JMP | BPF_JSET | BPF_K, UnnamedFlag, 0, 1),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | EOPNOTSUPP),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    sock_fprog program{static_cast<unsigned short>(sizeof filter / sizeof filter[0]), filter};
    return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0 &&
           prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program, 0, 0) == 0;
#else
    return false;
#endif
}

constexpr int CannotFilter = 3; // a child's exit code: the test cannot run here

TEST(ScreenshotTemporaries, AWriterKilledWhereFilesCannotBeUnnamedLeavesOneThatTheNextStartRemoves) {
    // The file-size limit kills the writer (SIGXFSZ) 100,000 bytes into an 800 x 600 screenshot.
    TempFolder folder;
    ASSERT_TRUE(folder.ok());
    const std::vector<unsigned char> picture(800 * 600 * 3, 0x5A);
    const pid_t writer = fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        if (!refuseUnnamedFiles()) _exit(CannotFilter);
        const rlimit limit{100000, 100000};
        setrlimit(RLIMIT_FSIZE, &limit);
        writeScreenshotFile(folder.path.c_str(), picture.data(), picture.size());
        _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(writer, &status, 0), writer);
    if (WIFEXITED(status) && WEXITSTATUS(status) == CannotFilter) GTEST_SKIP() << "no seccomp filter here";
    ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << "status " << status;
    const std::vector<std::string> left = namesIn(folder.path);
    ASSERT_EQ(left.size(), 1u) << "the killed writer's private file";
    EXPECT_EQ(platform::pendingFileProcess(left[0].c_str()), writer) << left[0];

    removeAbandonedScreenshots(folder.path.c_str());
    EXPECT_EQ(namesIn(folder.path), std::vector<std::string>{});
    ASSERT_EQ(writeScreenshotFile(folder.path.c_str(), picture.data(), picture.size()), 0);
    EXPECT_EQ(namesIn(folder.path), std::vector<std::string>{"screen00.raw"});
}

TEST(ScreenshotTemporaries, ARunningWritersFileIsKeptWhateverProcessItsNameGives) {
    // A writer of another pid namespace, or of another machine on a shared folder, has an id that
    // means nothing here: its file is told by the lock the writer holds. Renamed to the id of a
    // process that is gone, the file is still kept while the writer lives, and removed after.
    TempFolder folder;
    ASSERT_TRUE(folder.ok());
    int ready[2];
    int finish[2];
    ASSERT_EQ(pipe(ready), 0);
    ASSERT_EQ(pipe(finish), 0);
    const pid_t writer = fork();
    ASSERT_GE(writer, 0);
    if (writer == 0) {
        close(ready[0]);
        close(finish[1]);
        const char answer = refuseUnnamedFiles() ? 'y' : 'n';
        {
            platform::PendingFile file(folder.path.c_str());
            const bool written = file.isOpen() && file.write("half", 4);
            const char said = answer == 'y' && written ? 'y' : 'n';
            if (write(ready[1], &said, 1) != 1) _exit(1);
            char ignored;
            if (read(finish[0], &ignored, 1) < 0) _exit(1); // until the test closes its end
        }
        _exit(0);
    }
    close(ready[1]);
    close(finish[0]);
    char said = 'n';
    const bool heard = read(ready[0], &said, 1) == 1;
    close(ready[0]);
    if (!heard || said != 'y') {
        close(finish[1]);
        waitpid(writer, nullptr, 0);
        GTEST_SKIP() << "no seccomp filter here";
    }
    const std::vector<std::string> pending = namesIn(folder.path);
    ASSERT_EQ(pending.size(), 1u);
    EXPECT_EQ(platform::pendingFileProcess(pending[0].c_str()), writer);
    removeAbandonedScreenshots(folder.path.c_str());
    EXPECT_EQ(namesIn(folder.path), pending) << "its process runs";

    const std::string renamed = platform::pendingFileName(goneProcessId(), 0);
    ASSERT_EQ(std::rename(folder.file(pending[0]).c_str(), folder.file(renamed).c_str()), 0);
    removeAbandonedScreenshots(folder.path.c_str());
    EXPECT_EQ(namesIn(folder.path), std::vector<std::string>{renamed}) << "its writer holds it";

    close(finish[1]);
    int status = 0;
    ASSERT_EQ(waitpid(writer, &status, 0), writer);
    ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    removeAbandonedScreenshots(folder.path.c_str());
    EXPECT_EQ(namesIn(folder.path), std::vector<std::string>{}) << "its writer is gone";
}
#endif

} // namespace
