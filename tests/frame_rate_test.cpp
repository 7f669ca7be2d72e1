// The frame-rate measurement and the averaging of the rate that is shown.
#include "effect/frame_rate.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace {

// Feeds made-up frame clock readings to measureFrameRate and checks the running rate, the window
// it averages over and the rate it publishes. Rates carries the four values from call to call,
// because the function keeps its state in the caller's variables, so one Rates object stands for
// one unbroken run of frames. A table of reading sequences drives the averaging test; the two
// plain tests look at the reciprocal itself and at a reading of zero.
struct Rates {
    float frameRate = 200.0f;
    float accumulatedTime = 0.0f;
    float frameCount = 0.0f;
    float shownFrameRate = 0.0f;

    void measure(float elapsed) {
        measureFrameRate(elapsed, frameRate, accumulatedTime, frameCount, shownFrameRate);
    }
};

struct AveragingCase {
    const char* name;
    std::vector<float> readings;  // frame clock readings, seconds
    std::vector<int> publishedAt; // frames (1-based) after which the shown rate changed
    float lastShown;
    float lastFrameCount;
};

std::vector<float> repeat(float reading, int times) {
    return std::vector<float>(times, reading);
}

std::vector<float> join(std::vector<float> a, const std::vector<float>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

// Ten frames of 1/48 s add up to about 0.208 s and publish 10 / 0.208 = 48, while nine (0.1875 s)
// do not publish. Five such frames and one of 0.1 s would average about 29; the expected 10 is the
// slow frame's own rate, so the earlier frames must be dropped.
const AveragingCase AveragingCases[] = {
    {"Steady48PublishesEveryTenFrames", repeat(1.0f / 48.0f, 30), {10, 20, 30}, 48.0f, 0.0f},
    {"Steady20FollowsEveryFrame", repeat(0.05f, 4), {1, 2, 3, 4}, 20.0f, 0.0f},
    {"SlowFrameDiscardsTheWindow", join(repeat(1.0f / 48.0f, 5), {0.1f}), {6}, 10.0f, 0.0f},
    {"FastFramesAfterASlowOneStartAfresh", join({0.1f}, repeat(1.0f / 48.0f, 9)), {1}, 10.0f, 9.0f},
    {"ZeroReadingAddsAFrameButNoTime", join(repeat(1.0f / 48.0f, 9), {0.0f}), {}, 0.0f, 10.0f},
};

class Averaging : public ::testing::TestWithParam<AveragingCase> {};

TEST_P(Averaging, PublishesWhenTheWindowIsFull) {
    const AveragingCase& c = GetParam();
    Rates rates;
    std::vector<int> published;
    for (size_t i = 0; i < c.readings.size(); ++i) {
        rates.measure(c.readings[i]);
        // Publishing always empties the window.
        if (rates.frameCount == 0.0f) published.push_back(static_cast<int>(i) + 1);
        EXPECT_FALSE(std::isnan(rates.shownFrameRate));
        EXPECT_FALSE(std::isnan(rates.accumulatedTime));
    }
    EXPECT_EQ(published, c.publishedAt);
    // The tolerance is relative, so where nothing was published it is zero and the shown rate must
    // be exactly its starting 0.
    EXPECT_NEAR(rates.shownFrameRate, c.lastShown, c.lastShown * 1e-4f);
    EXPECT_EQ(rates.frameCount, c.lastFrameCount);
}

INSTANTIATE_TEST_SUITE_P(ShownRate, Averaging, ::testing::ValuesIn(AveragingCases),
                         [](const ::testing::TestParamInfo<AveragingCase>& info) { return info.param.name; });

TEST(FrameRate, IsTheReciprocalOfTheReading) {
    Rates rates;
    rates.measure(0.016f);
    EXPECT_EQ(rates.frameRate, 1.0f / 0.016f);
}

TEST(FrameRate, ZeroReadingIsInfiniteForOneFrameOnly) {
    Rates rates;
    rates.measure(0.0f);
    EXPECT_TRUE(std::isinf(rates.frameRate));
    EXPECT_EQ(rates.accumulatedTime, 0.0f);
    EXPECT_EQ(rates.frameCount, 1.0f);
    EXPECT_EQ(rates.shownFrameRate, 0.0f);
    rates.measure(0.01f);
    EXPECT_FLOAT_EQ(rates.frameRate, 100.0f);
    EXPECT_FLOAT_EQ(rates.accumulatedTime, 0.01f);
    EXPECT_EQ(rates.frameCount, 2.0f);
}

} // namespace
