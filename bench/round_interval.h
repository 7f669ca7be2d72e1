// The precision of a figure measured once per round (a ratio of paired turns, a side's frame rate,
// its processor time): the median of the rounds' values with its distribution-free confidence
// interval. The interval's ends are two of the values themselves, the k-th smallest and the k-th
// largest, with k the largest count whose chance of both ends falling on one side of the true
// median is within the level asked for: 1 - 2 P(B < k) >= level for B binomial (n, 1/2). It holds
// for any distribution of the rounds, heavy tails and skew included, and for any monotonic view of
// the same figure (fps or frame time, a ratio or its inverse).
#pragma once

#include <vector>

// With fewer rounds even the whole range covers the median less than 95 % of the time
// (1 - 2 / 2^5 = 0.9375 for five).
constexpr int MinIntervalRounds = 6;
constexpr double IntervalLevel = 0.95;

struct RoundInterval {
    int rounds = 0;
    double median = 0.0;  // the middle value, or the mean of the middle two
    bool bounded = false; // enough rounds for the level: low and high hold
    double low = 0.0;
    double high = 0.0;
    double coverage = 0.0; // the interval's exact confidence, at least the level asked for
};

// The median of `values` with its interval at `level` (0.5 to 1); unbounded for too few values.
RoundInterval medianInterval(std::vector<double> values, double level = IntervalLevel);

// How far the interval reaches from its median, as a fraction of the median: the larger of its two
// halves. Infinity when it is unbounded or its median is not positive.
double relativeHalfWidth(const RoundInterval& interval);
