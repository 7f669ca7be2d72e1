// The table of controls against what users read: the help box's lines as it prints them, and the
// README's key tables.
#include "effect/help_lines.h"
#include "effect/text_display.h"
#include "state/controls.h"
#include "tests/support/gl_test_context.h"

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

// One print call as it reached the printer, with the drawing colour in force at that moment.
struct Printed {
    int row, column, set;
    std::string text;
    bool scaled;
    float colour[4];
};

// Draws nothing and keeps the calls in the order they come, so that a test can compare both the
// order and the content.
class Recorder final : public TextPrinter {
  public:
    void print(int column, int row, const char* text, int set) override {
        add(column, row, text, set, false);
    }
    void printScaled(int column, int row, const char* text, int set, float xScale, float) override {
        // Only the horizontal scale decides: a call here with an x scale of 1 counts as unscaled,
        // and the y scale is ignored.
        add(column, row, text, set, xScale != 1.0f);
    }
    std::vector<Printed> lines;

  private:
    void add(int column, int row, const char* text, int set, bool scaled) {
        Printed p{row, column, set, text, scaled, {}};
        // The printer is never passed a colour, so it is read back from GL state. This needs a
        // current context, and the query writes four floats, which is why the array has four
        // although the test compares three.
        glGetFloatv(GL_CURRENT_COLOR, p.colour);
        lines.push_back(p);
    }
};

// What the box must print on `row`: its own line there, or the line of the control that has it.
const HelpLine* lineOfRow(int row) {
    // The box's own lines are looked up first and win the row. Only rows without one are searched
    // among the controls.
    for (std::size_t i = 0; i < boxLineCount; ++i)
        if (boxLines[i].row == row) return &boxLines[i];
    const HelpLine* found = nullptr;
    for (const ControlRow& control : controlTable)
        for (const HelpLine& help : control.help)
            if (help.row == row) {
                // The search goes on after a match so that a second control line on the same row
                // is reported; the later one is then returned.
                EXPECT_EQ(found, nullptr) << "two lines on row " << row;
                found = &help;
            }
    return found;
}

TEST(ControlsTable, TheHelpBoxPrintsEachControlsLinesWithItsOwnInRowOrder) {
    GlTestContext context(64, 64);
    ASSERT_TRUE(context.ok());
    for (bool english : {true, false}) {
        SCOPED_TRACE(english ? "English" : "Slovak");
        // Both languages draw in one context, so without this the second pass would start with the
        // last colour of the first.
        glColor4f(1.0f, 1.0f, 1.0f, 1.0f);
        Recorder printer;
        drawHelpBox(printer, english);
        std::vector<const HelpLine*> expected;
        for (int row = 1; row < 38; ++row) // row 0 marks "no line"
            if (const HelpLine* line = lineOfRow(row)) expected.push_back(line);
        // Stops the test on a mismatch, because the loop below indexes the printed lines by the
        // expected count.
        ASSERT_EQ(printer.lines.size(), expected.size());
        for (std::size_t i = 0; i < expected.size(); ++i) {
            const HelpLine& want = *expected[i];
            const Printed& got = printer.lines[i];
            SCOPED_TRACE(want.row);
            EXPECT_EQ(got.row, want.row);
            EXPECT_EQ(got.column, want.column);
            EXPECT_EQ(got.set, want.glyphSet);
            EXPECT_EQ(got.text, english ? want.english : want.slovak);
            EXPECT_EQ(got.scaled, english ? want.englishScaled : want.slovakScaled);
            EXPECT_FLOAT_EQ(got.colour[0], want.colour.red);
            EXPECT_FLOAT_EQ(got.colour[1], want.colour.green);
            EXPECT_FLOAT_EQ(got.colour[2], want.colour.blue);
        }
    }
}

// ---- the README -------------------------------------------------------------------------------

std::vector<std::string> split(const std::string& text, const std::string& separator) {
    // The text after the last separator is a part too, so n separators give n + 1 parts, empty
    // ones included. The separator must not be empty, or the search would never advance.
    std::vector<std::string> parts;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find(separator, from)) != std::string::npos; from = at + separator.size())
        parts.push_back(text.substr(from, at - from));
    parts.push_back(text.substr(from));
    return parts;
}

std::string trimmed(const std::string& text) {
    const std::size_t first = text.find_first_not_of(' ');
    const std::size_t last = text.find_last_not_of(' ');
    return first == std::string::npos ? "" : text.substr(first, last - first + 1);
}

// "W / S", "Up or left mouse button", "1 … 9, 0": the key names of one cell.
std::vector<std::string> keyNames(const std::string& cell) {
    std::vector<std::string> names;
    for (const std::string& pair : split(cell, " / "))
        for (const std::string& either : split(pair, " or "))
            for (const std::string& item : split(either, ", ")) {
                // "1 … 9, 0" arrives here as "1 … 9" and "0": the first expands to the nine names
                // 1 to 9, the second stays as it is. Only single characters at both ends make a
                // range.
                const std::vector<std::string> range = split(item, " \u2026 ");
                if (range.size() == 2 && range[0].size() == 1 && range[1].size() == 1) {
                    for (char c = range[0][0]; c <= range[1][0]; ++c) names.push_back(std::string(1, c));
                } else {
                    names.push_back(trimmed(item));
                }
            }
    return names;
}

const char* pressWord(Press press) {
    switch (press) {
    case Press::Held:
        return "held";
    case Press::EachKeyDown:
        return "one-shot";
    }
    // Reached only by a value outside the enumeration.
    return "";
}

// The rows of the tables under "## Keys", as (key name, kind) pairs; the mouse's row has no key.
std::vector<std::pair<std::string, std::string>> readmeKeys() {
    std::ifstream readme(CORVELLE_SOURCE_DIR "/README.md");
    EXPECT_TRUE(readme.good());
    std::vector<std::pair<std::string, std::string>> keys;
    bool inKeys = false;
    for (std::string line; std::getline(readme, line);) {
        // Any second-level heading opens or closes the section; a "### " heading does not match
        // and leaves it as it was.
        if (line.rfind("## ", 0) == 0) inKeys = line == "## Keys";
        if (!inKeys || line.rfind("| ", 0) != 0) continue;
        // "| W / S | held | text |" gives "| W / S", "held" and "text |", so the first cell still
        // carries the leading bar that is cut off below.
        const std::vector<std::string> cells = split(line, " | ");
        if (cells.size() < 3) continue;
        const std::string key = trimmed(cells[0].substr(2));
        const std::string kind = trimmed(cells[1]);
        if (key == "key" || key == "mouse" || key.rfind("---", 0) == 0) continue;
        for (const std::string& name : keyNames(key)) keys.emplace_back(name, kind);
    }
    return keys;
}

TEST(ControlsTable, TheReadmesKeyTablesNameEveryControlWithItsKind) {
    const auto keys = readmeKeys();
    ASSERT_FALSE(keys.empty());
    std::set<int> named;
    for (const auto& [name, kind] : keys) {
        SCOPED_TRACE(name + " | " + kind);
        // Name and kind must match together, so a key listed with the wrong kind finds no control.
        int found = 0;
        for (int i = 0; i < ControlCount; ++i)
            if (controlTable[i].keyName == name && kind == pressWord(controlTable[i].press)) {
                ++found;
                EXPECT_TRUE(named.insert(i).second) << "named twice";
            }
        EXPECT_EQ(found, 1) << "no control of that key and kind";
    }
    // The loop above goes from the README to the table; this one goes back, to catch controls that
    // no row named.
    for (int i = 0; i < ControlCount; ++i)
        EXPECT_EQ(named.count(i), 1u) << "not in the README: " << controlTable[i].keyName;
}

} // namespace
