// The DXF reader on texts in memory: the worked example, the edge cases of the format, the
// failures with their boxes, groups in any order, comments, and lines past the readers' limits.
#include "model/face_model.h"
#include "model/text_stream.h"
#include "platform/fake/fake_platform.h"
#include "tests/model_dxf_text.h"
#include "tests/model_mipmap_recorder.h"
#include "tests/support/special_files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

namespace {

using dxf_text::face;
using dxf_text::file;
using dxf_text::lines;
using dxf_text::square;

// Loads small DXF texts into a FaceModel and compares its layer slots, corners and normals with
// what each text should give. Message boxes land in the fake platform and texture requests in the
// mipmap recorder; both are global lists, which the fixture empties before a test and loops empty
// again where they need to. Most tests go through dxf_text::read, which takes the failure flag in
// and hands it back, and then compare the one-line summary from dxf_text::slots. In that summary
// "0:a.bmp/1/T" means slot 0, name a.bmp, one face, textured, and unused slots are left out.
const char* const PrematureEnd = "Chyba|Predcasny koniec suboru.";
const char* const BadStart = "Chyba|Chybny zaciatok suboru";
// Expected when a face needs a new slot and the 150 slots are taken, whether the face names a
// layer or not.
const char* const NoFreeSlot = "ERROR|Nie je miesto pre dalsie levely";

class ModelReader : public testing::Test {
  protected:
    // The boxes and the recorded names outlive a test, so without these resets one test would see
    // the entries of another. The recorder's reset also makes textures succeed again after a test
    // that turned them off.
    void SetUp() override {
        platform::fake::reset();
        mipmap_recorder::reset();
    }
    // Goes into a read as well as out of it: a flag that is already true makes the reader stop
    // without a message. A test that reads again after a failure has to clear it first.
    bool loadFailed = false;
};

// `v` must hold at least 12 values, x y z for one corner after another. Value 7, for example, is
// corner 7 / 3 = 2, axis 7 % 3 = 1: the y of the third corner.
void expectCorners(const Face& f, const std::vector<float>& v) {
    for (int i = 0; i < 12; ++i) EXPECT_FLOAT_EQ(f.corners[i / 3][i % 3], v[i]) << "value " << i;
}
// The float comparison takes -0 and 0 as equal, so the sign a cross product leaves on a zero
// component does not matter.
void expectNormal(const Face& f, float x, float y, float z) {
    EXPECT_FLOAT_EQ(f.normal[0], x);
    EXPECT_FLOAT_EQ(f.normal[1], y);
    EXPECT_FLOAT_EQ(f.normal[2], z);
}

TEST_F(ModelReader, ReadsTheWorkedExampleExactly) {
    // The second 3DFACE has no group 8, which makes it the unnamed face checked in slot 1 below.
    // It also lies in the plane z = 1 and turns the other way round.
    const std::string text = lines(
        {"  0",    "SECTION", "  2", "ENTITIES", "  0",    "3DFACE", "  8", "wall_bmp", " 10", "0.0", " 20",
         "0.0",    " 30",     "0.0", " 11",      "2.0",    " 21",    "0.0", " 31",      "0.0", " 12", "2.0",
         " 22",    "1.0",     " 32", "0.0",      " 13",    "0.0",    " 23", "1.0",      " 33", "0.0", "  0",
         "3DFACE", " 10",     "0.0", " 20",      "0.0",    " 30",    "1.0", " 11",      "0.0", " 21", "1.0",
         " 31",    "1.0",     " 12", "1.0",      " 22",    "1.0",    " 32", "1.0",      " 13", "1.0", " 23",
         "0.0",    " 33",     "1.0", "  0",      "ENDSEC", "  0",    "EOF"});
    int closes = 0;
    auto model = dxf_text::read(text, loadFailed, &closes);

    EXPECT_FALSE(loadFailed);
    EXPECT_TRUE(platform::fake::boxes.empty());
    EXPECT_EQ(closes, 1);
    // The file name is the layer name with its underscore turned into a full stop and "data/" put
    // before it. The unnamed layer asks for nothing.
    EXPECT_EQ(mipmap_recorder::requested, std::vector<std::string>{"data/wall.bmp"});

    const FaceLayer& named = model->layers[0];
    EXPECT_STREQ(named.name, "wall.bmp");
    EXPECT_TRUE(named.textured);
    // The recorder hands out texture names from 1000 upwards, so the first one granted is 1000.
    EXPECT_EQ(named.texture, 1000u);
    ASSERT_EQ(named.faceCount, 1u);
    ASSERT_EQ(named.faces.size(), 1u);
    expectCorners(named.faces[0], {0, 0, 0, 2, 0, 0, 2, 1, 0, 0, 1, 0});
    // The edges from the first corner are (2,0,0) and (2,1,0); their cross product (0,0,2) has
    // length 2 and is scaled to (0,0,1).
    expectNormal(named.faces[0], 0, 0, 1);

    const FaceLayer& unnamed = model->layers[1];
    EXPECT_STREQ(unnamed.name, "");
    EXPECT_FALSE(unnamed.textured);
    EXPECT_EQ(unnamed.texture, 0u);
    // An unnamed slot in use has the same empty name as a free one. The face count tells them
    // apart.
    ASSERT_EQ(unnamed.faceCount, 1u);
    ASSERT_EQ(unnamed.faces.size(), 1u);
    expectCorners(unnamed.faces[0], {0, 0, 1, 0, 1, 1, 1, 1, 1, 1, 0, 1});
    // Edges (0,1,0) and (1,1,0) give (0,0,-1): the order of the corners decides which side the
    // normal points to.
    expectNormal(unnamed.faces[0], 0, 0, -1);

    for (int i = 2; i < FaceModel::SlotCount; ++i) {
        EXPECT_EQ(model->layers[i].faceCount, 0u) << "slot " << i;
        EXPECT_TRUE(model->layers[i].faces.empty()) << "slot " << i;
        EXPECT_FALSE(model->layers[i].textured) << "slot " << i;
        EXPECT_STREQ(model->layers[i].name, "") << "slot " << i;
    }
}

TEST_F(ModelReader, CarriageReturnsBeforeLineFeedsAreNotPartOfTheLine) {
    std::string text = file(square("wall_bmp") + square(nullptr));
    std::string crlf;
    // Puts a carriage return before each line feed, so the same two faces arrive as a file with
    // Windows line ends.
    for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    auto model = dxf_text::read(crlf, loadFailed);
    EXPECT_FALSE(loadFailed);
    EXPECT_EQ(dxf_text::slots(*model), "0:wall.bmp/1/T 1:/1/-");
    ASSERT_EQ(model->layers[0].faces.size(), 1u);
    expectCorners(model->layers[0].faces[0], {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0});
}

TEST_F(ModelReader, ALoneCarriageReturnStaysInTheLine) {
    // One carriage return goes with the line feed and the other remains, so the line is
    // "SECTION\r". Trailing spaces are accepted after SECTION, but this character is not.
    auto model = dxf_text::read("0\nSECTION\r\r\nEOF\n", loadFailed);
    EXPECT_EQ(dxf_text::boxes(), std::vector<std::string>{BadStart});
}

// ---- the edge cases, as a table ------------------------------------------------------------

struct ReaderCase {
    // Becomes part of the test's name, so it must be unique in the table and made of letters and
    // digits, without spaces.
    const char* name;
    std::string text;
    std::vector<std::string> boxes;
    bool failed;
    std::string slots; // dxf_text::slots of the result
    std::vector<std::string> requested;
    // The value of the failure flag before the read. Rows that leave it out start with no earlier
    // failure.
    bool failedBefore = false;
};

// Each number gives a new name (L0, L1, ...), so `count` faces take `count` slots. The names do
// not end in _bmp, so they ask for no texture.
std::string namedFaces(int count, const char* prefix) {
    std::string entities;
    for (int i = 0; i < count; ++i) entities += square((prefix + std::to_string(i)).c_str());
    return entities;
}

// Builds the summary that namedFaces should lead to: for 2, "L" and "T" it is "0:L0/1/T 1:L1/1/T".
// `textured` is "T" or "-" for the whole list.
std::string slotList(int count, const char* prefix, const char* textured) {
    std::string summary;
    for (int i = 0; i < count; ++i)
        summary += (i ? " " : "") + std::to_string(i) + ":" + prefix + std::to_string(i) + "/1/" + textured;
    return summary;
}

// The rows also show the order of the work. Slots are marked textured while faces are read; the
// later texture step turns underscores into full stops and clears the mark where there is no
// bitmap. A read that breaks off inside an entity or for want of a slot skips that step, so its
// summary still says "a_bmp" and "T". A file that ends between entities fails too, but its
// textures are loaded. Names are compared before the underscores change, which keeps stone_bmp and
// stone.bmp apart.
std::vector<ReaderCase> readerCases() {
    const std::string start = "  0\nSECTION\n";
    return {
        {"SectionWithTrailingSpacesIsAccepted", "  0\nSECTION   \nEOF\n", {}, false, "", {}},
        {"SectionInLowerCaseIsRefused", "  0\nsection\nEOF\n", {BadStart}, true, "", {}},
        {"FirstLineWithoutDigitsCountsAsZero", "ABC\nSECTION\nEOF\n", {}, false, "", {}},
        {"FirstCodeOfOneIsRefused", "  1\nSECTION\nEOF\n", {BadStart}, true, "", {}},
        {"EmptyFileShowsItsMessageOnce", "", {PrematureEnd}, true, "", {}},
        {"FileEndingAfterTheFirstLine", "  0\n", {PrematureEnd}, true, "", {}},
        {"EarlierFailureStopsSilently", file(square("a_bmp")), {}, true, "", {}, true},
        {"NoEofLineStillLoadsTextures",
         start + square("a_bmp") + square(nullptr),
         {PrematureEnd},
         true,
         "0:a.bmp/1/T 1:/1/-",
         {"data/a.bmp"}},
        {"EndInsideAnEntityLoadsNoTexture",
         start + square("a_bmp") + "  0\n3DFACE\n  8\nb_bmp\n 10\n1.0\n",
         {PrematureEnd},
         true,
         "0:a_bmp/1/T",
         {}},
        {"EndAfterTheLayerCode", start + "  0\n3DFACE\n  8\n", {PrematureEnd}, true, "", {}},
        {"AllSlotsNamed", file(namedFaces(150, "L")), {}, false, slotList(150, "L", "-"), {}},
        {"The151stLayerNameFindsNoSlot",
         file(namedFaces(150, "L") + square("one_too_many")),
         {NoFreeSlot},
         true,
         slotList(150, "L", "T"),
         {}},
        {"UnnamedFaceWithAllSlotsNamed",
         file(namedFaces(150, "L") + square(nullptr)),
         {NoFreeSlot},
         true,
         slotList(150, "L", "T"),
         {}},
        {"UnnamedFacesShareOneSlot",
         file(square(nullptr) + square("a_bmp") + square(nullptr) + square("b_bmp") + square(nullptr)),
         {},
         false,
         "0:/3/- 1:a.bmp/1/T 2:b.bmp/1/T",
         {"data/a.bmp", "data/b.bmp"}},
        {"UnnamedSlotAfterNamedOnes",
         file(square("a_bmp") + square(nullptr) + square("b_bmp")),
         {},
         false,
         "0:a.bmp/1/T 1:/1/- 2:b.bmp/1/T",
         {"data/a.bmp", "data/b.bmp"}},
        {"NamesDifferingInCaseAreTwoLayers",
         file(square("a_bmp") + square("A_bmp")),
         {},
         false,
         "0:a.bmp/1/T 1:A.bmp/1/T",
         {"data/a.bmp", "data/A.bmp"}},
        {"NamesDifferingInSpacesAreOneLayer",
         file(square("a_bmp") + square("a _ bmp") + square(" a_bmp ")),
         {},
         false,
         "0:a.bmp/3/T",
         {"data/a.bmp"}},
        {"DotAndUnderscoreNamesAreTwoLayers",
         file(square("stone_bmp") + square("stone.bmp")),
         {},
         false,
         "0:stone.bmp/1/T 1:stone.bmp/1/T",
         {"data/stone.bmp", "data/stone.bmp"}},
        {"EmptyLayerNamesShareOneUntexturedSlot",
         file(square("") + square("   ") + square(nullptr)),
         {},
         false,
         "0:/2/- 1:/1/-",
         {}},
        {"EveryUnderscoreBecomesAFullStop", file(square("a_b_bmp")), {}, false, "0:a.b.bmp/1/-", {}},
        {"NonBmpLayerIsUntexturedWithoutMessage",
         file(square("glass_jpg")),
         {},
         false,
         "0:glass.jpg/1/-",
         {}},
        {"EntityInAnySectionIsRead",
         "  0\nSECTION\n  2\nHEADER\n" + square("h_bmp") + "  0\nEOF\n",
         {},
         false,
         "0:h.bmp/1/T",
         {"data/h.bmp"}},
        {"EofBetweenEntitiesEndsReading", start + "  0\nEOF\n" + square("late_bmp"), {}, false, "", {}},
        {"OtherGroupsInsideAnEntityAreSkipped",
         start + "  0\n3DFACE\n  5\n2A\n100\nAcDbEntity\n  8\nx_bmp\n 62\n     1\n" +
             square(nullptr).substr(11) + "  0\nEOF\n",
         {},
         false,
         "0:x.bmp/1/T",
         {"data/x.bmp"}},
        {"LongNamesAreCutTo31AndComparedCut",
         file(square("abcdefghijklmnopqrstuvwxyz01234_first") +
              square("abcdefghijklmnopqrstuvwxyz01234_second")),
         {},
         false,
         "0:abcdefghijklmnopqrstuvwxyz01234/2/-",
         {}},
    };
}

// Takes the fixture's SetUp along with the parameter, so the global lists are emptied before each
// row of the table.
class ReaderCases : public ModelReader, public testing::WithParamInterface<ReaderCase> {};

TEST_P(ReaderCases, EndsAsExpected) {
    const ReaderCase& c = GetParam();
    // Has to come before the read, which looks at the flag on entry.
    loadFailed = c.failedBefore;
    int closes = 0;
    auto model = dxf_text::read(c.text, loadFailed, &closes);
    EXPECT_EQ(dxf_text::boxes(), c.boxes);
    EXPECT_EQ(loadFailed, c.failed);
    EXPECT_EQ(dxf_text::slots(*model), c.slots);
    EXPECT_EQ(mipmap_recorder::requested, c.requested);
    EXPECT_EQ(closes, 1) << "the file is closed exactly once";
    // The stored count and the vector must agree after failed reads as well, since a partly filled
    // model is still handed back.
    for (const FaceLayer& layer : model->layers) EXPECT_EQ(layer.faceCount, layer.faces.size());
}

// The row's name replaces the running number, so a failure shows as
// Edges/ReaderCases.EndsAsExpected/EmptyFileShowsItsMessageOnce.
INSTANTIATE_TEST_SUITE_P(Edges, ReaderCases, testing::ValuesIn(readerCases()),
                         [](const testing::TestParamInfo<ReaderCase>& info) { return info.param.name; });

// ---- opening -----------------------------------------------------------------------------

TEST_F(ModelReader, FileThatCannotBeReadFailsWithoutAMessage) {
    // Missing, a named pipe (never waited on) or a folder: all count as a file that cannot be
    // opened. Without named pipes (Windows) the pipe's name is one more missing file.
    ASSERT_TRUE(special_files::makeFifo("model_reader_pipe.dxf") || !special_files::HaveFifos);
    ASSERT_TRUE(special_files::makeFolder("model_reader_folder.dxf"));
    // Opening a named pipe for reading can block until something opens it for writing, so the
    // guard has to be in place before the loop reaches the pipe.
    const special_files::HangGuard guard;
    for (const char* path : {"no/such/dir/6kriz.dxf", "model_reader_pipe.dxf", "model_reader_folder.dxf"}) {
        SCOPED_TRACE(path);
        const FaceModel model(path, mipmap_recorder::textures);
        EXPECT_EQ(model.readerFailure(), ReaderFailure::CannotOpen);
        // Reporting is run as well, so the empty list of boxes covers it: CannotOpen is kept in
        // the model but shows no message.
        reportModelFailures(model);
        EXPECT_TRUE(platform::fake::boxes.empty());
        EXPECT_EQ(dxf_text::slots(model), "");
        EXPECT_TRUE(mipmap_recorder::requested.empty());
    }
    // With an error code, remove does not throw, so a pipe that was not created on this system
    // does no harm here.
    std::error_code ignored;
    std::filesystem::remove("model_reader_pipe.dxf", ignored);
    std::filesystem::remove("model_reader_folder.dxf", ignored);
}

TEST_F(ModelReader, StreamThatIsNotOpenIsNotClosed) {
    // A stream built without a source is not open. The model must leave it alone, so its close
    // count stays 0, whereas an opened stream is closed once even when the read fails.
    TextStream none;
    const FaceModel model(none, mipmap_recorder::textures);
    EXPECT_EQ(model.readerFailure(), ReaderFailure::CannotOpen);
    reportModelFailures(model);
    EXPECT_EQ(none.closeCount(), 0);
    EXPECT_TRUE(platform::fake::boxes.empty());
}

// ---- values and normals ------------------------------------------------------------------

TEST_F(ModelReader, ValuesAreLeadingDecimalNumbers) {
    // The twelve values stand in the usual order, x y z of corners 0 to 3, each in a form that
    // tests how much of the line counts. Text without a number becomes 0 and does not fail the
    // load.
    const std::string text =
        file(lines({"  0", "3DFACE", " 10", "1e3",  " 20", "abc",   " 30", "  -2.5e-1xyz", " 11",
                    "+4.", " 21",    ".5",  " 31",  "7e",  " 12",   "nan", " 22",          "inf",
                    " 32", "1.0.0",  " 13", "0x10", " 23", "1e999", " 33", "-1E+2"}));
    auto model = dxf_text::read(text, loadFailed);
    EXPECT_FALSE(loadFailed);
    ASSERT_EQ(model->layers[0].faces.size(), 1u);
    const Face& f = model->layers[0].faces[0];
    EXPECT_FLOAT_EQ(f.corners[0][0], 1000);
    EXPECT_FLOAT_EQ(f.corners[0][1], 0);
    EXPECT_FLOAT_EQ(f.corners[0][2], -0.25f);
    EXPECT_FLOAT_EQ(f.corners[1][0], 4);
    EXPECT_FLOAT_EQ(f.corners[1][1], 0.5f);
    EXPECT_FLOAT_EQ(f.corners[1][2], 7);
    EXPECT_FLOAT_EQ(f.corners[2][0], 0) << "nan is no decimal number";
    EXPECT_FLOAT_EQ(f.corners[2][1], 0) << "inf is no decimal number";
    EXPECT_FLOAT_EQ(f.corners[2][2], 1);
    EXPECT_FLOAT_EQ(f.corners[3][0], 0) << "hexadecimal is not read";
    // An overflowing coordinate is kept as infinity, and the load still succeeds.
    EXPECT_TRUE(std::isinf(f.corners[3][1]) && f.corners[3][1] > 0) << "out of range overflows";
    EXPECT_FLOAT_EQ(f.corners[3][2], -100);
}

TEST_F(ModelReader, NormalIsTheUnitCrossProductOfTheFirstThreeCorners) {
    struct NormalCase {
        std::vector<float> corners;
        float normal[3];
    };
    // In the first row the edges (3,0,0) and (3,0,4) give (0,-12,0), scaled to (0,-1,0). Rows
    // without an area must give zeros, not a division by a zero length. In the last row the
    // product is 1e60, far above the largest float of about 3.4e38, so the calculation needs a
    // wider range than float.
    const NormalCase cases[] = {
        {{0, 0, 0, 3, 0, 0, 3, 0, 4, 9, 9, 9}, {0, -1, 0}}, // fourth corner plays no part
        {{0, 0, 0, 0, 0, 2, 0, 5, 2, 0, 5, 0}, {-1, 0, 0}},
        {{1, 1, 1, 1, 1, 1, 2, 3, 4, 5, 6, 7}, {0, 0, 0}},             // first two corners coincide
        {{0, 0, 0, 1, 1, 1, 3, 3, 3, 0, 1, 0}, {0, 0, 0}},             // first three on one line
        {{0, 0, 0, 1e30f, 0, 0, 1e30f, 1e30f, 0, 0, 0, 0}, {0, 0, 1}}, // large but finite
    };
    std::string entities;
    // Faces without a layer share one slot and keep the order of the file, so face i of slot 0
    // belongs to case i.
    for (const NormalCase& c : cases) entities += face(nullptr, c.corners);
    auto model = dxf_text::read(file(entities), loadFailed);
    ASSERT_EQ(model->layers[0].faces.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE("face " + std::to_string(i));
        expectNormal(model->layers[0].faces[i], cases[i].normal[0], cases[i].normal[1], cases[i].normal[2]);
    }
}

TEST_F(ModelReader, InfiniteCornerGivesTheZeroNormal) {
    // The first corner is infinitely far away, so both edges are infinite in x and their cross
    // product contains infinity times 0, which is not a number. The expected normal is zero, so no
    // NaN reaches the face.
    auto model =
        dxf_text::read(file(lines({"  0", "3DFACE", " 10", "1e999", " 20", "0",   " 30", "0",   " 11",
                                   "1",   " 21",    "0",   " 31",   "0",   " 12", "1",   " 22", "1",
                                   " 32", "0",      " 13", "0",     " 23", "1",   " 33", "0"})),
                       loadFailed);
    ASSERT_EQ(model->layers[0].faces.size(), 1u);
    expectNormal(model->layers[0].faces[0], 0, 0, 0);
}

// ---- lines longer than the readers take ----------------------------------------------------

// The lines of one entity on layer a_jpg, corners of the unit square; `replace` swaps one line.
std::string squareWithLine(int index, const std::string& replacement) {
    std::vector<std::string> items = {"  0", "3DFACE", "  8", "a_jpg", " 10", "0", " 20", "0", " 30", "0",
                                      " 11", "1",      " 21", "0",     " 31", "0", " 12", "1", " 22", "1",
                                      " 32", "0",      " 13", "0",     " 23", "1", " 33", "0"};
    items[index] = replacement;
    return lines(items);
}

TEST_F(ModelReader, LinesInsideAnEntityAreCutAtTheLimitsAndNeverCarriedOver) {
    // Of a longer line only the first 28 (value) or 98 (other) characters count, and the rest of
    // it goes with it: the next line is read in step.
    struct LimitCase {
        const char* name;
        int index; // line of the entity replaced
        std::string replacement;
        std::vector<float> corners;
    };
    const std::vector<float> inStep = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0};
    // In the 99-character code line the cut removes the last digit, so the code reads as 2 instead
    // of 20; the y is then left out and becomes 0, the value it had anyway. In the row with 40
    // zeros the uncut number would be 1e-41, which a float can still tell from 0, so reading past
    // the limit would show.
    const LimitCase cases[] = {
        {"value of 28 characters", 5, "0." + std::string(26, '0'), inStep},
        {"value of 29 characters", 5, "0." + std::string(27, '0'), inStep},
        {"value of 33 characters",
         5,
         "1.2345678901234567890123456789012",
         {1.2345678901234567f, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0}},
        {"digits past the 29th character do not count", 5, "0." + std::string(40, '0') + "1", inStep},
        {"code line of 98 characters", 6, std::string(96, ' ') + "20", inStep},
        {"code line of 99 characters", 6, std::string(97, ' ') + "20", inStep},
        {"layer name of 10 MiB", 3, "a_jpg" + std::string(10 << 20, 'x'), inStep},
    };
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(c.name);
        platform::fake::reset();
        auto model =
            dxf_text::read(file(squareWithLine(c.index, c.replacement) + square("b_jpg")), loadFailed);
        EXPECT_FALSE(loadFailed);
        EXPECT_TRUE(platform::fake::boxes.empty());
        ASSERT_EQ(model->layers[0].faces.size(), 1u);
        expectCorners(model->layers[0].faces[0], c.corners);
        // If the rest of a cut line were read as a line of its own, codes and values would change
        // places from there on and this second face would be lost.
        EXPECT_EQ(model->layers[1].faceCount, 1u) << "the next entity is read in step";
    }
}

TEST_F(ModelReader, FirstLineHoldsEightCharactersBeforeItsLineFeed) {
    // Nine zeros fill the first reader; the next reader gets the rest of that line, not SECTION.
    auto model = dxf_text::read("000000000\nSECTION\nEOF\n", loadFailed);
    EXPECT_EQ(dxf_text::boxes(), std::vector<std::string>{BadStart});
    platform::fake::reset();
    // The first read set the flag; left true, it would stop the second one without a message.
    loadFailed = false;
    auto fits = dxf_text::read("00000000\nSECTION\nEOF\n", loadFailed);
    EXPECT_TRUE(platform::fake::boxes.empty());
    EXPECT_FALSE(loadFailed);
}

TEST_F(ModelReader, LongOtherLineIsReadIn99CharacterPieces) {
    // Between entities: a line of 198 characters and no line feed among them is two pieces; the
    // third piece, "3DFACE", starts an entity.
    const std::string piece(99, 'x');
    // The substr(11) drops "  0\n3DFACE\n", 4 + 7 characters, because the third piece of the long
    // line already starts the entity. Inside an entity the rest of a long line is thrown away;
    // here it is read on.
    auto model = dxf_text::read("  0\nSECTION\n" + piece + piece + "3DFACE\n" + square("a_jpg").substr(11) +
                                    "  0\nEOF\n",
                                loadFailed);
    EXPECT_FALSE(loadFailed);
    EXPECT_EQ(dxf_text::slots(*model), "0:a.jpg/1/-");
}

// ---- groups by their codes -----------------------------------------------------------------

// One 3DFACE entity from (code, value) lines in the order given.
std::string entity(const std::vector<std::pair<const char*, std::string>>& groups) {
    // Codes are written as given, with their padding, so a caller decides how the code line looks.
    std::string text = "  0\n3DFACE\n";
    for (const auto& group : groups) text += std::string(group.first) + "\n" + group.second + "\n";
    return text;
}

// The corner groups of the face (1,2,3) (4,5,6) (7,8,9) (10,11,12) in the order of `codes`: code
// 10 * (axis + 1) + corner holds 3 * corner + axis + 1; any other code stands for itself, with
// `others` giving the values.
std::string cornersInOrder(const std::vector<int>& codes, const std::vector<std::string>& others = {}) {
    std::string text = "  0\n3DFACE\n";
    std::size_t other = 0;
    for (int code : codes) {
        // Corner codes run from 10 to 33 and end in 0 to 3: the tens give the axis, the last digit
        // the corner. Codes such as 8, 70, 100, 330 and 999 fall outside and draw on `others`.
        const bool corner = code >= 10 && code <= 33 && code % 10 <= 3;
        // Code 21 is the y of corner 1: 3 * 1 + 2 = 5, the middle of (4,5,6). Codes that are no
        // corner use up `others` from left to right and get an empty value when it runs out.
        const std::string value = corner                  ? std::to_string(3 * (code % 10) + code / 10)
                                  : other < others.size() ? others[other++]
                                                          : "";
        text += std::to_string(code) + "\n" + value + "\n";
    }
    return text;
}

TEST_F(ModelReader, CornerGroupsAreReadByTheirCodesInAnyOrder) {
    // The same face written in the orders writers use.
    const std::vector<float> corners = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12};
    // Twelve different numbers, so a coordinate stored in the wrong place shows up. The comments
    // in the last order read like an entity start, a code and an overlong line, and must be
    // skipped with their code.
    const struct {
        const char* name;
        std::string entity;
    } orders[] = {
        {"usual", cornersInOrder({8, 10, 20, 30, 11, 21, 31, 12, 22, 32, 13, 23, 33}, {"a_jpg"})},
        {"corners last to first",
         cornersInOrder({8, 13, 23, 33, 12, 22, 32, 11, 21, 31, 10, 20, 30}, {"a_jpg"})},
        {"all x, then all y, then all z",
         cornersInOrder({8, 10, 11, 12, 13, 20, 21, 22, 23, 30, 31, 32, 33}, {"a_jpg"})},
        {"layer after some corners, handles and subclass markers between",
         cornersInOrder({5, 330, 100, 10, 20, 30, 8, 100, 11, 21, 31, 12, 22, 32, 13, 23, 33, 70},
                        {"10", "1F", "AcDbEntity", "a_jpg", "AcDbFace", "0"})},
        {"999 comments where codes belong",
         cornersInOrder({999, 8, 999, 10, 20, 30, 11, 21, 31, 999, 12, 22, 32, 13, 23, 33},
                        {"3DFACE", "a_jpg", " 10", std::string(300, 'c')})},
    };
    for (const auto& order : orders) {
        SCOPED_TRACE(order.name);
        platform::fake::reset();
        auto model = dxf_text::read(file(order.entity + square("b_jpg")), loadFailed);
        EXPECT_FALSE(loadFailed);
        EXPECT_TRUE(platform::fake::boxes.empty());
        // The b_jpg square follows directly, so its slot shows that the entity before it ended
        // where it should and took no line too many.
        EXPECT_EQ(dxf_text::slots(*model), "0:a.jpg/1/- 1:b.jpg/1/-");
        ASSERT_EQ(model->layers[0].faces.size(), 1u);
        expectCorners(model->layers[0].faces[0], corners);
        expectNormal(model->layers[0].faces[0], 0, 0, 0); // the three first corners lie on one line
    }
}

TEST_F(ModelReader, FaceWithoutItsFourthCornerIsATriangle) {
    // The entity ends at the next code 0; the entity after it is read as its own.
    const std::string triangle = cornersInOrder({8, 10, 20, 30, 11, 21, 31, 12, 22, 32}, {"t_jpg"});
    auto model = dxf_text::read(file(triangle + square("b_jpg")), loadFailed);
    EXPECT_FALSE(loadFailed);
    EXPECT_EQ(dxf_text::slots(*model), "0:t.jpg/1/- 1:b.jpg/1/-");
    ASSERT_EQ(model->layers[0].faces.size(), 1u);
    ASSERT_EQ(model->layers[1].faces.size(), 1u);
    // The missing fourth corner repeats the third, (7,8,9), so a triangle is stored as a face of
    // four corners.
    expectCorners(model->layers[0].faces[0], {1, 2, 3, 4, 5, 6, 7, 8, 9, 7, 8, 9});
    expectCorners(model->layers[1].faces[0], {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0});
}

TEST_F(ModelReader, EntitiesThatEndEarly) {
    struct EarlyCase {
        const char* name;
        std::string entity;
        std::string slots;
        std::vector<float> corners; // of the first face, when there is one
    };
    // One coordinate is enough to make a corner count as given: in the first row code 13 alone
    // makes the fourth corner (8,0,0) instead of a copy of the third. With no corner code the
    // entity adds no face, and its layer a_jpg takes no slot. In the out-of-step rows the groups
    // after the bad line are not used, so their coordinates stay 0.
    const EarlyCase cases[] = {
        {"coordinates left out are 0",
         entity({{" 10", "5"}, {" 21", "6"}, {" 32", "7"}, {" 13", "8"}}),
         "0:/2/-",
         {5, 0, 0, 0, 6, 0, 0, 0, 7, 8, 0, 0}},
        {"no corner at all: no face", entity({{"  8", "a_jpg"}, {" 62", "1"}}), "0:b.jpg/1/-", {}},
        // A line where a code belongs that is no code: the lines are out of step, and the entity
        // ends there rather than taking in the next one.
        {"a value where a code belongs",
         entity({{" 10", "1"}, {" 20", "2"}}) + "0.5\n 30\n3\n",
         "0:/2/-",
         {1, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
        {"an empty line where a code belongs",
         entity({{" 10", "1"}}) + "\n 20\n2\n",
         "0:/2/-",
         {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},
    };
    for (const EarlyCase& c : cases) {
        SCOPED_TRACE(c.name);
        platform::fake::reset();
        auto model =
            dxf_text::read(file(c.entity + square(c.corners.empty() ? "b_jpg" : nullptr)), loadFailed);
        EXPECT_FALSE(loadFailed);
        EXPECT_TRUE(platform::fake::boxes.empty());
        EXPECT_EQ(dxf_text::slots(*model), c.slots);
        if (!c.corners.empty()) {
            ASSERT_EQ(model->layers[0].faces.size(), 2u);
            expectCorners(model->layers[0].faces[0], c.corners);
            expectCorners(model->layers[0].faces[1], {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0});
        }
    }
}

TEST_F(ModelReader, CommentsAreSkippedWholeWhereverACodeBelongs) {
    // At 250 characters the comment is longer than one read takes, so skipping a single piece
    // would leave the rest to be read as codes.
    const std::string longComment = "999\n" + std::string(250, '#') + "\n";
    // A comment is the code 999 and the line after it, even an empty one. If the value were looked
    // at, EOF would end the reading before the face and 3DFACE would begin an entity that is not
    // there.
    const struct {
        const char* name;
        std::string text;
    } cases[] = {
        {"before the first section", "999\nwritten by a modeller\n999\n\n" + file(square("a_jpg"))},
        {"a long one before the first section", longComment + file(square("a_jpg"))},
        {"between entities, saying what ends or starts one",
         "  0\nSECTION\n999\nEOF\n" + square("a_jpg") + "999\n3DFACE\n  0\nENDSEC\n  0\nEOF\n"},
        {"inside an entity", file(entity({{"999", "x"}, {"  8", "a_jpg"}, {"999", std::string(250, '#')}}) +
                                  square(nullptr).substr(11))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        platform::fake::reset();
        auto model = dxf_text::read(c.text, loadFailed);
        EXPECT_FALSE(loadFailed);
        EXPECT_TRUE(platform::fake::boxes.empty());
        EXPECT_EQ(dxf_text::slots(*model), "0:a.jpg/1/-");
    }
}

TEST_F(ModelReader, GroupValuesAreNotTakenForCodes) {
    // A handle "10" and a colour "8" are values: the layer and the corners come from their codes.
    const std::string text = file(
        "  0\n3DFACE\n  5\n10\n 62\n8\n  8\nlayer_jpg\n 10\n1.0\n 20\n2.0\n 30\n3.0\n 11\n4.0\n 21\n5.0\n"
        " 31\n6.0\n 12\n7.0\n 22\n8.0\n 32\n9.0\n 13\n10.0\n 23\n11.0\n 33\n12.0\n");
    auto model = dxf_text::read(text, loadFailed);
    ASSERT_EQ(model->layers[0].faces.size(), 1u);
    EXPECT_EQ(dxf_text::slots(*model), "0:layer.jpg/1/-");
    expectCorners(model->layers[0].faces[0], {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12});
}

// ---- destruction -------------------------------------------------------------------------

TEST_F(ModelReader, DestructorDeletesEachLoadedTextureOnce) {
    {
        // The inner block destroys the model before the list of released names is compared.
        auto model = dxf_text::read(
            file(square("a_bmp") + square("b_bmp") + square(nullptr) + square("c_jpg")), loadFailed);
        EXPECT_EQ(dxf_text::slots(*model), "0:a.bmp/1/T 1:b.bmp/1/T 2:/1/- 3:c.jpg/1/-");
    }
    // Two bitmaps were granted, 1000 and 1001, and they are released in slot order. The unnamed
    // slot and c.jpg hold no texture and add nothing to the list.
    EXPECT_EQ(mipmap_recorder::deleted, (std::vector<unsigned>{1000, 1001}));
}

TEST_F(ModelReader, DestructorOfACutShortModelDeletesNoRealTexture) {
    {
        // The read stops before the texture step, so the slots are still marked textured though no
        // texture was made for them.
        auto model = dxf_text::read(file(namedFaces(150, "L") + square("one_too_many")), loadFailed);
        EXPECT_TRUE(loadFailed);
    }
    // A release of name 0 is allowed, since OpenGL ignores 0 when textures are deleted. Another
    // number would be a texture this model does not own.
    for (unsigned name : mipmap_recorder::deleted) EXPECT_EQ(name, 0u);
}

TEST_F(ModelReader, FailedTextureClearsTexturedAndKeepsTheModelLoaded) {
    // Set after SetUp, whose reset turns success back on, and before the read, which asks for the
    // textures.
    mipmap_recorder::succeeds = false;
    auto model = dxf_text::read(file(square("a_bmp")), loadFailed);
    EXPECT_FALSE(loadFailed);
    // The name has its full stop, so the texture step did run; the refused texture cleared the
    // mark and the face stayed.
    EXPECT_EQ(dxf_text::slots(*model), "0:a.bmp/1/-");
    EXPECT_EQ(model->layers[0].texture, 0u);
}

} // namespace
