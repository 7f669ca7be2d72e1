// Loading BMP files from disk and the message boxes of every failure, with the recording fake
// window-system layer. None of these paths reaches OpenGL: each fails before a texture is made.
#include "effect/load_reports.h"
#include "media/bitmap_font.h"
#include "media/dib_decoder.h"
#include "media/file_bytes.h"
#include "media/image_texture.h"
#include "media/rgb_image.h"
#include "platform/fake/fake_platform.h"
#include "tests/media_bmp_builder.h"
#include "tests/media_temp_dir.h"
#include "tests/support/special_files.h"

#include <gtest/gtest.h>

namespace fake = platform::fake;

namespace {

const char* const ProgramBoxText = "Chyba načítania obrázka.";

Bytes goodBmp() {
    BmpFields s;
    s.width = 1;
    s.height = 1;
    s.pixels = bytes({3, 2, 1, 0});
    return makeBmp(s);
}

Bytes header108Bmp() {
    BmpFields s;
    s.headerSize = 108;
    s.pixels = bytes({3, 2, 1, 0});
    return makeBmp(s);
}

Bytes rle8PastTheRow() {
    BmpFields s;
    s.bitsPerPixel = 8;
    s.compression = 1;
    s.colorsUsed = 1;
    s.palette = {0};
    s.pixels = bytes({5, 0, 0, 1});
    return makeBmp(s);
}

class MediaLoading : public ::testing::Test {
  protected:
    void SetUp() override {
        fake::reset();
        ASSERT_TRUE(dir.ok());
    }
    MediaTempDir dir;
};

void expectDecoderBox(const fake::Box& box, const std::string& text) {
    EXPECT_EQ(box.text, text);
    EXPECT_EQ(box.caption, "Error");
    EXPECT_EQ(box.icon, platform::BoxIcon::None);
    EXPECT_EQ(box.buttons, platform::BoxButtons::Ok);
}

void expectProgramBox(const fake::Box& box, const std::string& fileName) {
    EXPECT_EQ(box.text, ProgramBoxText);
    EXPECT_EQ(box.caption, fileName);
    EXPECT_EQ(box.icon, platform::BoxIcon::Error);
    EXPECT_EQ(box.buttons, platform::BoxButtons::Ok);
}

void expectRefusedWithBoxes(const char* name, const std::string& decoderText) {
    const DibDecoded decoded = loadRgbImage(name);
    EXPECT_EQ(decoded.image, nullptr);
    EXPECT_NE(decoded.failure, DibFailure::None);
    EXPECT_TRUE(fake::boxes.empty()) << "the loader shows no box";
    reportImageFailure(name, decoded.failure);
    ASSERT_EQ(fake::boxes.size(), 2u);
    expectDecoderBox(fake::boxes[0], decoderText);
    expectProgramBox(fake::boxes[1], name);
}

TEST_F(MediaLoading, LoadRgbImageDecodesAFileWithoutAnyBox) {
    ASSERT_TRUE(MediaTempDir::write("data/one.bmp", goodBmp()));
    const DibDecoded decoded = loadRgbImage("data/one.bmp");
    const std::unique_ptr<RgbImage>& image = decoded.image;
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width, 1);
    EXPECT_EQ(image->height, 1);
    EXPECT_EQ(Bytes(image->pixels.get(), image->pixels.get() + 3), bytes({1, 2, 3}));
    EXPECT_TRUE(fake::boxes.empty());
}

TEST_F(MediaLoading, LoadRgbImageIsSilentWithoutAFile) {
    for (const char* name : {"data/none.bmp", static_cast<const char*>(nullptr)}) {
        const DibDecoded decoded = loadRgbImage(name);
        EXPECT_EQ(decoded.image, nullptr);
        EXPECT_EQ(decoded.failure, DibFailure::None) << "no decoder's box to come";
    }
    EXPECT_TRUE(fake::boxes.empty());
}

// The loader says why; the boxes are the reporter's: the decoder's, then the program's.
TEST_F(MediaLoading, LoadRgbImageSaysWhyAndTheReporterShowsTheDecodersBoxFirst) {
    const struct {
        const char* name;
        Bytes contents;
        std::string text;
    } cases[] = {
        {"empty.bmp", Bytes(), "Failed to open DIB file empty.bmp.\n"},
        {"v4.bmp", header108Bmp(), "Unknown DIB file format."},
        {"rle.bmp", rle8PastTheRow(), "Image file conversion error."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fake::reset();
        ASSERT_TRUE(MediaTempDir::write(c.name, c.contents));
        expectRefusedWithBoxes(c.name, c.text);
    }
}

TEST_F(MediaLoading, WhatOpensButIsNoFileIsRefusedAtOnce) {
    // A folder and a named pipe open (the pipe without waiting for a writer) but are no regular
    // files: refused as a file that cannot be read. A file longer than any picture needs is
    // refused from its size, before a byte of it is read.
    // Where a folder does not open and there are no pipes (Windows), both are missing files,
    // which the loader leaves to its caller to report.
    MediaTempDir::mkdir("folder.bmp");
    ASSERT_TRUE(special_files::makeFifo("pipe.bmp") || !special_files::HaveFifos);
    ASSERT_TRUE(special_files::makeSparse("sparse.bmp", 2LL << 30) || !special_files::HaveLargeSparseFiles);
    const struct {
        const char* name;
        std::string text;
        bool opens;
    } cases[] = {
        {"folder.bmp", "Failed to open DIB file folder.bmp.\n", special_files::FoldersOpen},
        {"pipe.bmp", "Failed to open DIB file pipe.bmp.\n", special_files::HaveFifos},
        {"sparse.bmp", "Out of memory.", special_files::HaveLargeSparseFiles},
    };
    for (const auto& c : cases) {
        if (!c.opens) continue;
        SCOPED_TRACE(c.name);
        fake::reset();
        const special_files::HangGuard guard;
        expectRefusedWithBoxes(c.name, c.text);
    }
}

TEST_F(MediaLoading, FileBytesReadUpToTheirLimit) {
    const Bytes eight = bytes({1, 2, 3, 4, 5, 6, 7, 8});
    ASSERT_TRUE(MediaTempDir::write("eight", eight));
    ASSERT_TRUE(MediaTempDir::write("empty", Bytes()));
    // Without named pipes (Windows) "pipe" is a missing file, refused alike.
    ASSERT_TRUE(special_files::makeFifo("pipe") || !special_files::HaveFifos);
    ASSERT_TRUE(special_files::makeSparse("sparse", 200000)); // longer than a first read block
    using S = FileBytes::Status;
    const struct {
        const char* path;
        std::size_t limit;
        S status;
        std::size_t size;
    } cases[] = {
        {"eight", 8, S::Ok, 8},
        {"eight", 7, S::TooLarge, 0},
        {"empty", 0, S::Ok, 0},
        {"sparse", 200000, S::Ok, 200000},
        {"sparse", 199999, S::TooLarge, 0},
        {"pipe", 100, S::CannotRead, 0},
        {"missing", 100, S::CannotRead, 0},
        {".", 100, S::CannotRead, 0},
    };
    const special_files::HangGuard guard;
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.path) + " limit " + std::to_string(c.limit));
        const FileBytes file(c.path, c.limit);
        EXPECT_EQ(file.status(), c.status);
        EXPECT_EQ(file.size(), c.size);
        EXPECT_EQ(file.data() != nullptr, c.status == S::Ok);
    }
    const FileBytes file("eight", 8);
    EXPECT_EQ(Bytes(file.data(), file.data() + file.size()), eight);
}

// Both upload operations share every failure path: the boxes in order, result 0, and the
// caller's texture variable untouched.
using Upload = ImageLoad (*)(const char*, GLuint&);
const struct {
    const char* name;
    Upload upload;
} Uploads[] = {{"clamped", loadClampedTexture}, {"mipmapped", loadMipmappedTexture}};

TEST_F(MediaLoading, UploadOfAMissingFileShowsOnlyTheProgramsBox) {
    for (const auto& u : Uploads) {
        SCOPED_TRACE(u.name);
        fake::reset();
        GLuint texture = 77;
        const ImageLoad load = u.upload("data/font.bmp", texture);
        EXPECT_FALSE(load.made);
        EXPECT_EQ(texture, 77u);
        EXPECT_TRUE(fake::boxes.empty());
        reportImageFailure("data/font.bmp", load.decoder);
        ASSERT_EQ(fake::boxes.size(), 1u);
        expectProgramBox(fake::boxes[0], "data/font.bmp");
    }
}

TEST_F(MediaLoading, UploadOfABadFileShowsTheDecodersBoxThenTheProgramsBox) {
    const struct {
        const char* name;
        Bytes contents;
        std::string text;
    } files[] = {
        {"data/empty.bmp", Bytes(), "Failed to open DIB file data/empty.bmp.\n"},
        {"data/v4.bmp", header108Bmp(), "Unknown DIB file format."},
        {"data/rle.bmp", rle8PastTheRow(), "Image file conversion error."},
    };
    for (const auto& u : Uploads) {
        for (const auto& f : files) {
            SCOPED_TRACE(std::string(u.name) + " " + f.name);
            fake::reset();
            ASSERT_TRUE(MediaTempDir::write(f.name, f.contents));
            GLuint texture = 5;
            const ImageLoad load = u.upload(f.name, texture);
            EXPECT_FALSE(load.made);
            EXPECT_EQ(texture, 5u);
            EXPECT_TRUE(fake::boxes.empty());
            reportImageFailure(f.name, load.decoder);
            ASSERT_EQ(fake::boxes.size(), 2u);
            expectDecoderBox(fake::boxes[0], f.text);
            expectProgramBox(fake::boxes[1], f.name);
        }
    }
}

TEST_F(MediaLoading, FontWithoutItsBitmapSaysSoAndBuildsNothing) {
    {
        BitmapFont font("data/font.bmp");
        EXPECT_FALSE(font.loaded());
        EXPECT_EQ(font.imageLoad().decoder, DibFailure::None);
        EXPECT_EQ(font.texture, 0u);
        EXPECT_TRUE(fake::boxes.empty());
    }
    // Destroying the failed font deletes nothing, so it needs no GL context.
}

} // namespace
