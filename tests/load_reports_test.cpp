// What the Scene shows when its members could not load: the loaders' failures turned into the
// catalogue's boxes, in the order in which the loading met them, recorded by the fake layer.
#include "effect/load_reports.h"
#include "messages/message_catalogue.h"
#include "model/face_model.h"
#include "model/text_stream.h"
#include "platform/fake/fake_platform.h"
#include "tests/model_mipmap_recorder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

namespace fake = platform::fake;

std::vector<std::string> shown() {
    std::vector<std::string> boxes;
    for (const fake::Box& box : fake::boxes) boxes.push_back(box.caption + "|" + box.text);
    return boxes;
}

class LoadReports : public testing::Test {
  protected:
    void SetUp() override {
        fake::reset();
        mipmap_recorder::reset();
    }
};

TEST_F(LoadReports, AnImageGivesTheDecodersBoxThenTheProgramsUnderItsName) {
    const struct {
        DibFailure decoder;
        std::vector<std::string> boxes;
    } cases[] = {
        {DibFailure::None, {"data/x.bmp|Chyba na\xC4\x8D\xC3\xADtania obr\xC3\xA1zka."}},
        {DibFailure::CannotOpen,
         {"Error|Failed to open DIB file data/x.bmp.\n",
          "data/x.bmp|Chyba na\xC4\x8D\xC3\xADtania obr\xC3\xA1zka."}},
        {DibFailure::UnknownFormat,
         {"Error|Unknown DIB file format.", "data/x.bmp|Chyba na\xC4\x8D\xC3\xADtania obr\xC3\xA1zka."}},
        {DibFailure::ConversionError,
         {"Error|Image file conversion error.", "data/x.bmp|Chyba na\xC4\x8D\xC3\xADtania obr\xC3\xA1zka."}},
        {DibFailure::OutOfMemory,
         {"Error|Out of memory.", "data/x.bmp|Chyba na\xC4\x8D\xC3\xADtania obr\xC3\xA1zka."}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.decoder));
        fake::reset();
        reportImageFailure("data/x.bmp", c.decoder);
        EXPECT_EQ(shown(), c.boxes);
        ASSERT_FALSE(fake::boxes.empty());
        EXPECT_EQ(fake::boxes.back().icon, platform::BoxIcon::Error);
        if (c.decoder != DibFailure::None) {
            EXPECT_EQ(fake::boxes.front().icon, platform::BoxIcon::None);
        }
    }
}

// The file name goes into the text as it is: a "%s" in it is no second place to fill.
TEST_F(LoadReports, TheFileNameIsPutInOnce) {
    reportImageFailure("100%s.bmp", DibFailure::CannotOpen);
    EXPECT_EQ(fake::boxes.front().text, "Failed to open DIB file 100%s.bmp.\n");
}

std::unique_ptr<FaceModel> readModel(const std::string& text, ModelRead scope = ModelRead::Whole) {
    TextStream stream(reinterpret_cast<const unsigned char*>(text.data()), text.size());
    return std::make_unique<FaceModel>(stream, mipmap_recorder::textures, scope);
}

const std::string Square = "  0\n3DFACE\n  8\nstone_bmp\n 10\n0\n 20\n0\n 30\n0\n 11\n1\n 21\n0\n 31\n0\n"
                           " 12\n1\n 22\n1\n 32\n0\n 13\n0\n 23\n1\n 33\n0\n";

// A file that ends between two entities: the reader's box, then, as the layers' textures are
// still loaded, each failed texture's boxes.
TEST_F(LoadReports, TheReadersBoxComesBeforeTheTexturesBoxes) {
    mipmap_recorder::succeeds = false;
    const auto model = readModel("  0\nSECTION\n  2\nENTITIES\n" + Square);
    EXPECT_EQ(model->readerFailure(), ReaderFailure::PrematureEnd);
    ASSERT_EQ(model->textureFailures().size(), 1u);
    EXPECT_TRUE(fake::boxes.empty()) << "the reader shows no box";
    reportModelFailures(*model);
    const std::string path = model->textureFailures()[0].fileName;
    EXPECT_EQ(shown(), (std::vector<std::string>{"Chyba|Predcasny koniec suboru.",
                                                 path + "|Chyba na\xC4\x8D\xC3\xADtania obr\xC3\xA1zka."}));
}

TEST_F(LoadReports, EachReaderFailureHasItsBoxButAFileThatCannotBeOpened) {
    const struct {
        const char* name;
        std::string text;
        std::vector<std::string> boxes;
    } cases[] = {
        {"empty", "", {"Chyba|Predcasny koniec suboru."}},
        {"bad start", "1\nSECTION\nEOF\n", {"Chyba|Chybny zaciatok suboru"}},
        {"whole", "  0\nSECTION\n" + Square + "  0\nEOF\n", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fake::reset();
        reportModelFailures(*readModel(c.text));
        EXPECT_EQ(shown(), c.boxes);
    }
    fake::reset();
    TextStream none;
    const FaceModel unopened(none, mipmap_recorder::textures);
    EXPECT_EQ(unopened.readerFailure(), ReaderFailure::CannotOpen);
    reportModelFailures(unopened);
    EXPECT_TRUE(fake::boxes.empty());
}

// After a failed font the model is read no further than its first two lines: their premature
// end is still told, nothing else is read and no texture is asked for.
TEST_F(LoadReports, ReadOnlyToItsStartAModelSaysOnlyAPrematureEndThere) {
    const struct {
        const char* name;
        std::string text;
        std::vector<std::string> boxes;
    } cases[] = {
        {"ends in the first line", "  0\n", {"Chyba|Predcasny koniec suboru."}},
        {"bad start", "1\nSECTOIN\n" + Square + "  0\nEOF\n", {}},
        {"whole", "  0\nSECTION\n" + Square + "  0\nEOF\n", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        fake::reset();
        mipmap_recorder::reset();
        const auto model = readModel(c.text, ModelRead::StartOnly);
        EXPECT_TRUE(model->failed());
        reportModelFailures(*model);
        EXPECT_EQ(shown(), c.boxes);
        EXPECT_TRUE(mipmap_recorder::requested.empty());
        for (const FaceLayer& layer : model->layers) EXPECT_EQ(layer.faceCount, 0u);
    }
}

} // namespace
