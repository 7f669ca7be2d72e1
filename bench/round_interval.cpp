/*
 * Sorts the rounds' values and moves inwards from both ends for as long as the binomial coverage
 * of the enclosed range meets the level. One coverage function both picks the rank and gives the
 * reported confidence. When no rank qualifies, the median is still filled in, and the relative
 * width comes out as infinity, which no finite precision accepts.
 */
#include "bench/round_interval.h"

#include "bench/frame_stats.h"

#include <boost/math/distributions/binomial.hpp>
#include <boost/math/policies/policy.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

namespace policies = boost::math::policies;

// The program has no exceptions: a statistic out of its domain sets errno and returns NaN.
using NoThrow = policies::policy<
    policies::domain_error<policies::errno_on_error>, policies::pole_error<policies::errno_on_error>,
    policies::overflow_error<policies::errno_on_error>, policies::underflow_error<policies::errno_on_error>,
    policies::evaluation_error<policies::errno_on_error>, policies::rounding_error<policies::errno_on_error>,
    policies::indeterminate_result_error<policies::errno_on_error>>;

// The chance that the k-th smallest and the k-th largest of n values enclose the median.
double coverageOf(const boost::math::binomial_distribution<double, NoThrow>& rounds, int k) {
    return 1.0 - 2.0 * boost::math::cdf(rounds, static_cast<double>(k - 1));
}

} // namespace

RoundInterval medianInterval(std::vector<double> values, double level) {
    RoundInterval out;
    out.rounds = static_cast<int>(values.size());
    if (values.empty()) return out;
    std::sort(values.begin(), values.end());
    out.median = quantile(values, 0.5);
    const int n = out.rounds;
    const boost::math::binomial_distribution<double, NoThrow> rounds(n, 0.5);
    int k = 0;
    // Coverage falls as the rank rises, so the first failure ends the search. Ten values at 0.95
    // give 0.998, 0.979, then 0.891, hence k = 2 with the ends values[1] and values[8].
    for (int candidate = 1; candidate <= n / 2; ++candidate) {
        // Negated so that a NaN coverage stops the search too.
        if (!(coverageOf(rounds, candidate) >= level)) break;
        k = candidate;
    }
    if (k == 0) return out;
    out.bounded = true;
    out.low = values[static_cast<std::size_t>(k - 1)];
    out.high = values[static_cast<std::size_t>(n - k)];
    out.coverage = coverageOf(rounds, k);
    return out;
}

double relativeHalfWidth(const RoundInterval& interval) {
    if (!interval.bounded || !(interval.median > 0.0)) return std::numeric_limits<double>::infinity();
    return std::max(interval.high - interval.median, interval.median - interval.low) / interval.median;
}
