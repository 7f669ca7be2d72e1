/*
 * Tests the fixed count first: when one is set, neither precision nor time ends the run.
 */
#include "bench/stopping_rule.h"

StopReason nextStep(const StoppingRule& rule, int rounds, double elapsedSeconds, double longestRoundSeconds,
                    const RoundInterval& main) {
    if (rule.fixedRounds > 0) return rounds >= rule.fixedRounds ? StopReason::Rounds : StopReason::Continue;
    // Tested before the time limit, so a run meeting both reports Precise; an unbounded interval
    // fails any finite precision.
    if (rounds >= rule.minRounds && relativeHalfWidth(main) <= rule.precision) return StopReason::Precise;
    if (elapsedSeconds + longestRoundSeconds > rule.timeLimitSeconds) return StopReason::TimeLimit;
    return StopReason::Continue;
}

// Indexed by StopReason.
const char* const StopReasonNames[] = {"", "rounds", "precise", "time-limit"};

const char* stopReasonName(StopReason reason) {
    return StopReasonNames[static_cast<int>(reason)];
}
