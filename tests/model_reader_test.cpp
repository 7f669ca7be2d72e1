// The DXF reader on texts in memory: the worked example, the edge cases of the format, the
// failures with their boxes, and what goes out of step after an overlong line.
#include "model/face_model.h"
#include "model/text_stream.h"
#include "platform/fake_platform.h"
#include "state/shared_state.h"
#include "tests/model_dxf_text.h"
#include "tests/model_mipmap_recorder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using dxf_text::face;
using dxf_text::file;
using dxf_text::lines;
using dxf_text::square;

const char* const PrematureEnd = "Chyba|Predcasny koniec suboru.";
const char* const BadStart = "Chyba|Chybny zaciatok suboru";
const char* const NoFreeSlot = "ERROR|Nie je miesto pre dalsie levely";

class ModelReader : public testing::Test {
  protected:
    void SetUp() override {
        platform::fake::reset();
        mipmap_recorder::reset();
        loadFailed = false;
    }
};

void expectCorners(const Face& f, const std::vector<float>& v) {
    for (int i = 0; i < 12; ++i) EXPECT_FLOAT_EQ(f.corners[i / 3][i % 3], v[i]) << "value " << i;
}
void expectNormal(const Face& f, float x, float y, float z) {
    EXPECT_FLOAT_EQ(f.normal[0], x);
    EXPECT_FLOAT_EQ(f.normal[1], y);
    EXPECT_FLOAT_EQ(f.normal[2], z);
}

TEST_F(ModelReader, ReadsTheWorkedExampleExactly) {
    const std::string text = lines(
        {"  0",    "SECTION", "  2", "ENTITIES", "  0",    "3DFACE", "  8", "wall_bmp", " 10", "0.0", " 20",
         "0.0",    " 30",     "0.0", " 11",      "2.0",    " 21",    "0.0", " 31",      "0.0", " 12", "2.0",
         " 22",    "1.0",     " 32", "0.0",      " 13",    "0.0",    " 23", "1.0",      " 33", "0.0", "  0",
         "3DFACE", " 10",     "0.0", " 20",      "0.0",    " 30",    "1.0", " 11",      "0.0", " 21", "1.0",
         " 31",    "1.0",     " 12", "1.0",      " 22",    "1.0",    " 32", "1.0",      " 13", "1.0", " 23",
         "0.0",    " 33",     "1.0", "  0",      "ENDSEC", "  0",    "EOF"});
    int closes = 0;
    auto model = dxf_text::read(text, &closes);

    EXPECT_FALSE(loadFailed);
    EXPECT_TRUE(platform::fake::boxes.empty());
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(mipmap_recorder::requested, std::vector<std::string>{"data/wall.bmp"});

    const FaceLayer& named = model->layers[0];
    EXPECT_STREQ(named.name, "wall.bmp");
    EXPECT_TRUE(named.textured);
    EXPECT_EQ(named.texture, 1000u);
    ASSERT_EQ(named.faceCount, 1u);
    ASSERT_EQ(named.faces.size(), 1u);
    expectCorners(named.faces[0], {0, 0, 0, 2, 0, 0, 2, 1, 0, 0, 1, 0});
    expectNormal(named.faces[0], 0, 0, 1);

    const FaceLayer& unnamed = model->layers[1];
    EXPECT_STREQ(unnamed.name, "");
    EXPECT_FALSE(unnamed.textured);
    EXPECT_EQ(unnamed.texture, 0u);
    ASSERT_EQ(unnamed.faceCount, 1u);
    ASSERT_EQ(unnamed.faces.size(), 1u);
    expectCorners(unnamed.faces[0], {0, 0, 1, 0, 1, 1, 1, 1, 1, 1, 0, 1});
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
    for (char c : text) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    auto model = dxf_text::read(crlf);
    EXPECT_FALSE(loadFailed);
    EXPECT_EQ(dxf_text::slots(*model), "0:wall.bmp/1/T 1:/1/-");
    expectCorners(model->layers[0].faces[0], {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0});
}

TEST_F(ModelReader, ALoneCarriageReturnStaysInTheLine) {
    auto model = dxf_text::read("0\nSECTION\r\r\nEOF\n");
    EXPECT_EQ(dxf_text::boxes(), std::vector<std::string>{BadStart});
}

// ---- the edge cases, as a table ------------------------------------------------------------

struct ReaderCase {
    const char* name;
    std::string text;
    std::vector<std::string> boxes;
    bool failed;
    std::string slots; // dxf_text::slots of the result
    std::vector<std::string> requested;
    bool failedBefore = false;
};

std::string namedFaces(int count, const char* prefix) {
    std::string entities;
    for (int i = 0; i < count; ++i) entities += square((prefix + std::to_string(i)).c_str());
    return entities;
}

std::string slotList(int count, const char* prefix, const char* textured) {
    std::string summary;
    for (int i = 0; i < count; ++i)
        summary += (i ? " " : "") + std::to_string(i) + ":" + prefix + std::to_string(i) + "/1/" + textured;
    return summary;
}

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
         "0:a_bmp/1/T 1:b_bmp/0/T",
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

class ReaderCases : public ModelReader, public testing::WithParamInterface<ReaderCase> {};

TEST_P(ReaderCases, EndsAsExpected) {
    const ReaderCase& c = GetParam();
    loadFailed = c.failedBefore;
    int closes = 0;
    auto model = dxf_text::read(c.text, &closes);
    EXPECT_EQ(dxf_text::boxes(), c.boxes);
    EXPECT_EQ(loadFailed, c.failed);
    EXPECT_EQ(dxf_text::slots(*model), c.slots);
    EXPECT_EQ(mipmap_recorder::requested, c.requested);
    EXPECT_EQ(closes, 1) << "the file is closed exactly once";
    for (const FaceLayer& layer : model->layers) EXPECT_EQ(layer.faceCount, layer.faces.size());
}

INSTANTIATE_TEST_SUITE_P(Edges, ReaderCases, testing::ValuesIn(readerCases()),
                         [](const testing::TestParamInfo<ReaderCase>& info) { return info.param.name; });

// ---- opening -----------------------------------------------------------------------------

TEST_F(ModelReader, MissingFileFailsWithoutAMessage) {
    FaceModel model("no/such/dir/6kriz.dxf");
    EXPECT_TRUE(loadFailed);
    EXPECT_TRUE(platform::fake::boxes.empty());
    EXPECT_EQ(dxf_text::slots(model), "");
    EXPECT_TRUE(mipmap_recorder::requested.empty());
}

TEST_F(ModelReader, StreamThatIsNotOpenIsNotClosed) {
    TextStream none;
    FaceModel model(none);
    EXPECT_TRUE(loadFailed);
    EXPECT_EQ(none.closeCount(), 0);
    EXPECT_TRUE(platform::fake::boxes.empty());
}

// ---- values and normals ------------------------------------------------------------------

TEST_F(ModelReader, ValuesAreLeadingDecimalNumbers) {
    const std::string text =
        file(lines({"  0", "3DFACE", " 10", "1e3",  " 20", "abc",   " 30", "  -2.5e-1xyz", " 11",
                    "+4.", " 21",    ".5",  " 31",  "7e",  " 12",   "nan", " 22",          "inf",
                    " 32", "1.0.0",  " 13", "0x10", " 23", "1e999", " 33", "-1E+2"}));
    auto model = dxf_text::read(text);
    EXPECT_FALSE(loadFailed);
    ASSERT_EQ(model->layers[0].faceCount, 1u);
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
    EXPECT_TRUE(std::isinf(f.corners[3][1]) && f.corners[3][1] > 0) << "out of range overflows";
    EXPECT_FLOAT_EQ(f.corners[3][2], -100);
}

TEST_F(ModelReader, NormalIsTheUnitCrossProductOfTheFirstThreeCorners) {
    struct NormalCase {
        std::vector<float> corners;
        float normal[3];
    };
    const NormalCase cases[] = {
        {{0, 0, 0, 3, 0, 0, 3, 0, 4, 9, 9, 9}, {0, -1, 0}}, // fourth corner plays no part
        {{0, 0, 0, 0, 0, 2, 0, 5, 2, 0, 5, 0}, {-1, 0, 0}},
        {{1, 1, 1, 1, 1, 1, 2, 3, 4, 5, 6, 7}, {0, 0, 0}},             // first two corners coincide
        {{0, 0, 0, 1, 1, 1, 3, 3, 3, 0, 1, 0}, {0, 0, 0}},             // first three on one line
        {{0, 0, 0, 1e30f, 0, 0, 1e30f, 1e30f, 0, 0, 0, 0}, {0, 0, 1}}, // large but finite
    };
    std::string entities;
    for (const NormalCase& c : cases) entities += face(nullptr, c.corners);
    auto model = dxf_text::read(file(entities));
    ASSERT_EQ(model->layers[0].faceCount, std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE("face " + std::to_string(i));
        expectNormal(model->layers[0].faces[i], cases[i].normal[0], cases[i].normal[1], cases[i].normal[2]);
    }
}

TEST_F(ModelReader, InfiniteCornerGivesTheZeroNormal) {
    auto model = dxf_text::read(file(
        lines({"  0", "3DFACE", " 10", "1e999", " 20", "0", " 30", "0", " 11", "1", " 21", "0", " 31", "0",
               " 12", "1",      " 22", "1",     " 32", "0", " 13", "0", " 23", "1", " 33", "0"})));
    ASSERT_EQ(model->layers[0].faceCount, 1u);
    expectNormal(model->layers[0].faces[0], 0, 0, 0);
}

// ---- lines longer than the readers take ----------------------------------------------------

TEST_F(ModelReader, OverlongValueLineSendsTheRestOfTheEntityOutOfStep) {
    // 33 characters: the first 29 are the value, the rest is taken for the next code line, so
    // from then on every code line is read as a value.
    const std::string text =
        file(lines({"  0", "3DFACE", "  8", "a_jpg", " 10", "1.2345678901234567890123456789012",
                    " 20", "0.5",    " 30", "0.5",   " 11", "0.5",
                    " 21", "0.5",    " 31", "0.5",   " 12", "0.5",
                    " 22", "0.5",    " 32", "0.5",   " 13", "0.5",
                    " 23", "0.5",    " 33", "0.5"}) +
             square("b_jpg"));
    auto model = dxf_text::read(text);
    EXPECT_FALSE(loadFailed);
    EXPECT_TRUE(platform::fake::boxes.empty());
    ASSERT_EQ(model->layers[0].faceCount, 1u);
    expectCorners(model->layers[0].faces[0],
                  {1.2345678901234567f, 20, 30, 11, 21, 31, 12, 22, 32, 13, 23, 33});
    // The entity after it is read in step again.
    EXPECT_EQ(dxf_text::slots(*model), "0:a.jpg/1/- 1:b.jpg/1/-");
}

// The lines of one entity on layer a_jpg, corners of the unit square; `replace` swaps one line.
std::string squareWithLine(int index, const std::string& replacement) {
    std::vector<std::string> items = {"  0", "3DFACE", "  8", "a_jpg", " 10", "0", " 20", "0", " 30", "0",
                                      " 11", "1",      " 21", "0",     " 31", "0", " 12", "1", " 22", "1",
                                      " 32", "0",      " 13", "0",     " 23", "1", " 33", "0"};
    items[index] = replacement;
    return lines(items);
}

TEST_F(ModelReader, LinesUpToTheLimitsAreReadWhole) {
    struct LimitCase {
        const char* name;
        int index; // line of the entity replaced
        std::string replacement;
        std::vector<float> corners;
    };
    const std::vector<float> inStep = {0, 0, 0, 1, 0, 0, 1, 1, 0, 0, 1, 0};
    const LimitCase cases[] = {
        {"value of 28 characters", 5, "0." + std::string(26, '0'), inStep},
        // The line feed is left over and read as the next code line.
        {"value of 29 characters",
         5,
         "0." + std::string(27, '0'),
         {0, 20, 30, 11, 21, 31, 12, 22, 32, 13, 23, 33}},
        {"code line of 98 characters", 6, std::string(96, ' ') + "20", inStep},
        // The line feed is left over and read as the value y0.
        {"code line of 99 characters",
         6,
         std::string(97, ' ') + "20",
         {0, 0, 30, 11, 21, 31, 12, 22, 32, 13, 23, 33}},
    };
    for (const LimitCase& c : cases) {
        SCOPED_TRACE(c.name);
        platform::fake::reset();
        auto model = dxf_text::read(file(squareWithLine(c.index, c.replacement)));
        EXPECT_FALSE(loadFailed);
        ASSERT_EQ(model->layers[0].faceCount, 1u);
        expectCorners(model->layers[0].faces[0], c.corners);
    }
}

TEST_F(ModelReader, FirstLineHoldsEightCharactersBeforeItsLineFeed) {
    // Nine zeros fill the first reader; the next reader gets the rest of that line, not SECTION.
    auto model = dxf_text::read("000000000\nSECTION\nEOF\n");
    EXPECT_EQ(dxf_text::boxes(), std::vector<std::string>{BadStart});
    platform::fake::reset();
    loadFailed = false;
    auto fits = dxf_text::read("00000000\nSECTION\nEOF\n");
    EXPECT_TRUE(platform::fake::boxes.empty());
    EXPECT_FALSE(loadFailed);
}

TEST_F(ModelReader, LongOtherLineIsReadIn99CharacterPieces) {
    // A line of 198 characters and no line feed among them is two pieces; the third piece,
    // "3DFACE", starts an entity.
    const std::string piece(99, 'x');
    auto model = dxf_text::read("  0\nSECTION\n" + piece + piece + "3DFACE\n" + square("a_jpg").substr(11) +
                                "  0\nEOF\n");
    EXPECT_FALSE(loadFailed);
    EXPECT_EQ(dxf_text::slots(*model), "0:a.jpg/1/-");
}

TEST_F(ModelReader, GroupCodeValueInsideAnEntityIsTakenAsThatCode) {
    // A handle "10" is taken for the corners' start: the entity has no layer, and from there on
    // code lines are read as values.
    const std::string text = file(
        "  0\n3DFACE\n  5\n10\n  8\nlayer_jpg\n 10\n1.0\n 20\n2.0\n 30\n3.0\n 11\n4.0\n 21\n5.0\n 31\n6.0\n"
        " 12\n7.0\n 22\n8.0\n 32\n9.0\n 13\n10.0\n 23\n11.0\n 33\n12.0\n");
    auto model = dxf_text::read(text);
    ASSERT_EQ(model->layers[0].faceCount, 1u);
    EXPECT_EQ(dxf_text::slots(*model), "0:/1/-");
    expectCorners(model->layers[0].faces[0], {8, 10, 20, 30, 11, 21, 31, 12, 22, 32, 13, 23});
}

// ---- destruction -------------------------------------------------------------------------

TEST_F(ModelReader, DestructorDeletesEachLoadedTextureOnce) {
    {
        auto model =
            dxf_text::read(file(square("a_bmp") + square("b_bmp") + square(nullptr) + square("c_jpg")));
        EXPECT_EQ(dxf_text::slots(*model), "0:a.bmp/1/T 1:b.bmp/1/T 2:/1/- 3:c.jpg/1/-");
    }
    EXPECT_EQ(mipmap_recorder::deleted, (std::vector<unsigned>{1000, 1001}));
}

TEST_F(ModelReader, DestructorOfACutShortModelDeletesNoRealTexture) {
    {
        auto model = dxf_text::read(file(namedFaces(150, "L") + square("one_too_many")));
        EXPECT_TRUE(loadFailed);
    }
    for (unsigned name : mipmap_recorder::deleted) EXPECT_EQ(name, 0u);
}

TEST_F(ModelReader, FailedTextureClearsTexturedAndKeepsTheModelLoaded) {
    mipmap_recorder::succeeds = false;
    auto model = dxf_text::read(file(square("a_bmp")));
    EXPECT_FALSE(loadFailed);
    EXPECT_EQ(dxf_text::slots(*model), "0:a.bmp/1/-");
    EXPECT_EQ(model->layers[0].texture, 0u);
}

} // namespace
