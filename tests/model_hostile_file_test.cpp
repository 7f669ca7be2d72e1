// Files that are not what the reader expects end in one of its messages or in a partial model:
// never a crash, a hang, a read past a buffer or memory out of proportion to the faces.
#include "model/face_model.h"
#include "model/text_stream.h"
#include "platform/fake/fake_platform.h"
#include "tests/model_dxf_text.h"
#include "tests/model_mipmap_recorder.h"
#include "tests/model_scratch_file.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

namespace {

// Written as dxf_text::boxes() joins them, caption, bar, text, so that a comparison covers both
// halves of the box.
const char* const PrematureEnd = "Chyba|Predcasny koniec suboru.";
const char* const BadStart = "Chyba|Chybny zaciatok suboru";

class HostileFile : public testing::Test {
  protected:
    // The boxes and texture requests are recorded in globals outside the fixture; without the
    // resets a case would also count those of the cases before it.
    void SetUp() override {
        platform::fake::reset();
        mipmap_recorder::reset();
    }
    // Both input and output of dxf_text::read: it must be false on entry, or only the start of the
    // text is read.
    bool loadFailed = false;
};

// Each case makes its file when it runs: every process that runs any case of the program builds
// the table of cases first, so the table holds only how to make each.
std::string tenMegabytes() {
    return std::string(10 * 1024 * 1024, 'x');
}

// `text` is a plain function pointer, so the lambdas in the table can capture nothing. `slots` has
// the form of dxf_text::slots: "0:a.jpg/1/-" is slot 0, named a.jpg, with one face and no texture.
struct HostileCase {
    const char* name;
    std::string (*text)();
    std::vector<std::string> boxes;
    std::string slots;
};

// N counts the literal's closing NUL, hence N - 1. Taking the length from the array keeps NULs
// inside the text, where a conversion from const char* would stop at the first.
template <std::size_t N> std::string bytes(const char (&text)[N]) {
    return std::string(text, N - 1);
}

// Two pixels of 3 bytes are padded to 8 a row, so 54 + 2 x 8 gives the 70 in the header. The
// header holds no byte 10: the first line feed is the first pixel byte.
std::string bmpBytes() {
    // A 2 x 2, 24-bit BMP: file header, info header, two padded rows.
    const unsigned char header[54] = {
        'B', 'M', 70, 0, 0, 0, 0, 0,  0, 0, 54, 0,    0,    0, 40, 0,    0,    0, 2, 0, 0, 0, 2, 0, 0, 0, 1,
        0,   24,  0,  0, 0, 0, 0, 16, 0, 0, 0,  0x13, 0x0B, 0, 0,  0x13, 0x0B, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
    return std::string(reinterpret_cast<const char*>(header), sizeof header) +
           bytes("\x0a\x20\x30\x0a\x20\x30\0\0\x30\x0a\x20\x30\x0a\x20\0\0");
}

// Opens a section and never closes it: a text built on this alone has no EOF item and must end in
// PrematureEnd.
const std::string Start = "  0\nSECTION\n";
const std::string Entity = "  0\n3DFACE\n";

std::string binaryDxf() {
    // The last literal is split before 3DFACE because "\03" would be read as one octal escape,
    // losing both the NUL and the 3.
    return bytes("AutoCAD Binary DXF\r\n\x1a\0") + bytes("\0\0SECTION\0\x02\0ENTITIES\0") +
           bytes("\0\0"
                 "3DFACE\0\x08\0wall\0\x0a\0\0\0\0\0\0\0\0\0");
}

const HostileCase hostileCases[] = {
    {"TenMegabyteFirstLine", [] { return tenMegabytes(); }, {BadStart}, ""},
    {"TenMegabyteLineBetweenEntities", [] { return Start + tenMegabytes(); }, {PrematureEnd}, ""},
    {"TenMegabyteLayerName", [] { return Start + Entity + "  8\n" + tenMegabytes(); }, {PrematureEnd}, ""},
    {"TenMegabyteValue", [] { return Start + Entity + " 10\n" + tenMegabytes(); }, {PrematureEnd}, ""},
    {"TenMegabyteComment", [] { return "999\n" + tenMegabytes() + "\n" + dxf_text::file(""); }, {}, ""},
    {"TenMegabyteLineAfterAFace",
     [] { return Start + dxf_text::square("a_jpg") + tenMegabytes(); },
     {PrematureEnd},
     "0:a.jpg/1/-"},
    {"BinaryDxf", binaryDxf, {BadStart}, ""},
    {"BmpRenamedToDxf", bmpBytes, {BadStart}, ""},
    {"NulBytesInLines", [] { return bytes("  0\nSECTION\0junk\nEOF\n"); }, {}, ""},
    {"OnlyLineFeeds", [] { return std::string(5000, '\n'); }, {BadStart}, ""},
    {"EntityWithoutCorners", [] { return Start + Entity + Entity + Entity; }, {PrematureEnd}, ""},
    {"LayerNameThatLeavesData",
     [] { return dxf_text::file(dxf_text::square("../../x_bmp")); },
     {},
     "0:../../x.bmp/1/-"},
};

class HostileCases : public HostileFile, public testing::WithParamInterface<HostileCase> {};

TEST_P(HostileCases, EndInTheReadersMessagesOrAPartialModel) {
    const HostileCase& c = GetParam();
    int closes = 0;
    auto model = dxf_text::read(c.text(), loadFailed, &closes);
    EXPECT_EQ(dxf_text::boxes(), c.boxes);
    // A box is expected exactly when the load fails; a silent failure is as wrong as a box over a
    // good model.
    EXPECT_EQ(loadFailed, !c.boxes.empty());
    EXPECT_EQ(dxf_text::slots(*model), c.slots);
    // Once on every path, whether the reader finished or gave up.
    EXPECT_EQ(closes, 1);
    // Holds for the layer name that climbs out of the folder too: it stays in the slot as a name,
    // but no picture is requested for it.
    EXPECT_TRUE(mipmap_recorder::requested.empty());
}

INSTANTIATE_TEST_SUITE_P(Files, HostileCases, testing::ValuesIn(hostileCases),
                         [](const testing::TestParamInfo<HostileCase>& info) { return info.param.name; });

TEST_F(HostileFile, NonNumbersAndOverflowsAreValuesNotFailures) {
    // Codes 10 to 13 are x, 20 to 23 y and 30 to 33 z of corners 0 to 3. Words such as nan and inf
    // give 0, 1e999 overflows to infinity, 1e-999 becomes 0, and a number counts up to where it
    // stops making sense: 1.0.0 and 1e+ give 1, 0x1p3 gives 0.
    const std::string text = dxf_text::file(
        dxf_text::lines({"  0", "3DFACE",   " 10", "nan",      " 20", "inf",    " 30", "-inf", " 11", "1e999",
                         " 21", "-1e999",   " 31", "1.0.0",    " 12", "1e-999", " 22", "--1",  " 32", "1e+",
                         " 13", "NAN(123)", " 23", "infinity", " 33", "0x1p3"}));
    auto model = dxf_text::read(text, loadFailed);
    EXPECT_FALSE(loadFailed);
    EXPECT_TRUE(platform::fake::boxes.empty());
    ASSERT_EQ(model->layers[0].faces.size(), 1u);
    const Face& f = model->layers[0].faces[0];
    const float expected[4][3] = {{0, 0, 0}, {HUGE_VALF, -HUGE_VALF, 1}, {0, 0, 1}, {0, 0, 0}};
    for (int c = 0; c < 4; ++c)
        for (int a = 0; a < 3; ++a) EXPECT_EQ(f.corners[c][a], expected[c][a]) << c << "," << a;
    // A plain cross product over the infinite corner yields NaN, which equals nothing, so these
    // checks also rule out a NaN normal.
    EXPECT_EQ(f.normal[0], 0.0f);
    EXPECT_EQ(f.normal[1], 0.0f);
    EXPECT_EQ(f.normal[2], 0.0f);
}

TEST_F(HostileFile, TenMegabyteLineFromAFile) {
    ScratchFile scratch("model_long_line.dxf");
    ASSERT_NE(scratch.file, nullptr);
    std::fputs("  0\nSECTION\n", scratch.file);
    const std::string line = tenMegabytes();
    std::fwrite(line.data(), 1, line.size(), scratch.file);
    // The model opens the file by its path, so the buffered tail of the line has to be written out
    // first.
    scratch.close();
    const FaceModel model(scratch.path.c_str(), mipmap_recorder::textures);
    reportModelFailures(model);
    EXPECT_EQ(dxf_text::boxes(), std::vector<std::string>{PrematureEnd});
    EXPECT_TRUE(model.failed());
}

} // namespace
