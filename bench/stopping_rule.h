// When a run has taken enough rounds: a fixed count when one was asked for, otherwise as soon as
// the main ratio's interval lies within the precision asked for, or before a round that would end
// past the time limit.
#pragma once

#include "bench/round_interval.h"

enum class StopReason {
    Continue,  // take another round
    Rounds,    // the fixed count of rounds is done
    Precise,   // the main ratio's interval is within the precision
    TimeLimit, // another round would end past the time limit
};

struct StoppingRule {
    int fixedRounds = 0;            // > 0: exactly this many rounds, whatever the interval
    double precision = 0.02;        // the largest half of the interval, as a fraction of its median
    double timeLimitSeconds = 60.0; // the whole run's, its warm-up included
    // The first rounds judged: an interval of few rounds is the range of nearly all of them, and
    // judging it after every round from the first would stop on a lucky streak more often than
    // its level says.
    int minRounds = 10;
};

// After `rounds` rounds, `elapsedSeconds` into the run, the longest round so far taking
// `longestRoundSeconds`, with the main ratio's interval `main` (of those rounds).
StopReason nextStep(const StoppingRule& rule, int rounds, double elapsedSeconds, double longestRoundSeconds,
                    const RoundInterval& main);

// "rounds", "precise", "time-limit" ("" for Continue): the reason as results files name it.
const char* stopReasonName(StopReason reason);
