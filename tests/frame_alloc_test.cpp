// The frame allocates nothing: global operator new is replaced in this program by the counting
// one of the benchmark (bench/allocation_counter.h), and a few hundred frames run with controls held and
// pressed. The same schedule of keys runs once before counting, so that the GL driver has built whatever it
// caches per state.
#include "bench/allocation_counter.h"
#include "effect/effect_state.h"
#include "effect/scene.h"
#include "tests/scene_gl_fixture.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>

namespace {

constexpr int W = 160;
constexpr int H = 120;
constexpr int Period = 60; // frames in one round of the key schedule

// Held keys change with the frame number; one-shot keys are pressed again now and then, as
// keyboard auto-repeat would.
void pressKeys(KeyTable& keyTable, int frame) {
    keyTable.clear();
    for (int key : {int('W'), int('D'), int('E'), int('M'), int('4'), vk::Shift, int('H'), vk::Up, vk::Right})
        keyTable.keyDown(key);
    const struct {
        int key;
        bool down;
    } sometimes[] = {
        {'B', frame % 2 == 0},
        {'K', frame % 3 == 0},
        {'T', frame % 5 == 0},
        {'N', frame % 7 == 0},
        {vk::Add, frame % 4 == 0},
        {vk::Subtract, frame % 6 == 0},
        {vk::Space, frame % 10 == 0},
        {'P', frame % 20 == 0},
        {'L', frame % 30 == 0 || frame % Period == 45},
        {vk::Control, frame % Period == 45},
    };
    for (const auto& entry : sometimes)
        if (entry.down) keyTable.keyDown(entry.key);
    keyTable.beginFrame();
}

TEST(FrameAllocations, NoneAcrossHundredsOfFramesWithControlsHeld) {
    RenderWindow window(W, H);
    ASSERT_TRUE(window.ok());
    WorkingFolder folder;
    ASSERT_TRUE(folder.ok());
    ASSERT_TRUE(folder.linkData(CORVELLE_DATA_DIR));
    ASSERT_TRUE(sceneDataPresent()) << "the shipped data/ is incomplete";
    SceneInputs inputs(W, H);
    std::unique_ptr<Scene> s = inputs.makeScene(window);
    ASSERT_TRUE(s && s->complete());

    for (int frame = 0; frame < 2 * Period; ++frame) {
        pressKeys(inputs.keyTable, frame);
        s->drawFrame();
    }
    ASSERT_EQ(glGetError(), GLenum(GL_NO_ERROR));

    // The counter itself must see an allocation made here.
    const std::uint64_t beforeProbe = allocationCount();
    int* volatile probe = new int(1);
    delete probe;
    ASSERT_EQ(allocationCount() - beforeProbe, 1u);

    const std::uint64_t before = allocationCount();
    for (int frame = 0; frame < 5 * Period; ++frame) {
        pressKeys(inputs.keyTable, frame);
        s->drawFrame();
    }
    EXPECT_EQ(allocationCount() - before, 0u);
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

} // namespace
