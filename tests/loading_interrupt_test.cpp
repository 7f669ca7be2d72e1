// The loaders once a quit signal has come: each stops at the next block of its file, however large
// the file, and says it was stopped rather than that the file is bad, so that no box is shown for
// it. Without the signal the same files read as they always do.
#include "media/file_bytes.h"
#include "media/image_texture.h"
#include "model/face_model.h"
#include "model/text_stream.h"
#include "tests/media_bmp_builder.h"
#include "tests/model_dxf_text.h"
#include "tests/support/quit_signal.h"
#include "tests/support/temp_folder.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>

namespace {

bool writeFile(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

std::string bytesOf(const Bytes& bytes) {
    return std::string(bytes.begin(), bytes.end());
}

const char* failureName(ReaderFailure failure) {
    switch (failure) {
    case ReaderFailure::None:
        return "read";
    case ReaderFailure::CannotOpen:
        return "cannot open";
    case ReaderFailure::PrematureEnd:
        return "premature end";
    case ReaderFailure::BadStart:
        return "bad start";
    case ReaderFailure::NoFreeSlot:
        return "no free slot";
    case ReaderFailure::Interrupted:
        return "interrupted";
    }
    return "?";
}

ImageLoad noTexture(const char*, GLuint&) {
    return ImageLoad{};
}
void releaseNothing(GLuint) {}
const TextureSource noTextures{noTexture, releaseNothing};

struct LoaderCase {
    const char* name;
    std::string (*content)();
    std::string (*load)(const std::string& path);
    std::string unsignalled;
    std::string signalled;
};

void PrintTo(const LoaderCase& c, std::ostream* out) {
    *out << c.name;
}

const LoaderCase loaderCases[] = {
    {"ModelFile", [] { return "  0\nSECTION\n  2\nENTITIES\n" + dxf_text::square(nullptr); },
     [](const std::string& path) {
         const FaceModel model(path.c_str(), noTextures);
         return std::string(failureName(model.readerFailure()));
     },
     "premature end", "interrupted"},
    {"Picture",
     [] {
         BmpFields fields;
         fields.pixels = {1, 2, 3, 0}; // one pixel, its row padded to four bytes
         return bytesOf(makeBmp(fields));
     },
     [](const std::string& path) {
         return std::string(loadRgbImage(path.c_str()).image ? "picture" : "none");
     },
     "picture", "none"},
    // The reader of the font, the textures and the settings file.
    {"WholeFile", [] { return std::string(100000, 'x'); },
     [](const std::string& path) {
         const FileBytes file(path.c_str(), 1u << 20);
         return std::string(file.status() == FileBytes::Status::Ok            ? "ok"
                            : file.status() == FileBytes::Status::Interrupted ? "interrupted"
                                                                              : "failed");
     },
     "ok", "interrupted"},
};

class QuitDuringLoading : public ::testing::Test {
  protected:
    void SetUp() override {
        if (!signal.available()) GTEST_SKIP() << "no quit signals on this system";
        ASSERT_TRUE(folder.ok());
    }

    QuitSignal signal;
    TempFolder folder{"corvelle-quit-"};
};

class Loaders : public QuitDuringLoading, public ::testing::WithParamInterface<LoaderCase> {};

TEST_P(Loaders, StopOnAQuitSignal) {
    const LoaderCase& c = GetParam();
    const std::string path = folder.file("file");
    ASSERT_TRUE(writeFile(path, c.content()));
    EXPECT_EQ(c.load(path), c.unsignalled) << "without a signal";
    signal.raise();
    EXPECT_EQ(c.load(path), c.signalled) << "after a signal";
}

INSTANTIATE_TEST_SUITE_P(Each, Loaders, ::testing::ValuesIn(loaderCases),
                         [](const ::testing::TestParamInfo<LoaderCase>& info) { return info.param.name; });

// A model file of 16 GiB after a valid start, nearly all of it a hole: once the signal has come,
// at most what is left of the block in hand is read, not the rest of the file.
TEST_F(QuitDuringLoading, AHugeModelFileIsReadNoFurtherThanItsBlock) {
    const std::string path = folder.file("6kriz.dxf");
    ASSERT_TRUE(writeFile(path, "  0\nSECTION\n"));
    std::error_code error;
    std::filesystem::resize_file(path, std::uintmax_t{16} << 30, error);
    if (error) GTEST_SKIP() << "no file of 16 GiB here: " << error.message();

    TextStream stream;
    ASSERT_TRUE(stream.openFile(path.c_str()));
    char line[100];
    ASSERT_TRUE(stream.readLine(line, sizeof line));
    ASSERT_TRUE(stream.readLine(line, sizeof line));
    EXPECT_STREQ(line, "SECTION\n");
    signal.raise();
    // Pieces of 99 bytes, the file's zeros having no line feed: the last one may be short.
    std::uintmax_t pieces = 0;
    while (stream.readLine(line, sizeof line)) ++pieces;
    EXPECT_LE(pieces * (sizeof line - 1), (std::uintmax_t{64} << 10) + sizeof line)
        << "read on after the signal";
    EXPECT_TRUE(stream.interrupted());

    const FaceModel model(path.c_str(), noTextures);
    EXPECT_EQ(model.readerFailure(), ReaderFailure::Interrupted);
}

// The signal comes while the first of two layer textures loads: the second is not loaded, and the
// model, unusable, tells of no failed texture.
int texturesLoaded = 0;
const QuitSignal* signalDuringLoad = nullptr;

ImageLoad signalWhileLoading(const char*, GLuint& texture) {
    ++texturesLoaded;
    signalDuringLoad->raise();
    texture = 0;
    return ImageLoad{};
}
const TextureSource signallingTextures{signalWhileLoading, releaseNothing};

TEST_F(QuitDuringLoading, ASignalDuringTheTexturesLoadsNoMoreOfThem) {
    const std::string path = folder.file("6kriz.dxf");
    ASSERT_TRUE(writeFile(path, dxf_text::file(dxf_text::square("one_bmp") + dxf_text::square("two_bmp"))));
    texturesLoaded = 0;
    signalDuringLoad = &signal;
    const FaceModel model(path.c_str(), signallingTextures);
    EXPECT_EQ(texturesLoaded, 1);
    EXPECT_EQ(model.readerFailure(), ReaderFailure::Interrupted);
    EXPECT_TRUE(model.failed());
    EXPECT_TRUE(model.textureFailures().empty());
}

} // namespace
