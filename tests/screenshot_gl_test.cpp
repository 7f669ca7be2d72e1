// The screenshot of a real back buffer: size, row order and every byte.
#include "effect/screenshot.h"
#include "effect/screenshot_file.h"
#include "tests/support/gl_test_context.h"
#include "tests/support/temp_folder.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Returns unsigned bytes so that they compare directly with the picture. A missing file gives an
// empty vector, which the size checks catch.
std::vector<unsigned char> readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A bottom-first RGB picture in which neighbouring bytes differ and every value 0-255 occurs.
std::vector<unsigned char> pattern(int width, int height) {
    std::vector<unsigned char> bytes(static_cast<std::size_t>(width) * height * 3);
    // Neighbours differ by 7 along a row and by 13 between rows, so a shifted or swapped byte
    // shows. As 7 is odd, 256 bytes in a row cover every value; byte 40 of row 1 is 280 + 13 =
    // 293, stored as 37.
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width * 3; ++x)
            bytes[static_cast<std::size_t>(y) * width * 3 + x] = static_cast<unsigned char>(x * 7 + y * 13);
    return bytes;
}

// Puts the picture into the back buffer pixel for pixel.
void drawPattern(const std::vector<unsigned char>& bytes, int width, int height) {
    // Dithering, texturing and blending could each change the colours on their way to the buffer.
    glDisable(GL_DITHER);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_BLEND);
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    // One unit per pixel, so the raster position (0, 0) below is the lower left corner and the
    // picture covers the viewport exactly.
    glOrtho(0, width, 0, height, -1, 1);
    glMatrixMode(GL_MODELVIEW);
    glLoadIdentity();
    // The rows are packed without padding. At 801 pixels a row is 2403 bytes, and with GL's
    // default alignment of 4 it would step 2404 and skew the picture.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glRasterPos2i(0, 0);
    glDrawPixels(width, height, GL_RGB, GL_UNSIGNED_BYTE, bytes.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

// File row y must equal picture row height - 1 - y: at 600 rows, file row 0 is picture row 599.
// The size is asserted first, so the iterators stay inside the file.
void expectTopRowFirst(const std::vector<unsigned char>& file, const std::vector<unsigned char>& bottomFirst,
                       int width, int height) {
    const std::size_t row = static_cast<std::size_t>(width) * 3;
    ASSERT_EQ(file.size(), row * height);
    for (int y = 0; y < height; ++y) {
        const auto fileRow = file.begin() + static_cast<std::ptrdiff_t>(y * row);
        const auto screenRow = bottomFirst.begin() + static_cast<std::ptrdiff_t>((height - 1 - y) * row);
        ASSERT_TRUE(std::equal(fileRow, fileRow + static_cast<std::ptrdiff_t>(row), screenRow))
            << "file row " << y;
    }
}

TEST(ScreenshotGl, KnownFrameReachesTheFileByteForByte) {
    const struct {
        int width, height;
        std::size_t bytes;
    } sizes[] = {{800, 600, 1440000}, {801, 600, 1441800}};
    // The second width tests row padding: 2403 bytes is no multiple of 4, so padded rows would
    // make 1,442,400 bytes instead of 1,441,800.
    for (const auto& size : sizes) {
        SCOPED_TRACE(size.width);
        GlTestContext context(size.width, size.height);
        ASSERT_TRUE(context.ok());
        const auto picture = pattern(size.width, size.height);
        drawPattern(picture, size.width, size.height);
        // The pattern must have reached the buffer exactly, or the file could not match it.
        ASSERT_EQ(context.readPixels(0, 0, size.width, size.height), picture);

        TempFolder folder;
        ASSERT_FALSE(folder.path.empty());
        EXPECT_EQ(saveFrameAsScreenshot(size.width, size.height, folder.path.c_str()), 0);
        const auto file = readAll(folder.path + "/screen00.raw");
        EXPECT_EQ(file.size(), size.bytes);
        expectTopRowFirst(file, picture, size.width, size.height);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
}

TEST(ScreenshotGl, FirstRowIsTheTopOfTheScreen) {
    GlTestContext context(800, 600);
    ASSERT_TRUE(context.ok());
    glDisable(GL_DITHER);
    glClearColor(0, 0, 1, 1); // blue everywhere ...
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    // The scissor box limits glClear to one row. GL counts rows from the bottom, so 599 is the top
    // one.
    glScissor(0, 599, 800, 1); // ... a red top row ...
    glClearColor(1, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glScissor(0, 0, 800, 1); // ... and a green bottom row
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);

    TempFolder folder;
    ASSERT_FALSE(folder.path.empty());
    ASSERT_EQ(saveFrameAsScreenshot(800, 600, folder.path.c_str()), 0);
    const auto file = readAll(folder.path + "/screen00.raw");
    ASSERT_EQ(file.size(), 1440000u);
    const unsigned char red[3] = {255, 0, 0}, green[3] = {0, 255, 0}, blue[3] = {0, 0, 255};
    // Samples nine columns, 0 to 776. A row is 800 x 3 = 2400 bytes, so the second row starts at
    // 2400 and the last at 599 x 2400.
    for (int x = 0; x < 800; x += 97) {
        EXPECT_TRUE(std::equal(red, red + 3, file.begin() + x * 3)) << x;                  // first row
        EXPECT_TRUE(std::equal(blue, blue + 3, file.begin() + 2400 + x * 3)) << x;         // second row
        EXPECT_TRUE(std::equal(green, green + 3, file.begin() + 599 * 2400 + x * 3)) << x; // last row
    }
}

TEST(ScreenshotGl, RestoresThePackAlignmentAndNumbersOn) {
    GlTestContext context(64, 48);
    ASSERT_TRUE(context.ok());
    TempFolder folder;
    ASSERT_FALSE(folder.path.empty());
    // A value other than the default 4, so that resetting to the default instead of restoring the
    // caller's setting would be noticed.
    glPixelStorei(GL_PACK_ALIGNMENT, 8);
    EXPECT_EQ(saveFrameAsScreenshot(64, 48, folder.path.c_str()), 0);
    EXPECT_EQ(saveFrameAsScreenshot(64, 48, folder.path.c_str()), 1);
    GLint alignment = 0;
    glGetIntegerv(GL_PACK_ALIGNMENT, &alignment);
    EXPECT_EQ(alignment, 8);
    EXPECT_EQ(readAll(folder.path + "/screen01.raw").size(), 64u * 48 * 3);
    // An empty frame is refused with ScreenshotFailed, and the refusal must not leave a GL error
    // behind.
    EXPECT_EQ(saveFrameAsScreenshot(0, 48, folder.path.c_str()), ScreenshotFailed);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

} // namespace
