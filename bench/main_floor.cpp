// Which of a run's floors decides its precision; the rest of bench_runs.h draws, this is pure.
#include "bench/bench_runs.h"

const FloorSamples* mainFloor(const RunResult& run) {
    const FloorSamples* first = run.config.mode == BenchMode::Fill ? &run.minimal : &run.ideal;
    const FloorSamples* second = first == &run.minimal ? &run.ideal : &run.minimal;
    if (first->measured) return first;
    return second->measured ? second : nullptr;
}
