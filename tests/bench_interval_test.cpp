// The precision corvelle-bench and the page's meter state: the median of the rounds with its
// distribution-free 95 % interval, and the rule that ends a run when that interval is narrow
// enough, the rounds asked for are done, or the time is up.
#include "bench/round_interval.h"
#include "bench/stopping_rule.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <vector>

namespace {

// 1, 2, ... n in a shuffled order, so that the interval's ends name their order statistics.
std::vector<double> shuffledRanks(int n) {
    std::vector<double> values;
    for (int i = 1; i <= n; ++i) values.push_back(i);
    std::shuffle(values.begin(), values.end(), std::mt19937(static_cast<unsigned>(n)));
    return values;
}

TEST(RoundInterval, EndsAreTheOrderStatisticsTheBinomialChooses) {
    // n, the ends' ranks (k-th smallest, k-th largest), the exact coverage 1 - 2 P(B <= k - 1).
    const struct {
        int n;
        bool bounded;
        double low, high, coverage;
    } cases[] = {
        {1, false, 0, 0, 0},
        {5, false, 0, 0, 0}, // the range covers 1 - 2/32 = 0.9375
        {6, true, 1, 6, 1.0 - 2.0 / 64},
        {7, true, 1, 7, 1.0 - 2.0 / 128},
        {9, true, 2, 8, 1.0 - 2.0 * 10 / 512},
        {10, true, 2, 9, 1.0 - 2.0 * 11 / 1024},
        {20, true, 6, 15, 1.0 - 2.0 * 21700 / 1048576},
        {40, true, 14, 27, 0},
    };
    for (const auto& c : cases) {
        const RoundInterval interval = medianInterval(shuffledRanks(c.n));
        EXPECT_EQ(interval.rounds, c.n);
        EXPECT_DOUBLE_EQ(interval.median, (c.n + 1) / 2.0) << c.n;
        ASSERT_EQ(interval.bounded, c.bounded) << c.n;
        if (!c.bounded) continue;
        EXPECT_EQ(interval.low, c.low) << c.n;
        EXPECT_EQ(interval.high, c.high) << c.n;
        EXPECT_GE(interval.coverage, IntervalLevel) << c.n;
        if (c.coverage > 0) {
            EXPECT_NEAR(interval.coverage, c.coverage, 1e-12) << c.n;
        }
    }
}

// P(B <= j) for B binomial (n, 1/2), exactly, in whole numbers.
double exactBinomialCdf(int n, int j) {
    std::uint64_t choose = 1, sum = 0;
    for (int i = 0; i <= j; ++i) {
        sum += choose;
        choose = choose * static_cast<std::uint64_t>(n - i) / static_cast<std::uint64_t>(i + 1);
    }
    return static_cast<double>(sum) / std::ldexp(1.0, n);
}

TEST(RoundInterval, TheWidestCountThatKeepsTheLevelForEveryRoundCount) {
    for (double level : {0.95, 0.99, 0.80}) {
        for (int n = 2; n <= 60; ++n) {
            int k = 0;
            while (k + 1 <= n / 2 && 1.0 - 2.0 * exactBinomialCdf(n, k) >= level) ++k;
            const RoundInterval interval = medianInterval(shuffledRanks(n), level);
            ASSERT_EQ(interval.bounded, k > 0) << n << " at " << level;
            if (k == 0) continue;
            EXPECT_EQ(interval.low, k) << n << " at " << level;
            EXPECT_EQ(interval.high, n + 1 - k) << n << " at " << level;
            EXPECT_NEAR(interval.coverage, 1.0 - 2.0 * exactBinomialCdf(n, k - 1), 1e-12);
        }
    }
}

TEST(RoundInterval, AWildRoundMovesNeitherTheMedianNorTheEnds) {
    // Ten paired ratios near 0.92, then one round in which the machine stalled one side: each end
    // moves by one value at most (the mean would move by a twentieth).
    std::vector<double> ratios = {0.921, 0.915, 0.930, 0.918, 0.925, 0.912, 0.927, 0.919, 0.923, 0.916};
    const RoundInterval calm = medianInterval(ratios);
    ratios.push_back(0.41);
    const RoundInterval stalled = medianInterval(ratios);
    EXPECT_DOUBLE_EQ(calm.median, 0.92);
    EXPECT_DOUBLE_EQ(calm.low, 0.915);
    EXPECT_DOUBLE_EQ(calm.high, 0.927);
    EXPECT_DOUBLE_EQ(stalled.median, 0.919);
    EXPECT_DOUBLE_EQ(stalled.low, 0.912);
    EXPECT_DOUBLE_EQ(stalled.high, 0.927);
}

TEST(RoundInterval, CoversTheTrueMedianOfASkewedDistributionAsOftenAsItSays) {
    // Log-normal ratios (median 0.9, a spread like this machine's rounds), 12 rounds a run: the
    // interval is the 3rd to the 10th value, whose exact coverage is 1 - 2 x 79/4096 = 0.961.
    std::mt19937 generator(20261223);
    std::normal_distribution<double> logRatio(std::log(0.9), 0.08);
    const int runs = 4000;
    int covered = 0;
    for (int run = 0; run < runs; ++run) {
        std::vector<double> rounds;
        for (int i = 0; i < 12; ++i) rounds.push_back(std::exp(logRatio(generator)));
        const RoundInterval interval = medianInterval(rounds);
        ASSERT_TRUE(interval.bounded);
        if (interval.low <= 0.9 && 0.9 <= interval.high) ++covered;
    }
    const double rate = static_cast<double>(covered) / runs;
    EXPECT_GT(rate, 0.945);
    EXPECT_LT(rate, 0.977);
}

TEST(RoundInterval, RelativeHalfWidthIsTheLargerHalf) {
    RoundInterval interval;
    interval.rounds = 12;
    interval.bounded = true;
    interval.median = 0.5;
    interval.low = 0.49;
    interval.high = 0.515;
    EXPECT_NEAR(relativeHalfWidth(interval), 0.03, 1e-12);
    interval.low = 0.47;
    EXPECT_NEAR(relativeHalfWidth(interval), 0.06, 1e-12);
    const double infinity = std::numeric_limits<double>::infinity();
    interval.median = 0.0;
    EXPECT_EQ(relativeHalfWidth(interval), infinity);
    EXPECT_EQ(relativeHalfWidth(medianInterval({1.0, 1.0, 1.0})), infinity); // too few rounds
    EXPECT_EQ(relativeHalfWidth(medianInterval({})), infinity);
}

TEST(RoundInterval, EqualRoundsGiveAPointInterval) {
    const RoundInterval interval = medianInterval(std::vector<double>(8, 1.25));
    ASSERT_TRUE(interval.bounded);
    EXPECT_EQ(interval.low, 1.25);
    EXPECT_EQ(interval.high, 1.25);
    EXPECT_EQ(relativeHalfWidth(interval), 0.0);
}

// An interval of `rounds` rounds about 1.0 reaching `halfWidth` either side.
RoundInterval intervalOf(int rounds, double halfWidth) {
    RoundInterval interval;
    interval.rounds = rounds;
    interval.median = 1.0;
    interval.bounded = rounds >= MinIntervalRounds;
    interval.low = 1.0 - halfWidth;
    interval.high = 1.0 + halfWidth;
    return interval;
}

TEST(StoppingRule, EndsForTheFirstReasonThatHolds) {
    StoppingRule untilPrecise; // 2 %, 60 s, judged from the 10th round
    StoppingRule fixed;
    fixed.fixedRounds = 3;
    StoppingRule loose = untilPrecise;
    loose.precision = 0.05;
    loose.timeLimitSeconds = 5;
    StoppingRule sixtyFourth = untilPrecise; // a precision that binary fractions hold exactly
    sixtyFourth.precision = 1.0 / 64;
    const struct {
        const char* what;
        const StoppingRule& rule;
        int rounds;
        double elapsed, longest, halfWidth;
        StopReason step;
    } cases[] = {
        {"fixed count not yet done, however precise", fixed, 2, 1.0, 0.5, 0.0, StopReason::Continue},
        {"fixed count done", fixed, 3, 1.0, 0.5, 0.5, StopReason::Rounds},
        {"fixed count goes past the time limit", fixed, 2, 500.0, 10.0, 0.5, StopReason::Continue},
        {"precise", untilPrecise, 12, 20.0, 2.0, 0.019, StopReason::Precise},
        {"precise at exactly the precision", sixtyFourth, 10, 20.0, 2.0, 1.0 / 64, StopReason::Precise},
        {"narrow before the rounds that are judged", untilPrecise, 9, 20.0, 2.0, 0.001, StopReason::Continue},
        {"too wide", untilPrecise, 30, 40.0, 2.0, 0.021, StopReason::Continue},
        {"the next round would end past the limit", untilPrecise, 30, 58.5, 2.0, 0.03, StopReason::TimeLimit},
        {"the next round ends at the limit", untilPrecise, 30, 58.0, 2.0, 0.03, StopReason::Continue},
        {"past the limit already", untilPrecise, 3, 75.0, 75.0, 0.3, StopReason::TimeLimit},
        {"precise wins over the limit", untilPrecise, 30, 59.5, 2.0, 0.01, StopReason::Precise},
        {"a looser precision, a shorter limit", loose, 10, 1.0, 0.5, 0.049, StopReason::Precise},
        {"a shorter limit", loose, 10, 4.6, 0.5, 0.051, StopReason::TimeLimit},
    };
    for (const auto& c : cases)
        EXPECT_EQ(nextStep(c.rule, c.rounds, c.elapsed, c.longest, intervalOf(c.rounds, c.halfWidth)), c.step)
            << c.what;
}

TEST(StoppingRule, AnUnboundedIntervalIsNeverPrecise) {
    StoppingRule rule;
    rule.minRounds = 1;
    EXPECT_EQ(nextStep(rule, 5, 1.0, 0.1, intervalOf(5, 0.0)), StopReason::Continue);
    EXPECT_EQ(nextStep(rule, 6, 1.0, 0.1, intervalOf(6, 0.0)), StopReason::Precise);
}

TEST(StoppingRule, ReasonsAsResultsFilesNameThem) {
    EXPECT_STREQ(stopReasonName(StopReason::Rounds), "rounds");
    EXPECT_STREQ(stopReasonName(StopReason::Precise), "precise");
    EXPECT_STREQ(stopReasonName(StopReason::TimeLimit), "time-limit");
    EXPECT_STREQ(stopReasonName(StopReason::Continue), "");
}

} // namespace
