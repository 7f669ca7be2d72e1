// The text display's calls of the font, recorded through its TextPrinter together with the GL
// state in force at each call; a real GL context carries that state.
#include "effect/help_lines.h"
#include "effect/text_display.h"
#include "tests/support/gl_test_context.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

struct FontCall {
    int column, row;
    std::string text;
    int set;
    bool scaled;
    float xScale, yScale;
    bool fromBuffer; // the text was read from the buffer handed to the text display
    float colour[4]; // current colour at the call
    bool texturing;  // GL_TEXTURE_2D enabled at the call
    GLint blendDestination;
};

std::vector<FontCall> calls;
const char* buffer = nullptr;

void record(int column, int row, const char* text, int set, bool scaled, float xScale, float yScale) {
    FontCall call{column, row, text, set, scaled, xScale, yScale, text == buffer, {}, false, 0};
    glGetFloatv(GL_CURRENT_COLOR, call.colour);
    call.texturing = glIsEnabled(GL_TEXTURE_2D);
    glGetIntegerv(GL_BLEND_DST, &call.blendDestination);
    calls.push_back(call);
}

class RecordingPrinter final : public TextPrinter {
  public:
    void print(int column, int row, const char* text, int set) override {
        record(column, row, text, set, false, 1.0f, 1.0f);
    }
    void printScaled(int column, int row, const char* text, int set, float xScale, float yScale) override {
        record(column, row, text, set, true, xScale, yScale);
    }
};

class TextDisplayCalls : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(context.ok());
        calls.clear();
        // The state that the frame hands over: text mode, white, texturing on.
        glEnable(GL_TEXTURE_2D);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_COLOR);
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    }

    void drawRows(const StatusValues& values, bool english) {
        buffer = text;
        drawStatusRows(font, values, english, text, sizeof text);
    }

    GlTestContext context{64, 64};
    RecordingPrinter font;
    char text[30] = {};
};

struct Placed {
    int column, row;
    const char* text;
    bool fromBuffer;
};

void expectPlaced(const std::vector<Placed>& expected) {
    ASSERT_EQ(calls.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(calls[i].column, expected[i].column);
        EXPECT_EQ(calls[i].row, expected[i].row);
        EXPECT_EQ(calls[i].text, expected[i].text);
        EXPECT_EQ(calls[i].fromBuffer, expected[i].fromBuffer);
        EXPECT_EQ(calls[i].set, 0);
        EXPECT_FALSE(calls[i].scaled);
    }
}

TEST_F(TextDisplayCalls, StatusRowsInEnglish) {
    drawRows({60.0f, 0.4f, 10, 0.000123f, 128}, true);
    expectPlaced({{0, 0, "60.", true},
                  {20, 0, "max shift:", false},
                  {30, 0, "0.4", true},
                  {50, 0, "count of layers:", false},
                  {66, 0, "10", true},
                  {0, 1, "0.123 ms", true},
                  {0, 2, "128", true}});
}

TEST_F(TextDisplayCalls, StatusRowsInSlovak) {
    drawRows({0.0f, -0.2f, 208, 0.0f, 1}, false);
    expectPlaced({{0, 0, "0.", true},
                  {20, 0, "max posuv:", false},
                  {30, 0, "-0.2", true},
                  {50, 0, "pocet vrstiev:", false},
                  {64, 0, "208", true},
                  {0, 1, "0. ms", true},
                  {0, 2, "1", true}});
}

TEST_F(TextDisplayCalls, LayerCountFollowsItsLabelInBothLanguages) {
    for (const StatusLabels* labels : {&englishStatus, &slovakStatus})
        EXPECT_EQ(labels->layerCountColumn,
                  LayerCountLabelColumn + static_cast<int>(std::strlen(labels->layerCount)));
}

TEST_F(TextDisplayCalls, StatusNumbersStayInsideASmallBuffer) {
    char area[16];
    std::memset(area, '#', sizeof area);
    buffer = area;
    drawStatusRows(font, {12345.0f, 0.05f, -2147483647 - 1, 0.00005f, 512}, true, area, 5);
    for (std::size_t i = 5; i < sizeof area; ++i) EXPECT_EQ(area[i], '#') << i;
    ASSERT_EQ(calls.size(), 7u);
    EXPECT_EQ(calls[0].text, "1.23");
    EXPECT_EQ(calls[2].text, "5.e-");
    EXPECT_EQ(calls[4].text, "-214");
    EXPECT_EQ(calls[5].text, "5.e-");
    EXPECT_EQ(calls[6].text, "512");
}

TEST_F(TextDisplayCalls, HelpBoxPrintsEveryLineInPlaceAndColour) {
    for (bool english : {true, false}) {
        SCOPED_TRACE(english ? "English" : "Slovak");
        calls.clear();
        drawHelpBox(font, english);
        ASSERT_EQ(calls.size(), helpLineCount);
        int lastRow = 0;
        for (std::size_t i = 0; i < calls.size(); ++i) {
            const FontCall& call = calls[i];
            const HelpLine& line = helpLines[i];
            SCOPED_TRACE(line.row);
            EXPECT_GT(call.row, lastRow);
            lastRow = call.row;
            EXPECT_EQ(call.column, line.column);
            EXPECT_EQ(call.text, english ? line.english : line.slovak);
            EXPECT_EQ(call.set, call.row <= 5 ? 0 : 1);
            EXPECT_EQ(call.scaled, english && call.row == 20);
            if (call.scaled) {
                EXPECT_FLOAT_EQ(call.xScale, 0.8f);
                EXPECT_FLOAT_EQ(call.yScale, 1.0f);
            }
            const bool credit = call.row == 4;
            const bool fillRate = call.row == 26 || call.row == 27;
            const float red = credit ? 0.9f : 1.0f;
            const float green = credit ? 0.9f : fillRate ? 0.5f : 1.0f;
            const float blue = fillRate ? 0.5f : 1.0f;
            EXPECT_FLOAT_EQ(call.colour[0], red);
            EXPECT_FLOAT_EQ(call.colour[1], green);
            EXPECT_FLOAT_EQ(call.colour[2], blue);
            EXPECT_FLOAT_EQ(call.colour[3], 1.0f);
            EXPECT_TRUE(call.texturing);
            EXPECT_EQ(call.blendDestination, GL_ONE_MINUS_SRC_COLOR);
        }
        // Handed back as it came: white, texturing on, the text blend function, blending on.
        float colour[4];
        glGetFloatv(GL_CURRENT_COLOR, colour);
        for (float channel : colour) EXPECT_FLOAT_EQ(channel, 1.0f);
        EXPECT_TRUE(glIsEnabled(GL_TEXTURE_2D));
        EXPECT_TRUE(glIsEnabled(GL_BLEND));
        GLint source = 0, destination = 0;
        glGetIntegerv(GL_BLEND_SRC, &source);
        glGetIntegerv(GL_BLEND_DST, &destination);
        EXPECT_EQ(source, GL_SRC_ALPHA);
        EXPECT_EQ(destination, GL_ONE_MINUS_SRC_COLOR);
        EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
    }
}

TEST_F(TextDisplayCalls, HelpTextsAreTheDocumentedOnes) {
    // Rows 12, 18 and 21 stay empty; the credit lines begin as fixed; every text is 7-bit ASCII.
    std::vector<int> rows;
    for (std::size_t i = 0; i < helpLineCount; ++i) {
        rows.push_back(helpLines[i].row);
        for (const char* text : {helpLines[i].english, helpLines[i].slovak})
            for (const char* c = text; *c; ++c) EXPECT_TRUE(*c >= 32 && *c < 127) << text;
    }
    EXPECT_EQ(rows, (std::vector<int>{3,  4,  5,  6,  7,  8,  9,  10, 11, 13, 14, 15,
                                      16, 17, 19, 20, 22, 23, 24, 25, 26, 27, 28}));
    const HelpLine& credit = helpLines[1];
    EXPECT_EQ(std::string(credit.english).rfind("Programmer: ", 0), 0u);
    EXPECT_EQ(std::string(credit.slovak).rfind("Naprogramoval: ", 0), 0u);
    // The scaled English line: 69 characters ending at 165 + 69 x 11 x 0.8, about 772 of 800.
    const HelpLine& scaled = helpLines[15];
    ASSERT_EQ(scaled.row, 20);
    EXPECT_EQ(std::strlen(scaled.english), 69u);
    EXPECT_EQ(std::strlen(scaled.slovak), 54u);
    EXPECT_LT(11.0f * scaled.column + 69 * 11 * ScaledLineXScale, 800.0f);
}

} // namespace
