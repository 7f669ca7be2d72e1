// Memory over the F1 switch: a hundred switches between a window and full screen, each of which
// destroys the Scene, closes the window and builds both again from data/, must leave the
// resident memory where a few warm-up switches put it. Runs the real window-system layer, the
// real shell and the real Scene on an X server of its own whose screen has the Settings size,
// so that the full-screen half of the switches really changes the mode. Under the sanitizers the
// leak check judges a few switches instead.
#include "bench/process_memory.h"
#include "effect/scene_holder.h"
#include "platform/platform.h"
#include "shell/main_loop.h"
#include "shell/program_state.h"
#include "shell/window.h"
#include "tests/memory_xvfb.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace {

constexpr int Width = 320;
constexpr int Height = 240;
#ifdef CORVELLE_SANITIZED
// The sanitizer's own memory is resident too: the leak check at the program's end judges
// instead, and what any switch leaks shows there after a few. To full screen and back twice, the
// second time from a window and a Scene that a switch has already rebuilt.
constexpr bool JudgesResidentMemory = false;
constexpr int WarmUpSwitches = 2;
constexpr int MeasuredSwitches = 2;
#else
constexpr bool JudgesResidentMemory = true;
constexpr int WarmUpSwitches = 5;
constexpr int MeasuredSwitches = 100;
#endif
// Allowed growth after the warm-up: the allocator and the GL driver may still settle a little,
// but a leak of even one texture or face array per switch would pass this within a few dozen.
constexpr long AllowedGrowthKiB = 4 * 1024;

struct Probe {
    ProgramState* state = nullptr;
    int passes = 0;
    long peakAtStartKiB = -1;
    long rssAfterWarmUpKiB = -1;
    long anonAfterWarmUpKiB = -1;
    long rssAfterKiB = -1;
    long anonAfterKiB = -1;
    int fullscreenSwitches = 0;
};

// Called before every frame: presses F1 in every pass, so that each pass draws one frame and
// then switches, and Escape once the switches are done.
void pressF1(void* context) {
    auto& probe = *static_cast<Probe*>(context);
    if (probe.passes == 0) probe.peakAtStartKiB = currentStatusKiB("VmHWM");
    if (probe.state->settings.fullscreen) ++probe.fullscreenSwitches;
    if (probe.passes == WarmUpSwitches) {
        probe.rssAfterWarmUpKiB = currentStatusKiB("VmRSS");
        probe.anonAfterWarmUpKiB = currentStatusKiB("RssAnon");
    }
    if (probe.passes == WarmUpSwitches + MeasuredSwitches) {
        probe.rssAfterKiB = currentStatusKiB("VmRSS");
        probe.anonAfterKiB = currentStatusKiB("RssAnon");
        probe.state->keyTable.keyDown(vk::Escape);
    } else {
        probe.state->keyTable.keyDown(vk::F1);
    }
    ++probe.passes;
}

bool dataComplete() {
    for (const char* path : {"data/font.bmp", "data/6kriz.dxf"}) {
        std::FILE* file = std::fopen(path, "rb");
        if (!file) return false;
        std::fclose(file);
    }
    return true;
}

TEST(MemoryOverF1, HundredSwitchesDoNotGrowResidentMemory) {
    ASSERT_EQ(chdir(CORVELLE_SOURCE_DIR), 0);
    if (!dataComplete()) GTEST_SKIP() << "data/ does not hold the font and the model yet";
    PrivateXvfb x(Width, Height);
    if (!x.ok()) GTEST_SKIP() << "no Xvfb to run on";
    setenv("DISPLAY", x.name(), 1);
    unsetenv("SDL_VIDEODRIVER");

    char reason[256] = {};
    ASSERT_TRUE(platform::initialize(reason, sizeof reason)) << reason;
    SceneHolder scene;
    ProgramState state(scene);
    state.settings.width = Width;
    state.settings.height = Height;
    state.settings.fullscreen = false;
    ASSERT_TRUE(openWindow(state, windowTitle));

    Probe probe;
    probe.state = &state;
    const int exitCode = runMainLoop(state, pressF1, &probe);
    platform::shutdown();

    EXPECT_EQ(exitCode, 0);
    ASSERT_EQ(probe.passes, WarmUpSwitches + MeasuredSwitches + 1)
        << "the loop ended early: a reopening failed";
    // Every other pass ran in full screen: the mode change really happened.
    EXPECT_GE(probe.fullscreenSwitches, (WarmUpSwitches + MeasuredSwitches) / 2);
    std::printf("VmHWM at the first frame %ld KiB; VmRSS %ld KiB after %d switches, %ld KiB after %d more "
                "(RssAnon %ld -> %ld KiB)\n",
                probe.peakAtStartKiB, probe.rssAfterWarmUpKiB, WarmUpSwitches, probe.rssAfterKiB,
                MeasuredSwitches, probe.anonAfterWarmUpKiB, probe.anonAfterKiB);
    ASSERT_GT(probe.rssAfterWarmUpKiB, 0);
    if (!JudgesResidentMemory) return;
    EXPECT_LT(probe.rssAfterKiB - probe.rssAfterWarmUpKiB, AllowedGrowthKiB);
    EXPECT_LT(probe.anonAfterKiB - probe.anonAfterWarmUpKiB, AllowedGrowthKiB);
}

} // namespace
