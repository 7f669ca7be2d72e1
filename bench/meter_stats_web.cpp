// The page's meter (web/bench.js) states its precision and ends its runs with corvelle-bench's own
// interval and stopping rule: this file is their C interface, compiled into the page's
// meter_stats.js. Arrays are passed as pointers into the module's memory.
#include "bench/round_interval.h"
#include "bench/stopping_rule.h"

#include <cmath>
#include <vector>

extern "C" {

// The median of `count` values with its 95 % interval, written to out[0..3]: median, low, high and
// coverage; the last three NaN when there are too few values for an interval.
void corvelle_median_interval(const double* values, int count, double* out) {
    const RoundInterval interval =
        medianInterval(std::vector<double>(values, values + (count > 0 ? count : 0)));
    out[0] = interval.median;
    out[1] = interval.bounded ? interval.low : NAN;
    out[2] = interval.bounded ? interval.high : NAN;
    out[3] = interval.bounded ? interval.coverage : NAN;
}

// After `count` rounds whose ratios are at `ratios`, `elapsed` seconds into the run and the longest
// round `longest` seconds: 0 to take another round, or what ends the run (StopReason: 1 the fixed
// count is done, 2 precise, 3 the time limit).
int corvelle_next_step(int fixedRounds, double precision, double timeLimitSeconds, const double* ratios,
                       int count, double elapsed, double longest) {
    StoppingRule rule;
    rule.fixedRounds = fixedRounds;
    rule.precision = precision;
    rule.timeLimitSeconds = timeLimitSeconds;
    const RoundInterval interval =
        medianInterval(std::vector<double>(ratios, ratios + (count > 0 ? count : 0)));
    return static_cast<int>(nextStep(rule, count, elapsed, longest, interval));
}
}
