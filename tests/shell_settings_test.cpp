/*
 * Checks how settings text becomes settings, at three levels: a table of whole texts, the splitter
 * that cuts out one line at a time, and real files on disk. The table compares every setting and
 * the returned ask flag, which tells the caller to put the full-screen question. The splitter
 * keeps its place in the text object between calls, so its tests call it repeatedly on the same
 * one. The file tests add what only a disk can show: missing files, line ends, special files and
 * the size limit.
 */
#include "shell/settings_reader.h"
#include "tests/support/special_files.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>

namespace {

// One text and everything expected from it. The english value runs opposite to the file's language
// key: language=1 gives 0 and language=0 gives 1. The ask value is what applySettingsText returns.
struct SettingsCase {
    const char* name;
    std::string text;
    bool fullscreen;
    int width;
    int height;
    int colorBits;
    int english;
    bool ask;
};

// The literal is in two parts because \0 followed directly by 40 would be read as the single octal
// escape \040, a space. The table passes the length explicitly, less the final terminator, so that
// the embedded NUL stays in the text.
const char nulLine[] = "width=6\0"
                       "40\nheight=480\n";

// A comment of 150 bytes: a setting in its second 99-byte piece is still comment.
std::string longComment() {
    // The slash and 98 x fill the first 99-byte piece exactly, so width=1024 opens the second
    // piece and would look like a setting if the comment were not carried over. The width must
    // stay 800, while the next line still sets the height.
    return "/" + std::string(98, 'x') + "width=1024" + std::string(40, ' ') + "\nheight=480\n";
}

// A setting of 110 bytes: its second piece is read as a line of its own.
std::string longSetting() {
    // The 9 bytes of width=640 and 90 blanks make exactly 99, so height=480 starts the second
    // piece and both settings count.
    return "width=640" + std::string(90, ' ') + "height=480\n";
}

// A comment that starts in the second piece of a line runs to the end of that line.
std::string commentInSecondPiece() {
    // The slashes are at the very start of the second piece, after 99 bytes of setting and blanks.
    // Width 640 is kept, the height stays at its default, and the colour depth comes from the next
    // line, 24.
    return "width=640" + std::string(90, ' ') + "//height=480" + std::string(200, 'x') +
           "colorbit=8\ncolorbit=24\n";
}

// Each row starts from the defaults: full screen, 800 by 600, 16 bits, English, no question. Rows
// about ignored or changed values therefore first set something else, as fullscreen=n before
// fullscreen=yes, so that the effect shows. Numbers are read from their leading digits, so 12abc
// gives 12; a size that comes out as 0 falls back to its default, but a negative one is kept. The
// lowest int is written as -2147483647 - 1 because 2147483648 does not fit an int.
const SettingsCase settingsCases[] = {
    {"EmptyFileKeepsDefaults", "", true, 800, 600, 16, 1, false},
    {"EveryKey", "width=1024\nheight=768\ncolorbit=32\nfullscreen=n\nlanguage=1\n", false, 1024, 768, 32, 0,
     false},
    {"CrLfLikeLf", "width=1024\r\nheight=768\r\ncolorbit=32\r\nfullscreen=n\r\nlanguage=1\r\n", false, 1024,
     768, 32, 0, false},
    {"NoFinalLineFeed", "width=640", true, 640, 600, 16, 1, false},
    {"CapitalKey", "WIDTH=1024\n", true, 1024, 600, 16, 1, false},
    {"BlanksInsideKeyAndValue", "Width = 1 024\n\tHei ght\t=\t7 68\n", true, 1024, 768, 16, 1, false},
    {"BlanksInsideFullscreen", "full screen = no\n", false, 800, 600, 16, 1, false},
    {"FullscreenDigitIgnored", "fullscreen=n\nfullscreen=1\n", false, 800, 600, 16, 1, false},
    {"FullscreenEmptyIgnored", "fullscreen=n\nfullscreen=\n", false, 800, 600, 16, 1, false},
    {"FullscreenYesLetters", "fullscreen=n\nfullscreen=yes\n", true, 800, 600, 16, 1, false},
    {"FullscreenA", "fullscreen=n\nfullscreen=A\n", true, 800, 600, 16, 1, false},
    {"FullscreenCapitalN", "fullscreen=No\n", false, 800, 600, 16, 1, false},
    {"FullscreenMAsksAndKeeps", "fullscreen=n\nfullscreen=M\n", false, 800, 600, 16, 1, true},
    {"FullscreenSmallMAsks", "fullscreen=maybe\n", true, 800, 600, 16, 1, true},
    {"CommentAfterValue", "width=640 // comment\n", true, 640, 600, 16, 1, false},
    {"CommentLine", "/width=640\n// height=480\n", true, 800, 600, 16, 1, false},
    {"EmptyWidthIsDefault", "width=\n", true, 800, 600, 16, 1, false},
    {"NonDigitWidthIsDefault", "width=abc\n", true, 800, 600, 16, 1, false},
    {"ZeroSizesAreDefaults", "width=0\nheight=0\ncolorbit=0\n", true, 800, 600, 16, 1, false},
    {"NegativeKept", "width=-5\nheight=-1\ncolorbit=-32\n", true, -5, -1, -32, 1, false},
    {"LeadingDigitsOnly", "width=12abc\nheight=+480x\n", true, 12, 480, 16, 1, false},
    {"HugeHeldAtLimits", "width=99999999999\nheight=-99999999999\n", true, 2147483647, -2147483647 - 1, 16, 1,
     false},
    {"OtherWhiteSpaceBeforeDigitsReadsAsZero", "width=\v640\nheight=\r480\n", true, 800, 600, 16, 1, false},
    {"LaterLineWins", "width=640\nwidth=1280\n", true, 1280, 600, 16, 1, false},
    {"SecondEqualsSkipped", "width==640\n=height=480\n", true, 640, 600, 16, 1, false},
    {"LanguageOneSlovak", "language=1\n", true, 800, 600, 16, 0, false},
    {"LanguageZeroEnglish", "language=1\nlanguage=0\n", true, 800, 600, 16, 1, false},
    {"LanguageTwoUnchanged", "language=1\nlanguage=2\n", true, 800, 600, 16, 0, false},
    {"LanguageEmptyIsEnglish", "language=1\nlanguage=\n", true, 800, 600, 16, 1, false},
    {"LanguageNonDigitIsEnglish", "language=1\nlanguage=sk\n", true, 800, 600, 16, 1, false},
    {"CrInKeyMatchesNothing", "language=1\nlanguage\r\n", true, 800, 600, 16, 0, false},
    {"HighBytesKeptInKey", "\xC3\xA9width=640\n", true, 800, 600, 16, 1, false},
    {"UnknownAndEmptyKeysIgnored", "depth=24\n=640\n\n\n", true, 800, 600, 16, 1, false},
    {"NulEndsTheLine", std::string(nulLine, sizeof nulLine - 1), true, 6, 480, 16, 1, false},
    {"LongCommentIsCommentToItsEnd", longComment(), true, 800, 480, 16, 1, false},
    {"LongSettingLineSplitInPieces", longSetting(), true, 640, 480, 16, 1, false},
    {"CommentInASecondPieceRunsToTheLineEnd", commentInSecondPiece(), true, 640, 600, 24, 1, false},
};

class SettingsFromText : public testing::TestWithParam<SettingsCase> {};

TEST_P(SettingsFromText, GivesSettingsAndAskFlag) {
    const SettingsCase& c = GetParam();
    Settings s;
    // The length is passed along with the pointer, so a NUL inside the text does not cut off the
    // lines after it.
    const bool ask = applySettingsText(c.text.data(), c.text.size(), s);
    EXPECT_EQ(ask, c.ask);
    EXPECT_EQ(s.fullscreen, c.fullscreen);
    EXPECT_EQ(s.width, c.width);
    EXPECT_EQ(s.height, c.height);
    EXPECT_EQ(s.colorBits, c.colorBits);
    EXPECT_EQ(s.english, c.english);
}

INSTANTIATE_TEST_SUITE_P(Cases, SettingsFromText, testing::ValuesIn(settingsCases),
                         [](const testing::TestParamInfo<SettingsCase>& info) { return info.param.name; });

TEST(SettingsLine, LongLineIsReadIn99BytePieces) {
    // The 150 k are read as 99 and then 51, and the short line after them shows that reading falls
    // back into step at the line feed.
    const std::string text = std::string(150, 'k') + "\n" + "a=b\r\n";
    SettingsText file{text.data(), text.size(), 0};
    char line[settingsBufferSize], key[settingsBufferSize], value[settingsBufferSize];

    ASSERT_TRUE(splitSettingsLine(line, file, key, value, settingsBufferSize));
    // Without an equals sign the whole piece becomes the key and the value is empty.
    EXPECT_EQ(std::string(line), std::string(99, 'k'));
    EXPECT_EQ(std::string(key), std::string(99, 'k'));
    EXPECT_EQ(std::string(value), "");

    ASSERT_TRUE(splitSettingsLine(line, file, key, value, settingsBufferSize));
    // The line feed stays in the line buffer, though the next line shows that it is not passed on
    // in the value.
    EXPECT_EQ(std::string(line), std::string(51, 'k') + "\n");

    ASSERT_TRUE(splitSettingsLine(line, file, key, value, settingsBufferSize));
    EXPECT_EQ(std::string(key), "a");
    EXPECT_EQ(std::string(value), "b\r"); // the carriage return stays in the value

    EXPECT_FALSE(splitSettingsLine(line, file, key, value, settingsBufferSize));
    // At the end of the text the call returns false and leaves an empty line, not the previous
    // one.
    EXPECT_EQ(line[0], '\0');
}

TEST(SettingsLine, EveryByteOfAFullLineStaysInsideTheBuffers) {
    // 99 "=" then text: the value gets at most what the line holds, never past its buffer.
    const std::string text = "k" + std::string(40, '=') + std::string(200, 'v');
    SettingsText file{text.data(), text.size(), 0};
    char line[settingsBufferSize], key[settingsBufferSize], value[settingsBufferSize];
    ASSERT_TRUE(splitSettingsLine(line, file, key, value, settingsBufferSize));
    EXPECT_EQ(std::string(key), "k");
    // The first piece holds 99 bytes: one k, 40 equals signs and 58 v. The whole run of equals
    // signs is skipped, so 99 - 1 - 40 = 58 bytes are left for the value.
    EXPECT_EQ(std::string(value), std::string(58, 'v'));
}

class SettingsFile : public testing::Test {
  protected:
    TempFolder folder{"corvelle_settings_"};
    std::string dir = folder.path;
    void SetUp() override { ASSERT_TRUE(folder.ok()); }
    void write(const std::string& text) {
        std::FILE* f = std::fopen((dir + "/init.txt").c_str(), "wb");
        ASSERT_NE(f, nullptr);
        std::fwrite(text.data(), 1, text.size(), f);
        std::fclose(f);
    }
};

TEST_F(SettingsFile, MissingFileAsksAndKeepsDefaults) {
    Settings s;
    s.width = 123; // untouched, not even the zero replacement runs
    EXPECT_TRUE(readSettingsFile((dir + "/init.txt").c_str(), s));
    EXPECT_EQ(s.width, 123);
    EXPECT_TRUE(s.fullscreen);
}

TEST_F(SettingsFile, FileIsReadInBinaryMode) {
    // The last line has no equals sign, so its carriage return belongs to the key, which then
    // matches nothing and leaves language=1 in force. If the carriage returns were lost in
    // reading, it could pass for an empty language, which means English.
    write("width=640\r\nheight=480\r\nfullscreen=n\r\nlanguage=1\r\nlanguage\r\n");
    Settings s;
    EXPECT_FALSE(readSettingsFile((dir + "/init.txt").c_str(), s));
    EXPECT_EQ(s.width, 640);
    EXPECT_EQ(s.height, 480);
    EXPECT_FALSE(s.fullscreen);
    EXPECT_EQ(s.english, 0);
}

TEST_F(SettingsFile, WhatIsNoSettingsFileAsksAndKeepsDefaults) {
    // Each is treated as a missing file at once: a named pipe is not waited on, and a file past
    // the size limit is refused from its size, unread.
    const std::string path = dir + "/init.txt";
    // Each make function returns false only when the file should have been possible here but could
    // not be made. The 2 GiB size, 2147483648, is one more than a 32-bit signed int can hold; the
    // last row is the smallest size to be refused.
    const struct {
        const char* name;
        bool (*make)(const std::string& path);
    } cases[] = {
        {"folder", special_files::makeFolder},
        // Without named pipes (Windows) the path stays a missing file, refused alike.
        {"named pipe",
         [](const std::string& p) { return special_files::makeFifo(p) || !special_files::HaveFifos; }},
        // Where no such file can be had (the page's file system) the path stays a missing file.
        {"sparse 2 GiB",
         [](const std::string& p) {
             return special_files::makeSparse(p, 2LL << 30) || !special_files::HaveLargeSparseFiles;
         }},
        {"one byte past the limit",
         [](const std::string& p) { return special_files::makeSparse(p, settingsMaxFileBytes + 1); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.make(path));
        Settings s;
        s.width = 123; // untouched: not even the zero replacement runs
        {
            // The inner block limits the guard to the read itself, the one step that could wait on
            // a pipe for ever.
            const special_files::HangGuard guard;
            EXPECT_TRUE(readSettingsFile(path.c_str(), s));
        }
        EXPECT_EQ(s.width, 123);
        EXPECT_TRUE(s.fullscreen);
        std::error_code ignored;
        // All cases share one path, so it is cleared for the next one. The error_code overload
        // does not throw if the removal fails.
        std::filesystem::remove(path, ignored);
    }
}

TEST_F(SettingsFile, FileAtTheSizeLimitIsRead) {
    std::string text = "width=640\n";
    // The setting takes 10 bytes, and the blanks are the limit less those 10 and less 1 for the
    // last line feed, so the file is exactly as long as allowed. With the case of one byte more
    // above, this pins the limit as inclusive.
    text += std::string(settingsMaxFileBytes - text.size() - 1, ' ') + "\n";
    ASSERT_EQ(text.size(), settingsMaxFileBytes);
    write(text);
    Settings s;
    EXPECT_FALSE(readSettingsFile((dir + "/init.txt").c_str(), s));
    EXPECT_EQ(s.width, 640);
}

} // namespace
