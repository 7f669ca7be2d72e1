// A Scene whose member cannot be allocated: the member stays empty, the Scene reports itself
// incomplete (so the opener refuses it), skips the GL set-up and is destroyed cleanly.
// The non-throwing operator new of this program fails on request for one allocation size.
#include "camera/camera.h"
#include "effect/scene.h"
#include "media/bitmap_font.h"
#include "model/face_model.h"
#include "tests/scene_gl_fixture.h"

#include <gtest/gtest.h>

#include <new>

namespace {

std::size_t failingSize = 0; // 0: every allocation succeeds

} // namespace

// What succeeds comes from the ordinary operator new, so that the ordinary delete that releases
// it matches (AddressSanitizer reports malloc'd memory given to delete as a mismatch).
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (failingSize != 0 && size == failingSize) return nullptr;
    return ::operator new(size);
}

namespace {

struct FailureCase {
    const char* member;
    std::size_t size;
    bool fontMissing, cameraMissing, modelMissing;
};

const FailureCase FailureCases[] = {
    {"font", sizeof(BitmapFont), true, false, false},
    {"camera", sizeof(Camera), false, true, false},
    {"model", sizeof(FaceModel), false, false, true},
};

class SceneAllocation : public ::testing::TestWithParam<FailureCase> {
  protected:
    void SetUp() override {
        ASSERT_TRUE(window.ok());
        ASSERT_TRUE(folder.ok());
        ASSERT_TRUE(folder.write("data/font.bmp", smallFontBitmap()));
        ASSERT_TRUE(folder.write("data/6kriz.dxf", oneFaceModel()));
    }
    void TearDown() override { failingSize = 0; }

    RenderWindow window{320, 240};
    WorkingFolder folder;
    SceneInputs inputs{320, 240};
};

TEST_P(SceneAllocation, LeavesTheMemberEmptyAndFailsTheLoad) {
    const FailureCase& c = GetParam();
    glDisable(GL_LIGHT0);
    failingSize = c.size;
    Scene* s = new (std::nothrow) Scene(inputs.settings, inputs.keyTable, inputs.effectState, 320, 240);
    failingSize = 0;
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->textFont() == nullptr, c.fontMissing);
    EXPECT_EQ(s->flyCamera() == nullptr, c.cameraMissing);
    EXPECT_EQ(s->faceModel() == nullptr, c.modelMissing);
    EXPECT_FALSE(s->complete());
    EXPECT_TRUE(s->memberFailed());
    EXPECT_FALSE(glIsEnabled(GL_LIGHT0)) << "no GL set-up for a refused Scene";
    EXPECT_EQ(s->layout().clientWidth, 0);
    delete s;
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

INSTANTIATE_TEST_SUITE_P(Members, SceneAllocation, ::testing::ValuesIn(FailureCases),
                         [](const ::testing::TestParamInfo<FailureCase>& info) { return info.param.member; });

TEST(SceneAllocationSizes, TellTheMembersApart) {
    // The cases above fail one member by its size; the three must differ.
    EXPECT_NE(sizeof(BitmapFont), sizeof(Camera));
    EXPECT_NE(sizeof(Camera), sizeof(FaceModel));
    EXPECT_NE(sizeof(BitmapFont), sizeof(FaceModel));
    EXPECT_NE(sizeof(Scene), sizeof(BitmapFont));
    EXPECT_NE(sizeof(Scene), sizeof(Camera));
}

} // namespace
