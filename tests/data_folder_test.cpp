// Where each data file is read from: data/ in the working folder first, then the installed data
// folder found from the executable's folder, and the working folder's name for a file neither
// holds.
#include "media/data_folder.h"
#include "platform/fake/fake_platform.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace {

namespace fs = std::filesystem;

// A working folder and an install prefix side by side in a fresh temporary folder; the working
// folder is entered for the test and left afterwards.
class DataFolders : public testing::Test {
  protected:
    void SetUp() override {
        platform::fake::reset();
        previous = fs::current_path();
        root = fs::temp_directory_path() /
               ("corvelle-data-folder-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                "-" + testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        work = root / "work";
        installed = root / "prefix" / CORVELLE_INSTALL_DATADIR;
        fs::create_directories(work);
        fs::create_directories(installed);
        fs::create_directories(root / "prefix" / "bin");
        fs::current_path(work);
    }
    void TearDown() override {
        fs::current_path(previous);
        std::error_code ignored;
        fs::remove_all(root, ignored);
        platform::fake::reset();
    }

    void knowExecutable() {
        platform::fake::script.executableFolder = (root / "prefix" / "bin").string() + "/";
    }
    static void touch(const fs::path& path) {
        fs::create_directories(path.parent_path());
        std::ofstream(path) << "x";
    }
    std::string installedPath(const char* name) const { return (installed / name).string(); }

    fs::path previous, root, work, installed;
};

struct LookupCase {
    const char* what;
    bool inWorking;
    bool inInstalled;
    bool workingHasData; // a data/ folder at all
    bool executableKnown;
    bool fromInstalled; // else the working folder's data/<name>
};

const LookupCase lookupCases[] = {
    {"BothHoldItTheWorkingFolderWins", true, true, true, true, false},
    {"OnlyTheWorkingFolder", true, false, true, true, false},
    {"OnlyTheInstalledFolder", false, true, true, true, true},
    {"NoDataFolderInTheWorkingFolder", false, true, false, true, true},
    {"NeitherHoldsItTheNameTheUserKnows", false, false, true, true, false},
    {"ExecutableUnknownNoFallback", false, true, true, false, false},
};

class Lookup : public DataFolders, public testing::WithParamInterface<LookupCase> {};

TEST_P(Lookup, ReadsFromTheFolderThatHoldsTheFile) {
    const LookupCase& c = GetParam();
    if (c.workingHasData) fs::create_directories(work / "data");
    if (c.inWorking) touch(work / "data" / "font.bmp");
    if (c.inInstalled) touch(installed / "font.bmp");
    if (c.executableKnown) knowExecutable();
    EXPECT_EQ(dataFilePath("font.bmp"), c.fromInstalled ? installedPath("font.bmp") : "data/font.bmp");
}

INSTANTIATE_TEST_SUITE_P(Folders, Lookup, testing::ValuesIn(lookupCases),
                         [](const testing::TestParamInfo<LookupCase>& info) { return info.param.what; });

// Whether the installed folder is there, which --help tells: a program that was built but never
// installed has none.
TEST_F(DataFolders, TheInstalledFolderExistsOnlyWhereItWasInstalled) {
    EXPECT_FALSE(installedDataFolderExists()) << "executable unknown";
    knowExecutable();
    EXPECT_TRUE(installedDataFolderExists());
    fs::remove_all(installed);
    EXPECT_FALSE(installedDataFolderExists());
    touch(installed); // a file of that name is no folder
    EXPECT_FALSE(installedDataFolderExists());
}

// Each file on its own: the user's settings beside the installed font and model.
TEST_F(DataFolders, OwnSettingsAloneTheRestInstalled) {
    knowExecutable();
    touch(work / "data" / "init.txt");
    for (const char* name : {"init.txt", "font.bmp", "6kriz.dxf", "wood.bmp"}) touch(installed / name);
    EXPECT_EQ(dataFilePath("init.txt"), "data/init.txt");
    EXPECT_EQ(dataFilePath("font.bmp"), installedPath("font.bmp"));
    EXPECT_EQ(dataFilePath("6kriz.dxf"), installedPath("6kriz.dxf"));
    EXPECT_EQ(dataFilePath("wood.bmp"), installedPath("wood.bmp"));
}

// Whatever the working folder's data/ holds under the name is what the user put there and is
// read, so its faults are reported against it rather than hidden by the installed copy.
TEST_F(DataFolders, AnEntryOfAnyKindInTheWorkingFolderShadows) {
    knowExecutable();
    fs::create_directories(work / "data" / "font.bmp");
    touch(installed / "font.bmp");
    EXPECT_EQ(dataFilePath("font.bmp"), "data/font.bmp");
}

// The installed folder is the executable's folder's sibling, named without any "..", and in the
// executable folder's own separators (a Windows path never mixes them).
struct FolderCase {
    const char* executableFolder;
    const char* prefix; // expected: prefix + CORVELLE_INSTALL_DATADIR + separator; nullptr: unknown
    char separator;
};

const FolderCase folderCases[] = {
    {"/opt/corvelle/bin/", "/opt/corvelle/", '/'},
    {"/usr/bin/", "/usr/", '/'},
    {"/usr/bin//", "/usr/", '/'},
    {"C:\\Corvelle\\bin\\", "C:\\Corvelle\\", '\\'},
    {"", nullptr, '/'},
};

class InstalledFolder : public testing::TestWithParam<FolderCase> {
  protected:
    void SetUp() override { platform::fake::reset(); }
    void TearDown() override { platform::fake::reset(); }
};

TEST_P(InstalledFolder, IsTheSiblingOfTheExecutablesFolder) {
    platform::fake::script.executableFolder = GetParam().executableFolder;
    const char* prefix = GetParam().prefix;
    std::string expected;
    if (prefix) {
        expected = std::string(prefix) + CORVELLE_INSTALL_DATADIR + "/";
        for (std::size_t i = std::string(prefix).size(); i < expected.size(); ++i)
            if (expected[i] == '/') expected[i] = GetParam().separator;
    }
    EXPECT_EQ(installedDataFolder(), expected);
}

INSTANTIATE_TEST_SUITE_P(Executables, InstalledFolder, testing::ValuesIn(folderCases));

} // namespace
