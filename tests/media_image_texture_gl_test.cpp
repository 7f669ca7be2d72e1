// The two upload operations against a real GL context: texture set-up, the uploaded texels, and
// the unpack alignment around the upload.
#include "media/image_texture.h"
#include "tests/media_bmp_builder.h"
#include "tests/media_temp_dir.h"
#include "tests/support/gl_test_context.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

namespace {

// A 24-bit BMP of width x height whose pixel (x, y), y counted from the bottom, is
// (x * 2, y * 3, x + y) in R G B.
Bytes gradientBmp(int width, int height) {
    // Channels are computed from x and y, so a swapped axis, a swapped channel or a skewed row
    // changes the texels. At 100 x 60 the largest values are 198, 177 and 158, so no cast to a
    // byte wraps.
    BmpFields s;
    s.width = width;
    s.height = height;
    // BMP rows are padded to a multiple of 4 bytes: width 3 gives 9 bytes and a stride of 12,
    // width 5 gives 15 and 16, width 100 gives 300 and no padding.
    const int stride = (width * 3 + 3) / 4 * 4;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // The file stores each pixel as B G R, so the blue value x + y goes in first.
            s.pixels.push_back(static_cast<std::uint8_t>(x + y));
            s.pixels.push_back(static_cast<std::uint8_t>(y * 3));
            s.pixels.push_back(static_cast<std::uint8_t>(x * 2));
        }
        s.pixels.insert(s.pixels.end(), static_cast<size_t>(stride - width * 3), 0);
    }
    return makeBmp(s);
}

// The texels gradientBmp must turn into: the same formulas in R G B order, bottom row first and
// without row padding, which is the layout levelTexels returns.
Bytes gradientRgb(int width, int height) {
    Bytes rgb;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            rgb.push_back(static_cast<std::uint8_t>(x * 2));
            rgb.push_back(static_cast<std::uint8_t>(y * 3));
            rgb.push_back(static_cast<std::uint8_t>(x + y));
        }
    return rgb;
}

// Asks about the texture bound at the time, so the tests call it while the loaded texture is still
// bound.
GLint texParameter(GLenum name) {
    GLint value = 0;
    glGetTexParameteriv(GL_TEXTURE_2D, name, &value);
    return value;
}

// A level that was never specified reports width and height 0, which is how a gap in a mipmap
// chain shows up.
GLint levelParameter(GLint level, GLenum name) {
    GLint value = 0;
    glGetTexLevelParameteriv(GL_TEXTURE_2D, level, name, &value);
    return value;
}

Bytes levelTexels(GLint level) {
    Bytes texels(static_cast<size_t>(levelParameter(level, GL_TEXTURE_WIDTH)) *
                 static_cast<size_t>(levelParameter(level, GL_TEXTURE_HEIGHT)) * 3);
    GLint pack = 4;
    glGetIntegerv(GL_PACK_ALIGNMENT, &pack);
    // The buffer has no room for row padding. At alignment 4 a 3 x 2 picture would be written as
    // 12 + 9 = 21 bytes into 18.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glGetTexImage(GL_TEXTURE_2D, level, GL_RGB, GL_UNSIGNED_BYTE, texels.data());
    glPixelStorei(GL_PACK_ALIGNMENT, pack);
    return texels;
}

GLint unpackAlignment() {
    GLint value = 0;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &value);
    return value;
}

class ImageTextureGl : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(ctx.ok());
        ASSERT_TRUE(dir.ok());
        // Errors left from making the context are drained here, so a later glGetError speaks only
        // for the test's own calls.
        while (glGetError() != GL_NO_ERROR) {
        }
    }
    GlTestContext ctx{64, 64};
    MediaTempDir dir;
};

TEST_F(ImageTextureGl, ClampedTextureHoldsThePictureUnscaledWithLinearClampedSampling) {
    // 3 and 100 are not multiples of 4: rows would be read skewed at the default alignment.
    for (const auto& size : {std::pair<int, int>{3, 2}, {100, 60}, {16, 16}}) {
        SCOPED_TRACE(std::to_string(size.first) + "x" + std::to_string(size.second));
        ASSERT_TRUE(MediaTempDir::write("picture.bmp", gradientBmp(size.first, size.second)));
        GLuint texture = 0;
        ASSERT_TRUE(loadClampedTexture("picture.bmp", texture).made);
        ASSERT_NE(texture, 0u);
        GLint bound = 0;
        glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
        EXPECT_EQ(static_cast<GLuint>(bound), texture);
        EXPECT_EQ(texParameter(GL_TEXTURE_MIN_FILTER), GL_LINEAR);
        EXPECT_EQ(texParameter(GL_TEXTURE_MAG_FILTER), GL_LINEAR);
        EXPECT_EQ(texParameter(GL_TEXTURE_WRAP_S), GL_CLAMP);
        EXPECT_EQ(texParameter(GL_TEXTURE_WRAP_T), GL_CLAMP);
        EXPECT_EQ(levelParameter(0, GL_TEXTURE_WIDTH), size.first);
        EXPECT_EQ(levelParameter(0, GL_TEXTURE_HEIGHT), size.second);
        EXPECT_EQ(levelTexels(0), gradientRgb(size.first, size.second));
        // 4 is GL's initial value and nothing in this test changes it, so any other value was left
        // behind by the load.
        EXPECT_EQ(unpackAlignment(), 4);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
        // Deleting a bound texture also resets the binding to 0, so the next size cannot pass the
        // binding check on this one.
        glDeleteTextures(1, &texture);
    }
}

TEST_F(ImageTextureGl, MipmappedTextureOf100x60IsCompleteDownTo1x1) {
    ASSERT_TRUE(MediaTempDir::write("layer.bmp", gradientBmp(100, 60)));
    GLuint texture = 0;
    ASSERT_TRUE(loadMipmappedTexture("layer.bmp", texture).made);
    ASSERT_NE(texture, 0u);
    GLint bound = 0;
    glGetIntegerv(GL_TEXTURE_BINDING_2D, &bound);
    EXPECT_EQ(static_cast<GLuint>(bound), texture);
    EXPECT_EQ(texParameter(GL_TEXTURE_MAG_FILTER), GL_LINEAR);
    EXPECT_EQ(texParameter(GL_TEXTURE_MIN_FILTER), GL_LINEAR_MIPMAP_NEAREST);
    EXPECT_EQ(texParameter(GL_TEXTURE_WRAP_S), GL_REPEAT);
    EXPECT_EQ(texParameter(GL_TEXTURE_WRAP_T), GL_REPEAT);
    EXPECT_EQ(levelParameter(0, GL_TEXTURE_INTERNAL_FORMAT), GL_RGB8);

    // Rescaled to powers of two, as GLU does, with every level, each half the one before.
    int width = levelParameter(0, GL_TEXTURE_WIDTH);
    int height = levelParameter(0, GL_TEXTURE_HEIGHT);
    // A power of two shares no bit with the number below it: 64 & 63 is 0, while 100 & 99 is 96.
    EXPECT_EQ(width & (width - 1), 0) << width;
    EXPECT_EQ(height & (height - 1), 0) << height;
    int level = 0;
    // The shorter side stays at 1 while the longer one goes on halving, so a 4 x 2 base is
    // followed by 2 x 1 and 1 x 1.
    while (width > 1 || height > 1) {
        ++level;
        width = width > 1 ? width / 2 : 1;
        height = height > 1 ? height / 2 : 1;
        EXPECT_EQ(levelParameter(level, GL_TEXTURE_WIDTH), width) << "level " << level;
        EXPECT_EQ(levelParameter(level, GL_TEXTURE_HEIGHT), height) << "level " << level;
    }
    EXPECT_EQ(unpackAlignment(), 4);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    glDeleteTextures(1, &texture);
}

TEST_F(ImageTextureGl, MipmappedTextureDrawsMinifiedWithItsColour) {
    // An incomplete mipmap chain would sample as if texturing were off (white under a white
    // current colour), so a small uniform quad of the picture's colour shows every level exists.
    BmpFields s;
    s.width = 100;
    s.height = 60;
    for (int y = 0; y < 60; ++y) {
        // A row is 300 bytes, already a multiple of 4, so no padding is added.
        for (int x = 0; x < 100; ++x) s.pixels.insert(s.pixels.end(), {0x30, 0xA0, 0x50}); // B G R
    }
    ASSERT_TRUE(MediaTempDir::write("flat.bmp", makeBmp(s)));
    GLuint texture = 0;
    ASSERT_TRUE(loadMipmappedTexture("flat.bmp", texture).made);

    glViewport(0, 0, 64, 64);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // One unit is one pixel of the 64 x 64 viewport, so the vertices below are pixel positions.
    glOrtho(0, 64, 0, 64, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    glClearColor(0, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_TEXTURE_2D);
    // The default texture environment multiplies texel by current colour, so white leaves the
    // texel's colour unchanged.
    glColor3f(1, 1, 1);
    glBegin(GL_QUADS); // 4 x 4 pixels for 100 x 60 texels: several levels down
    glTexCoord2f(0, 0);
    glVertex2i(10, 10);
    glTexCoord2f(1, 0);
    glVertex2i(14, 10);
    glTexCoord2f(1, 1);
    glVertex2i(14, 14);
    glTexCoord2f(0, 1);
    glVertex2i(10, 14);
    glEnd();
    glDisable(GL_TEXTURE_2D);
    // The quad covers pixels 10 to 13 each way, so (12, 12) lies inside it; a quad that was not
    // drawn would leave the black of the clear.
    const unsigned pixel = ctx.pixel(12, 12);
    EXPECT_NEAR(static_cast<int>(pixel >> 16), 0x50, 2);
    EXPECT_NEAR(static_cast<int>((pixel >> 8) & 0xFF), 0xA0, 2);
    EXPECT_NEAR(static_cast<int>(pixel & 0xFF), 0x30, 2);
    glDeleteTextures(1, &texture);
}

TEST_F(ImageTextureGl, UploadsGiveBackTheCallersUnpackAlignment) {
    ASSERT_TRUE(MediaTempDir::write("odd.bmp", gradientBmp(5, 3)));
    using Upload = ImageLoad (*)(const char*, GLuint&);
    for (Upload upload : {loadClampedTexture, loadMipmappedTexture}) {
        // 8 differs from the default 4, so an upload that simply set 4 afterwards would fail here.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 8);
        GLuint texture = 0;
        ASSERT_TRUE(upload("odd.bmp", texture).made);
        EXPECT_EQ(unpackAlignment(), 8);
        glDeleteTextures(1, &texture);
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // Rows of 15 bytes read at alignment 1: the clamped texture holds the picture exactly.
    GLuint texture = 0;
    ASSERT_TRUE(loadClampedTexture("odd.bmp", texture).made);
    EXPECT_EQ(levelTexels(0), gradientRgb(5, 3));
    glDeleteTextures(1, &texture);
}

} // namespace
