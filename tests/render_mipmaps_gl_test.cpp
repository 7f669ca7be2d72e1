// The program's mipmaps against gluBuild2DMipmaps, in a real GL context: for pictures of many
// shapes, every level of the two textures must have the same size and the same texels.
#include "media/dib_decoder.h"
#include "media/file_bytes.h"
#include "render/mipmap_texture.h"
#include "tests/support/gl_test_context.h"

#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

namespace {

// Three bytes a texel, with no padding between rows.
struct Level {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
};

// Every level of the bound texture that has an image.
std::vector<Level> levels() {
    std::vector<Level> out;
    // Past the last level the width reads 0 and the loop ends. The bound of 20 is enough for a
    // side of 2^19.
    for (int level = 0; level < 20; ++level) {
        Level l;
        glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_WIDTH, &l.width);
        glGetTexLevelParameteriv(GL_TEXTURE_2D, level, GL_TEXTURE_HEIGHT, &l.height);
        if (l.width == 0) break;
        // The cast comes first so that the product is computed in size_t, not int.
        l.rgb.resize(static_cast<std::size_t>(l.width) * l.height * 3);
        // At the default alignment of 4, rows would be padded and overrun the buffer: a 1 x 2
        // level has 6 bytes here, but its first row alone would take 4 and the whole 7.
        glPixelStorei(GL_PACK_ALIGNMENT, 1);
        glGetTexImage(GL_TEXTURE_2D, level, GL_RGB, GL_UNSIGNED_BYTE, l.rgb.data());
        out.push_back(std::move(l));
    }
    return out;
}

// Runs build with a fresh texture bound, so no level of an earlier picture can be read back, and
// reads the levels before the texture is deleted.
template <typename Build> std::vector<Level> built(Build build) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    // The pictures are packed too: a row of 5 pixels is 15 bytes, and at an alignment of 4 it
    // would be read as 16.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    build();
    std::vector<Level> result = levels();
    glDeleteTextures(1, &texture);
    return result;
}

void expectGlusLevels(int width, int height, const unsigned char* rgb) {
    const auto glu = built(
        [&] { gluBuild2DMipmaps(GL_TEXTURE_2D, GL_RGB8, width, height, GL_RGB, GL_UNSIGNED_BYTE, rgb); });
    const auto ours = built([&] { EXPECT_TRUE(buildMipmaps(GL_RGB8, width, height, rgb)); });
    // Without this, two textures with no image at all would count as equal. The next check keeps
    // the indexing below within both lists.
    ASSERT_FALSE(glu.empty());
    ASSERT_EQ(ours.size(), glu.size());
    for (std::size_t i = 0; i < glu.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "level " << i);
        EXPECT_EQ(ours[i].width, glu[i].width);
        EXPECT_EQ(ours[i].height, glu[i].height);
        // Compared inside EXPECT_TRUE, so a mismatch does not print two long lists of bytes.
        EXPECT_TRUE(ours[i].rgb == glu[i].rgb);
    }
}

TEST(MipmapsGl, EveryLevelIsGlusForPicturesOfManyShapes) {
    GlTestContext context(64, 64);
    ASSERT_TRUE(context.ok());
    struct Size {
        int width, height;
    };
    // Powers of two (no rescale), sides rescaled up and down, one-pixel rows and columns, odd
    // sides, and the 100 x 60 of the shipped wood texture.
    const Size sizes[] = {{1, 1},   {2, 1},    {1, 2},   {64, 64},  {128, 32}, {1, 5},    {7, 1},
                          {3, 3},   {5, 7},    {6, 6},   {33, 17},  {100, 60}, {180, 70}, {300, 5},
                          {7, 200}, {97, 193}, {255, 3}, {1, 1025}, {100, 64}, {3, 1},    {1, 3}};
    // The fixed seed gives the same pictures on every run, so a failure can be repeated.
    std::mt19937 random(60100);
    for (const Size& size : sizes) {
        SCOPED_TRACE(testing::Message() << size.width << " x " << size.height);
        std::vector<unsigned char> rgb(static_cast<std::size_t>(size.width) * size.height * 3);
        for (unsigned char& byte : rgb) byte = static_cast<unsigned char>(random());
        expectGlusLevels(size.width, size.height, rgb.data());
        // Flat and extreme pictures: every sum of weights at its limits.
        for (unsigned char value : {0, 255}) {
            std::vector<unsigned char> flat(rgb.size(), value);
            expectGlusLevels(size.width, size.height, flat.data());
        }
    }
    // OpenGL keeps an error until it is asked for, so one check at the end covers every size
    // above.
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST(MipmapsGl, TheShippedWoodTextureIsGlus) {
    GlTestContext context(64, 64);
    ASSERT_TRUE(context.ok());
    const std::string path = std::string(CORVELLE_DATA_DIR) + "/wood.bmp";
    const FileBytes bytes(path.c_str(), static_cast<std::size_t>(dibMaxInputBytes));
    ASSERT_EQ(bytes.status(), FileBytes::Status::Ok) << path;
    const DibDecoded decoded = decodeDib(bytes.data(), bytes.size());
    ASSERT_NE(decoded.image, nullptr);
    // The comparison below is given 100 and 60 as literals and reads 100 * 60 * 3 = 18000 bytes,
    // so the decoded size has to be certain first.
    ASSERT_EQ(decoded.image->width, 100);
    ASSERT_EQ(decoded.image->height, 60);
    expectGlusLevels(100, 60, decoded.image->pixels.get());
}

TEST(MipmapsGl, TheBaseSizeIsTheNearestPowersOfTwoTheDriverTakes) {
    GlTestContext context(64, 64);
    ASSERT_TRUE(context.ok());
    GLint maxSize = 0;
    glGetIntegerv(GL_MAX_TEXTURE_SIZE, &maxSize);
    struct Case {
        int width, height, baseWidth, baseHeight;
    };
    // 5 goes down to 4 and 6 up to 8. The last width is one and a half times the limit, which
    // rounds up to twice the limit and must be brought back: with a limit of 16384, 24576 would
    // become 32768 and ends as 16384.
    const Case cases[] = {
        {100, 60, 128, 64}, {1, 1, 1, 1}, {5, 6, 4, 8}, {maxSize + maxSize / 2, 1, maxSize, 1}};
    for (const Case& c : cases) {
        int width = 0, height = 0;
        mipmapBaseSize(GL_RGB8, c.width, c.height, width, height);
        EXPECT_EQ(width, c.baseWidth) << c.width;
        EXPECT_EQ(height, c.baseHeight) << c.height;
    }
}

} // namespace
