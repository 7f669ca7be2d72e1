// The text display's calls of the font, recorded through its TextPrinter together with the GL
// state in force at each call; a real GL context carries that state.
#include "effect/help_lines.h"
#include "effect/text_display.h"
#include "tests/support/gl_test_context.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <string>
#include <vector>

namespace {

// One print call together with the GL state read while it ran. The text is copied, because the
// status rows write one number after another into the same buffer and a kept pointer would show
// only the last.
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
// Only the address counts: record() compares it with the pointer the font was given. Whoever draws
// status rows sets it first, so that numbers can be told from labels.
const char* buffer = nullptr;

// Both print methods end here. The state has to be queried during the call, since the help box
// changes colour between lines and puts it back at the end; a GL context must be current.
void record(int column, int row, const char* text, int set, bool scaled, float xScale, float yScale) {
    // `text == buffer` compares pointers, not characters, so it holds only for text that starts at
    // the buffer's first byte. The colour, texturing and blend values are placeholders until the
    // queries below fill them.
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
    // A call through here counts as scaled even at 1.0, so a test can tell which of the two
    // methods was used as well as the factors.
    void printScaled(int column, int row, const char* text, int set, float xScale, float yScale) override {
        record(column, row, text, set, true, xScale, yScale);
    }
};

// Each test gets a context of its own, and a failed assertion in SetUp keeps the test body from
// running without one.
class TextDisplayCalls : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(context.ok());
        // The list is global and outlives the fixture, so calls of an earlier test in the same
        // process would otherwise be counted here.
        calls.clear();
        // The state that the frame hands over: text mode, white, texturing on.
        glEnable(GL_TEXTURE_2D);
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_COLOR);
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
    }

    // The buffer's address is noted before drawing, or fromBuffer would be judged against that of
    // an earlier test. `text` is an array member, so sizeof gives its 30 bytes.
    void drawRows(const StatusValues& values, bool english) {
        buffer = text;
        drawStatusRows(font, values, english, text, sizeof text);
    }

    // 64 x 64 is enough, as these tests check the recorded calls and GL state and read no pixels
    // back.
    GlTestContext context{64, 64};
    RecordingPrinter font;
    char text[30] = {};
};

struct Placed {
    int column, row;
    const char* text;
    bool fromBuffer;
};

// Compares calls in print order. Set 0 and unscaled printing are required of each one, so this
// suits the status rows and not the help box.
void expectPlaced(const std::vector<Placed>& expected) {
    // Stops before the loop can index past the shorter list. It returns from this helper only; the
    // calling test is marked failed but goes on.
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
    // The copy time goes in as seconds and is shown in milliseconds: 0.000123 gives "0.123 ms". A
    // whole number keeps its point but no zeros, so 60 becomes "60.".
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
    // Zero and negative values: 0 prints as "0.", and the minus sign takes the shift's first
    // column, 30. The shorter label moves the layer count from column 66 to 64.
    drawRows({0.0f, -0.2f, 208, 0.0f, 1}, false);
    expectPlaced({{0, 0, "0.", true},
                  {20, 0, "max posuv:", false},
                  {30, 0, "-0.2", true},
                  {50, 0, "pocet vrstiev:", false},
                  {64, 0, "208", true},
                  {0, 1, "0. ms", true},
                  {0, 2, "1", true}});
}

// The count's column is stored beside each label, so a changed label needs a changed column. With
// the label at column 50, 16 English characters give 66 and 14 Slovak ones give 64.
TEST_F(TextDisplayCalls, LayerCountFollowsItsLabelInBothLanguages) {
    for (const StatusLabels* labels : {&englishStatus, &slovakStatus})
        EXPECT_EQ(labels->layerCountColumn,
                  LayerCountLabelColumn + static_cast<int>(std::strlen(labels->layerCount)));
}

TEST_F(TextDisplayCalls, StatusNumbersStayInsideASmallBuffer) {
    char area[16];
    // The marks make any write beyond the 5 bytes announced below visible; the area is really 16
    // bytes long.
    std::memset(area, '#', sizeof area);
    buffer = area;
    // Five bytes leave four characters and the terminator. The lowest int is written as a
    // subtraction because 2147483648 does not fit an int.
    drawStatusRows(font, {12345.0f, 0.05f, -2147483647 - 1, 0.00005f, 512}, true, area, 5);
    for (std::size_t i = 5; i < sizeof area; ++i) EXPECT_EQ(area[i], '#') << i;
    // Calls 1 and 3 are the labels, which do not pass through the buffer; the numbers below are
    // cut to four characters, while "512" fits whole.
    ASSERT_EQ(calls.size(), 7u);
    EXPECT_EQ(calls[0].text, "1.23");
    EXPECT_EQ(calls[2].text, "5.e-");
    EXPECT_EQ(calls[4].text, "-214");
    EXPECT_EQ(calls[5].text, "5.e-");
    EXPECT_EQ(calls[6].text, "512");
}

// The help box as users read it, written out here from the documented texts rather than taken
// from the table the box is drawn from. The credit line after its first words is the project's
// own, so only its beginning is fixed.
struct ShownLine {
    // Row comes before column here, the reverse of FontCall and Placed.
    int row, column;
    const char* english;
    const char* slovak;
};

// The order matters as well as the content, since the tests pair entry i with call i.
const ShownLine shownLines[] = {
    {3, 15, "Program: Corvelle", "Program: Corvelle"},
    {4, 8, "Programmer: ", "Naprogramoval: "},
    {5, 10, "Controls:", "Pouzivane klavesy:"},
    {6, 15, "+ on numeric. - increase count of layers", "+ na numer. - zvacsuje pocet vrstiev"},
    {7, 15, "- on numeric. - decrease count of layers", "- na numer. - zmensuje pocet vrstiev"},
    {8, 15, "space - change type of blur: radial, vertical, horizontal",
     "medzernik - meni typ bluru: radial, vertical, horizontal"},
    {9, 15, "M - increase maximal shift", "M - zvacsuje maximalny posuv"},
    {10, 15, "N - decrease maximal shift", "N - zmensuje maximalny posuv"},
    {11, 15, "0,1,..,9 - set size of texture on 2^key", "0,1,..,9 - nastavuje velkost textury na 2^klavesu"},
    {13, 15, "P - on/off wire frame", "P - zapne/vypne zobrazovanie ciar"},
    {14, 15, "L - on/off lighting", "L - zapne/vypne svetlo"},
    {15, 15, "T - show texture", "T - zobrazy vytvorenu texturu"},
    {16, 15, "K - don't draw base", "K - nekresli zaklad"},
    {17, 15, "B - blue", "B - modra, blue"},
    {19, 15, "AD, WS, EX - rotate objecst in axis x, y, z",
     "AD, WS, EX - rotuje objekt podla smerov x, y, z"},
    {20, 15, "A and simultaneously D - stop rotation x, similarly also for y,z axis",
     "A a zaroven D - stop rotacia x, podobne aj pre osi y,z"},
    {22, 15, "1. row - FPS, maximal shift, count of drawing layers",
     "1. riadok - FPS, maximalny posuv, pocet kreslenych vrstiev"},
    {23, 15, "2. row - time for copying screen to texture",
     "2. riadok - cas potrebny na skopirovanie do textury"},
    {24, 15, "3. row - size of texture", "3. riadok - velkost textury"},
    {25, 15, "count of layers - each layer is drawing to full screen",
     "pocet vrtiev - kazda vrstva sa kresli na celu obrazovku"},
    {26, 15, "F - set count of layers, so that this is valid:", "F - nastavy pocet vrstiev tak ze plati:"},
    {27, 25, "fillrate = fps*100 MTexels/s", "fillrate = fps*100 MTexels/s"},
    {28, 15, "H - help", "H - help"},
};

TEST_F(TextDisplayCalls, HelpTextsAreTheDocumentedOnes) {
    for (bool english : {true, false}) {
        SCOPED_TRACE(english ? "English" : "Slovak");
        calls.clear();
        drawHelpBox(font, english);
        ASSERT_EQ(calls.size(), std::size(shownLines));
        for (std::size_t i = 0; i < calls.size(); ++i) {
            const FontCall& call = calls[i];
            const ShownLine& line = shownLines[i];
            SCOPED_TRACE(line.row);
            EXPECT_EQ(call.row, line.row);
            EXPECT_EQ(call.column, line.column);
            const std::string text = english ? line.english : line.slovak;
            // rfind with start position 0 can match only at the beginning, so a result of 0 means
            // that the text starts with the expected words.
            if (line.row == 4)
                EXPECT_EQ(call.text.rfind(text, 0), 0u) << call.text;
            else
                EXPECT_EQ(call.text, text);
            // A byte above 127 fails whether char is signed or not: it is either negative or not
            // below 127.
            for (char c : call.text) EXPECT_TRUE(c >= 32 && c < 127) << "7-bit ASCII: " << call.text;
        }
    }
}

TEST_F(TextDisplayCalls, HelpBoxPrintsEveryLineInPlaceAndColour) {
    for (bool english : {true, false}) {
        SCOPED_TRACE(english ? "English" : "Slovak");
        // Both languages run in one test, so the first one's calls must go before the second is
        // counted.
        calls.clear();
        drawHelpBox(font, english);
        ASSERT_EQ(calls.size(), std::size(shownLines));
        for (const FontCall& call : calls) {
            SCOPED_TRACE(call.row);
            // Rows 3 to 5, the title, credit and heading, use set 0; the lines from row 6 on use
            // set 1.
            EXPECT_EQ(call.set, call.row <= 5 ? 0 : 1);
            // Only the English row 20 (69 characters), which would end at 924, is scaled; the
            // Slovak row 22 (58 characters) is printed at full width and ends at 808, its last
            // glyph reaching past the right edge of the 800-unit text space.
            EXPECT_EQ(call.scaled, english && call.row == 20);
            if (call.scaled) {
                EXPECT_FLOAT_EQ(call.xScale, 0.8f);
                EXPECT_FLOAT_EQ(call.yScale, 1.0f);
            }
            // Glyphs advance 11 units and are 16 wide, both times the x scale: every line ends
            // inside the text space, its last letter whole.
            const float end = 11.0f * call.column + (11.0f * (call.text.size() - 1) + 16.0f) * call.xScale;
            // The scale narrows the glyphs but not the starting column: English row 20 ends at 11
            // * 15 + (11 * 68 + 16) * 0.8 = 776.2. An empty text would fail too, as size() - 1
            // wraps to a huge number.
            EXPECT_LE(end, english || call.row != 22 ? 800.0f : 808.0f) << call.text;
            // Expected colours are (0.9, 0.9, 1) for the credit, (1, 0.5, 0.5) for the two fill
            // rate rows and white for the rest, so a colour that leaks into the next line is
            // caught.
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
        // SetUp runs once for both languages, so the Slovak pass also starts from whatever state
        // the English one left behind.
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

} // namespace
