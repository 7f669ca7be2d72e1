// The status rows and the help box drawn with the shipped font, compared pixel for pixel with
// pictures recorded from the display-list drawing that the font used before it sent each string
// as one primitive. The pictures are llvmpipe's: another rasterizer rounds its edges and
// filtering differently, so on any other driver the comparison is skipped.
//
// A picture that differs is left as <name>.actual.png in the test's working folder. After a
// deliberate change of the font or the texts, CORVELLE_RECORD_TEXT_REFERENCE=1 writes the
// pictures anew into tests/fixtures/text_display/.
#include "effect/text_display.h"
#include "media/bitmap_font.h"
#include "media/dib_decoder.h"
#include "media/file_bytes.h"
#include "tests/support/gl_test_context.h"
#include "tests/support/png_file.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

const std::string FontPath = std::string(CORVELLE_SOURCE_DIR) + "/data/font.bmp";
const std::string FixtureDir = std::string(CORVELLE_SOURCE_DIR) + "/tests/fixtures/text_display/";

struct Crop {
    int x, y, width, height; // window pixels, origin bottom left
};

struct Picture {
    const char* name;
    int windowWidth, windowHeight;
    bool english;
    bool help;
    StatusValues values;
    Crop crop; // the rows' and the box's area; nothing is drawn outside it
};

// Text space is 800 x 600 whatever the window, so the other windows scale every glyph (by 1.28
// and 0.8) and put its edges between pixels; there the status rows alone keep the pictures small.
const Picture Pictures[] = {
    {"english_800x600", 800, 600, true, true, {135.7f, 0.4f, 10, 0.000559f, 128}, {0, 100, 800, 500}},
    {"slovak_800x600", 800, 600, false, true, {59.94f, -0.2f, 208, 0.0015f, 512}, {0, 100, 800, 500}},
    {"status_1024x768", 1024, 768, true, false, {1234.f, 5.e-2f, 127, 0.00005f, 1}, {0, 704, 1024, 64}},
    {"status_640x480", 640, 480, false, false, {9999.7f, 0.099996f, 325, 0.0123f, 64}, {0, 440, 640, 40}},
};

bool onLlvmpipe() {
    const auto* renderer = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return renderer && std::strstr(renderer, "llvmpipe");
}

// The frame's text step: status rows, then the box, over a background whose three channels
// differ, so that the blend's source and destination factors both show.
std::vector<unsigned char> drawPicture(const Picture& picture, BitmapFont& font) {
    glClearColor(0.25f, 0.5f, 0.75f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_TEXTURE_2D);
    glShadeModel(GL_SMOOTH);
    glHint(GL_PERSPECTIVE_CORRECTION_HINT, GL_NICEST);
    glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    char buffer[30] = {};
    font.beginText();
    drawStatusRows(font, picture.values, picture.english, buffer, sizeof buffer);
    if (picture.help) drawHelpBox(font, picture.english);
    font.endText();
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    std::vector<unsigned char> screen(static_cast<std::size_t>(picture.windowWidth) * picture.windowHeight *
                                      3);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadBuffer(GL_BACK);
    glReadPixels(0, 0, picture.windowWidth, picture.windowHeight, GL_RGB, GL_UNSIGNED_BYTE, screen.data());
    return screen;
}

std::vector<unsigned char> crop(const std::vector<unsigned char>& screen, int screenWidth, const Crop& c) {
    std::vector<unsigned char> out;
    out.reserve(static_cast<std::size_t>(c.width) * c.height * 3);
    for (int y = c.y; y < c.y + c.height; ++y) {
        const auto row = screen.begin() + (static_cast<std::ptrdiff_t>(y) * screenWidth + c.x) * 3;
        out.insert(out.end(), row, row + c.width * 3);
    }
    return out;
}

// Outside the crop the picture is the bare background.
int pixelsOutside(const std::vector<unsigned char>& screen, int width, int height, const Crop& c) {
    int count = 0;
    const unsigned char background[3] = {64, 128, 191};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            if (x >= c.x && x < c.x + c.width && y >= c.y && y < c.y + c.height) continue;
            const unsigned char* p = &screen[(static_cast<std::size_t>(y) * width + x) * 3];
            if (std::abs(p[0] - background[0]) > 1 || std::abs(p[1] - background[1]) > 1 ||
                std::abs(p[2] - background[2]) > 1)
                ++count;
        }
    return count;
}

class TextReference : public ::testing::TestWithParam<Picture> {};

TEST_P(TextReference, MatchesTheDisplayListDrawingPixelForPixel) {
    const Picture& picture = GetParam();
    GlTestContext context(picture.windowWidth, picture.windowHeight);
    ASSERT_TRUE(context.ok());
    if (!onLlvmpipe()) GTEST_SKIP() << "the reference pictures are llvmpipe's";
    // A font the loader refuses would end in a message box that nobody answers here.
    const FileBytes bytes(FontPath.c_str(), static_cast<std::size_t>(dibMaxInputBytes));
    ASSERT_EQ(bytes.status(), FileBytes::Status::Ok) << FontPath;
    const DibDecoded decoded = decodeDib(bytes.data(), bytes.size());
    ASSERT_NE(decoded.image, nullptr);
    auto font = std::make_unique<BitmapFont>(FontPath.c_str());
    ASSERT_TRUE(font->loaded());

    const std::vector<unsigned char> screen = drawPicture(picture, *font);
    EXPECT_EQ(pixelsOutside(screen, picture.windowWidth, picture.windowHeight, picture.crop), 0);
    const std::vector<unsigned char> actual = crop(screen, picture.windowWidth, picture.crop);
    const std::string reference = FixtureDir + picture.name + ".png";
    if (std::getenv("CORVELLE_RECORD_TEXT_REFERENCE")) {
        ASSERT_TRUE(writePng(reference, picture.crop.width, picture.crop.height, actual)) << reference;
        GTEST_SKIP() << "recorded " << reference;
    }

    int width = 0, height = 0;
    std::vector<unsigned char> expected;
    ASSERT_TRUE(readPng(reference, width, height, expected)) << reference;
    ASSERT_EQ(width, picture.crop.width);
    ASSERT_EQ(height, picture.crop.height);
    int differing = 0;
    std::string first;
    for (std::size_t i = 0; i < actual.size(); i += 3) {
        if (std::memcmp(&actual[i], &expected[i], 3) == 0) continue;
        if (differing++ == 0) {
            const std::size_t pixel = i / 3;
            first = "first at (" + std::to_string(picture.crop.x + pixel % width) + ", " +
                    std::to_string(picture.crop.y + pixel / width) + "): " + std::to_string(actual[i]) + " " +
                    std::to_string(actual[i + 1]) + " " + std::to_string(actual[i + 2]) + " instead of " +
                    std::to_string(expected[i]) + " " + std::to_string(expected[i + 1]) + " " +
                    std::to_string(expected[i + 2]);
        }
    }
    if (differing > 0) writePng(std::string(picture.name) + ".actual.png", width, height, actual);
    EXPECT_EQ(differing, 0) << first << "; left as " << picture.name << ".actual.png";
}

INSTANTIATE_TEST_SUITE_P(Pictures, TextReference, ::testing::ValuesIn(Pictures),
                         [](const ::testing::TestParamInfo<Picture>& info) { return info.param.name; });

} // namespace
