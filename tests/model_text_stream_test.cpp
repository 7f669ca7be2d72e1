// Lines from memory and from a file read in blocks: the same lines, the same limits.
#include "model/text_stream.h"
#include "tests/support/special_files.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace {

std::vector<std::string> allLines(TextStream& stream, std::size_t capacity) {
    std::vector<std::string> lines;
    std::vector<char> buffer(capacity, '#');
    while (stream.readLine(buffer.data(), capacity)) lines.emplace_back(buffer.data());
    return lines;
}

std::vector<std::string> memoryLines(const std::string& text, std::size_t capacity) {
    TextStream stream(reinterpret_cast<const unsigned char*>(text.data()), text.size());
    return allLines(stream, capacity);
}

TEST(TextStream, ReadsLikeATextModeFgets) {
    struct Case {
        const char* name;
        std::string text;
        std::size_t capacity;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"lines keep their line feeds", "a\nbc\n", 10, {"a\n", "bc\n"}},
        {"last line without a line feed", "a\nbc", 10, {"a\n", "bc"}},
        {"CR LF is one line feed", "a\r\nb\r\n", 10, {"a\n", "b\n"}},
        {"lone CR stays", "a\rb\r\r\n", 10, {"a\rb\r\n"}},
        {"CR at the very end stays", "a\r", 10, {"a\r"}},
        {"long line in pieces of capacity - 1", "abcdefgh\n", 4, {"abc", "def", "gh\n"}},
        {"CR LF counts as one character", "ab\r\n", 4, {"ab\n"}},
        {"empty text has no line", "", 10, {}},
        {"empty lines", "\n\n", 10, {"\n", "\n"}},
    };
    for (const Case& c : cases) EXPECT_EQ(memoryLines(c.text, c.capacity), c.lines) << c.name;
}

TEST(TextStream, NulBytesArePassedThroughAndCounted) {
    const std::string text("a\0b\ncd", 6);
    TextStream stream(reinterpret_cast<const unsigned char*>(text.data()), text.size());
    char line[10];
    ASSERT_TRUE(stream.readLine(line, sizeof line));
    EXPECT_EQ(std::string(line, 4), std::string("a\0b\n", 4));
    ASSERT_TRUE(stream.readLine(line, sizeof line));
    EXPECT_STREQ(line, "cd");
}

TEST(TextStream, FileReadsTheSameLinesAcrossBlockBoundaries) {
    // A CR LF pair split by the 64 KiB block boundary, and lines long enough to span blocks.
    std::string text(65535, 'y');
    text += "\r\nshort\r\n";
    text += std::string(200000, 'z') + "\r\nend";
    const char* path = "model_text_stream_scratch.txt";
    std::FILE* out = std::fopen(path, "wb");
    ASSERT_NE(out, nullptr);
    std::fwrite(text.data(), 1, text.size(), out);
    std::fclose(out);

    TextStream stream;
    ASSERT_TRUE(stream.openFile(path));
    const auto fromFile = allLines(stream, 100);
    stream.close();
    std::remove(path);
    EXPECT_EQ(fromFile, memoryLines(text, 100));
    EXPECT_EQ(stream.closeCount(), 1);
}

TEST(TextStream, ClosingIsCountedOnceAndStopsReading) {
    const std::string text = "a\nb\n";
    TextStream stream(reinterpret_cast<const unsigned char*>(text.data()), text.size());
    char line[10] = "unchanged";
    stream.close();
    stream.close();
    EXPECT_EQ(stream.closeCount(), 1);
    EXPECT_FALSE(stream.readLine(line, sizeof line));
    EXPECT_STREQ(line, "unchanged");
}

TEST(TextStream, OnlyARegularFileOpens) {
    // A named pipe is refused at once rather than waited on for a writer; a folder is refused
    // like a missing file.
    const std::string pipe = "model_text_stream_pipe", folder = "model_text_stream_folder";
    // Without named pipes (Windows) the pipe's path is a missing file, refused alike.
    ASSERT_TRUE(special_files::makeFifo(pipe) || !special_files::HaveFifos);
    ASSERT_TRUE(special_files::makeFolder(folder));
    const special_files::HangGuard guard;
    for (const std::string& path : {std::string("no/such/file.dxf"), pipe, folder}) {
        SCOPED_TRACE(path);
        TextStream stream;
        EXPECT_FALSE(stream.openFile(path.c_str()));
        EXPECT_FALSE(stream.isOpen());
        EXPECT_EQ(stream.closeCount(), 0);
    }
    std::error_code ignored;
    std::filesystem::remove(pipe, ignored);
    std::filesystem::remove(folder, ignored);
}

TEST(TextStream, SkipsLinesWholeAcrossBlockBoundaries) {
    // finishLine after a short piece skips the rest of that line; skipLine a whole line, however
    // many 64 KiB blocks it spans; neither reads on after the next line feed.
    const std::string text = std::string(150000, 'a') + "\r\nkept\n" + std::string(70000, 'b') + "\nlast\n";
    const char* path = "model_text_stream_skip.txt";
    std::FILE* out = std::fopen(path, "wb");
    ASSERT_NE(out, nullptr);
    std::fwrite(text.data(), 1, text.size(), out);
    std::fclose(out);
    for (bool fromFile : {false, true}) {
        SCOPED_TRACE(fromFile ? "file" : "memory");
        TextStream memory(reinterpret_cast<const unsigned char*>(text.data()), text.size());
        TextStream file;
        if (fromFile) {
            ASSERT_TRUE(file.openFile(path));
        }
        TextStream& stream = fromFile ? file : memory;
        char line[10];
        ASSERT_TRUE(stream.readLine(line, sizeof line));
        EXPECT_STREQ(line, "aaaaaaaaa");
        stream.finishLine();
        ASSERT_TRUE(stream.readLine(line, sizeof line));
        EXPECT_STREQ(line, "kept\n");
        stream.finishLine(); // the line was read whole: nothing more is skipped
        stream.skipLine();
        ASSERT_TRUE(stream.readLine(line, sizeof line));
        EXPECT_STREQ(line, "last\n");
        stream.skipLine(); // at the end: nothing happens
        EXPECT_FALSE(stream.readLine(line, sizeof line));
    }
    std::remove(path);
}

} // namespace
