// A font picture wider or taller than the driver's largest texture, against the driver's own limit:
// refused like a picture that cannot be read (so the Scene shows the program's box for it), before
// any texture name is made, and with no GL error left behind. Runs with SDL's offscreen driver and
// no X display (media.cmake), where the window-system layer cannot show a box and prints it on
// standard error instead; the test reads the box there.
#include "effect/load_reports.h"
#include "media/bitmap_font.h"
#include "media/image_texture.h"
#include "tests/media_bmp_builder.h"
#include "tests/media_temp_dir.h"
#include "tests/support/gl_test_context.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

const char* const BoxLine = "data/font.bmp: Chyba načítania obrázka.";

// A 1-bit picture: a side of 16385 pixels is 2 KB a row.
Bytes oneBitBmp(int width, int height) {
    BmpFields s;
    s.bitsPerPixel = 1;
    s.width = width;
    s.height = height;
    s.palette = {0x000000, 0xFFFFFF};
    const std::size_t stride = (static_cast<std::size_t>(width) + 31) / 32 * 4;
    s.pixels = Bytes(stride * static_cast<std::size_t>(height), 0x5A);
    return makeBmp(s);
}

class TextureLimitGl : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(ctx.ok());
        ASSERT_TRUE(dir.ok());
        glGetIntegerv(GL_MAX_TEXTURE_SIZE, &largest);
        ASSERT_GT(largest, 0);
        while (glGetError() != GL_NO_ERROR) {
        }
    }
    GlTestContext ctx{64, 64};
    MediaTempDir dir;
    GLint largest = 0;
};

TEST_F(TextureLimitGl, APictureBeyondTheDriversLargestSideIsRefusedWithTheProgramsBox) {
    const struct {
        const char* what;
        int width;
        int height;
        bool loads;
    } cases[] = {
        {"one column too wide", largest + 1, 16, false},
        {"one row too tall", 16, largest + 1, false},
        {"exactly the largest side", largest, 16, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(MediaTempDir::write("data/font.bmp", oneBitBmp(c.width, c.height)));
        GLuint texture = 77;
        testing::internal::CaptureStderr();
        const ImageLoad result = loadClampedTexture("data/font.bmp", texture);
        const std::string boxes = testing::internal::GetCapturedStderr();
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        EXPECT_EQ(boxes, "") << "the loader shows no box itself";
        if (c.loads) {
            EXPECT_TRUE(result.made);
            GLint width = 0;
            glGetTexLevelParameteriv(GL_TEXTURE_2D, 0, GL_TEXTURE_WIDTH, &width);
            EXPECT_EQ(width, c.width);
            glDeleteTextures(1, &texture);
            continue;
        }
        EXPECT_FALSE(result.made);
        EXPECT_EQ(result.decoder, DibFailure::None) << "no decoder box: only the program's";
        EXPECT_EQ(texture, 77u) << "the caller's variable is left as it was";
    }
}

TEST_F(TextureLimitGl, AFontTooWideForTheDriverFailsAsAFontThatCannotBeRead) {
    ASSERT_TRUE(MediaTempDir::write("data/font.bmp", oneBitBmp(largest + 1, 16)));
    testing::internal::CaptureStderr();
    {
        BitmapFont font("data/font.bmp");
        EXPECT_FALSE(font.loaded());
        EXPECT_EQ(font.texture, 0u);
        reportImageFailure("data/font.bmp", font.imageLoad().decoder);
    }
    const std::string boxes = testing::internal::GetCapturedStderr();
    EXPECT_NE(boxes.find(BoxLine), std::string::npos) << boxes;
    EXPECT_EQ(std::count(boxes.begin(), boxes.end(), '\n'), 1) << "one box: " << boxes;
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

} // namespace
