// The command line: --version and --help only as the one argument; everything else runs the
// program as if there were no arguments.
#include "shell/command_line.h"

#include "media/data_folder.h"
#include "platform/fake/fake_platform.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

struct ArgumentsCase {
    std::vector<const char*> arguments; // after the program's name
    CommandLine meaning;
};

class Arguments : public testing::TestWithParam<ArgumentsCase> {};

TEST_P(Arguments, OnlyTheWholeWordAloneCounts) {
    std::vector<const char*> argv = {"corvelle"};
    argv.insert(argv.end(), GetParam().arguments.begin(), GetParam().arguments.end());
    argv.push_back(nullptr);
    EXPECT_EQ(readCommandLine(static_cast<int>(argv.size()) - 1, argv.data()), GetParam().meaning);
}

INSTANTIATE_TEST_SUITE_P(
    Words, Arguments,
    testing::Values(ArgumentsCase{{}, CommandLine::Run}, ArgumentsCase{{"--version"}, CommandLine::Version},
                    ArgumentsCase{{"--help"}, CommandLine::Help},
                    ArgumentsCase{{"--version", "--help"}, CommandLine::Run},
                    ArgumentsCase{{"--help", "x"}, CommandLine::Run},
                    ArgumentsCase{{"x", "--version"}, CommandLine::Run},
                    ArgumentsCase{{"--Version"}, CommandLine::Run}, ArgumentsCase{{"-v"}, CommandLine::Run},
                    ArgumentsCase{{"-h"}, CommandLine::Run}, ArgumentsCase{{"--versions"}, CommandLine::Run},
                    ArgumentsCase{{"--vers"}, CommandLine::Run}, ArgumentsCase{{""}, CommandLine::Run},
                    ArgumentsCase{{"data/init.txt"}, CommandLine::Run}));

TEST(CommandLineArguments, NoArgumentVectorRuns) {
    EXPECT_EQ(readCommandLine(0, nullptr), CommandLine::Run);
}

// One line: the program's name, the project's version and, from a git checkout, the commit.
TEST(VersionText, IsOneLineWithTheProjectVersion) {
    const std::string text = versionText();
    const std::string start = std::string("corvelle ") + CORVELLE_PROJECT_VERSION;
    EXPECT_EQ(text.compare(0, start.size(), start), 0) << text;
    ASSERT_FALSE(text.empty());
    EXPECT_EQ(text.back(), '\n');
    EXPECT_EQ(text.find('\n'), text.size() - 1) << text;
    const std::string rest = text.substr(start.size(), text.size() - 1 - start.size());
    EXPECT_TRUE(rest.empty() || (rest.compare(0, 9, " (commit ") == 0 && rest.back() == ')')) << text;
}

// The help names the data folders the program reads: the installed one where it is there, and
// otherwise that there is none (a program in its build folder), never a folder it does not read.
struct HelpCase {
    const char* what;
    bool executableKnown;
    bool installed;
    const char* says;
};

const HelpCase helpCases[] = {
    {"Installed", true, true, "comes from\nthe installed data folder, "},
    {"BuiltNotInstalled", true, false, "data/ in the working folder only"},
    {"ExecutableUnknown", false, false, "its own folder is unknown"},
};

class HelpText : public testing::TestWithParam<HelpCase> {
  protected:
    void SetUp() override {
        platform::fake::reset();
        ASSERT_TRUE(prefix.ok());
        std::filesystem::create_directories(prefix.file("bin"));
    }
    void TearDown() override { platform::fake::reset(); }
    TempFolder prefix{"corvelle-help-"};
};

TEST_P(HelpText, NamesBothWordsAndTheDataFoldersItReads) {
    const HelpCase& c = GetParam();
    if (c.executableKnown) platform::fake::script.executableFolder = prefix.file("bin") + "/";
    // Whatever the install layout makes of that folder (../share/corvelle/data/ on Linux, data/
    // beside the program on Windows).
    if (c.installed) std::filesystem::create_directories(installedDataFolder());
    const std::string text = helpText();
    EXPECT_EQ(text.compare(0, 36, "Usage: corvelle [--version | --help]"), 0) << text;
    EXPECT_NE(text.find("data/init.txt"), std::string::npos) << text;
    EXPECT_NE(text.find(c.says), std::string::npos) << text;
    if (c.executableKnown) {
        ASSERT_FALSE(installedDataFolder().empty());
        EXPECT_NE(text.find(installedDataFolder()), std::string::npos) << text;
    }
}

INSTANTIATE_TEST_SUITE_P(Installs, HelpText, testing::ValuesIn(helpCases),
                         [](const testing::TestParamInfo<HelpCase>& info) { return info.param.what; });

} // namespace
