// FrameTimer against the fake layer, whose clocks move only when the test moves them.
#include "effect/frame_timer.h"
#include "platform/fake/fake_platform.h"

#include <gtest/gtest.h>

namespace fake = platform::fake;

// The fake's script is global and outlives a test, so it is reset before each one; otherwise a
// frequency or clock reading set by one test would carry over into the next.
class FrameTimerTest : public ::testing::Test {
  protected:
    void SetUp() override { fake::reset(); }
};

TEST_F(FrameTimerTest, UsesTheCounterWhenItHasAFrequency) {
    fake::script.frequency = 1000000;
    fake::script.counter = 5000;
    FrameTimer timer;
    EXPECT_TRUE(timer.usesHighResolution());
    EXPECT_EQ(timer.elapsed(), 0.0f);
    fake::script.counter = 5000 + 2500000; // 2.5 x frequency
    EXPECT_FLOAT_EQ(timer.elapsed(), 2.5f);
}

// The counter starts well above zero, so only the difference from the start can give 2.5.
TEST_F(FrameTimerTest, TwoAndAHalfFrequenciesReadTwoAndAHalfSeconds) {
    const std::int64_t frequencies[] = {1000, 3579545, 10000000, 1000000000};
    for (std::int64_t frequency : frequencies) {
        SCOPED_TRACE(frequency);
        fake::script.frequency = frequency;
        fake::script.counter = 123456789;
        FrameTimer timer;
        // Multiplying before halving loses at most half a tick: 3579545 gives 8948862 instead of
        // 8948862.5, which stays within the tolerance of EXPECT_FLOAT_EQ.
        fake::script.counter += frequency * 5 / 2;
        EXPECT_FLOAT_EQ(timer.elapsed(), 2.5f);
    }
}

TEST_F(FrameTimerTest, FallsBackToWholeMillisecondsWithoutACounter) {
    fake::script.frequency = 0;
    fake::script.milliseconds = 1000;
    FrameTimer timer;
    EXPECT_FALSE(timer.usesHighResolution());
    EXPECT_EQ(timer.elapsed(), 0.0f); // same millisecond as the start
    // Moving the counter must not matter to the millisecond clock.
    fake::script.counter = 999999;
    fake::script.milliseconds = 1007;
    // Compared exactly, so the expected value is written as a product with 0.001f; dividing by
    // 1000 could round differently.
    EXPECT_EQ(timer.elapsed(), 7.0f * 0.001f);
    fake::script.milliseconds = 3500;
    EXPECT_EQ(timer.elapsed(), 2500.0f * 0.001f);
}

TEST_F(FrameTimerTest, MillisecondClockSurvivesTheWrapAround) {
    fake::script.frequency = 0;
    fake::script.milliseconds = 0xFFFFFFFFu - 5; // 6 ms before the wrap
    FrameTimer timer;
    // Unsigned 32-bit subtraction carries the difference across the wrap: 10 - 4294967290 is 16
    // modulo 2^32.
    fake::script.milliseconds = 10; // 16 ms later, past the wrap
    EXPECT_EQ(timer.elapsed(), 16.0f * 0.001f);
}

TEST_F(FrameTimerTest, ResetRestartsFromNow) {
    struct Case {
        const char* name;
        std::int64_t frequency;
    };
    const Case cases[] = {{"counter", 1000000}, {"milliseconds", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // SetUp runs once for the whole test, so without this the second case would start its
        // timer at 4500 ms and then see the clock set back to 4000.
        fake::reset();
        fake::script.frequency = c.frequency;
        FrameTimer timer;
        // Both clocks move by the same time, 4000000 ticks at 1 MHz or 4000 ms, so one set of
        // expectations serves both cases.
        fake::script.counter = 4000000;
        fake::script.milliseconds = 4000;
        EXPECT_FLOAT_EQ(timer.elapsed(), 4.0f);
        timer.reset();
        EXPECT_EQ(timer.elapsed(), 0.0f);
        fake::script.counter += 500000;
        fake::script.milliseconds += 500;
        EXPECT_FLOAT_EQ(timer.elapsed(), 0.5f);
    }
}

TEST_F(FrameTimerTest, ElapsedOnlyReadsAndNeverDecreases) {
    fake::script.counter = 100;
    FrameTimer timer;
    fake::script.counter = 100 + 1000;
    const float first = timer.elapsed();
    const float again = timer.elapsed();
    EXPECT_EQ(first, again); // reading does not restart the stopwatch
    fake::script.counter += 1;
    EXPECT_GE(timer.elapsed(), first);
    // No frequency is set here: 1001 ticks make 1001 microseconds only with the 1 MHz that the
    // fake has after its reset.
    EXPECT_FLOAT_EQ(timer.elapsed(), 1001e-6f);
}

TEST_F(FrameTimerTest, TwoTimersRunIndependently) {
    FrameTimer frame;
    fake::script.counter = 1000000;
    // Started a million ticks after the first, so a start shared between timers would make both
    // read the same.
    FrameTimer copy;
    fake::script.counter = 1250000;
    EXPECT_FLOAT_EQ(frame.elapsed(), 1.25f);
    EXPECT_FLOAT_EQ(copy.elapsed(), 0.25f);
}
