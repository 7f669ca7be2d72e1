// The runs of corvelle-bench: for each configuration the real program's frame and the ideal
// loop take turns in the same window and context, with the same size, layers, texture and model.
#pragma once

#include "bench/bench_options.h"

struct ProgramState;

#include <cstdint>
#include <vector>

struct SideSamples {
    std::vector<double> frameSeconds; // measured frames, start of one to the start of the next
    std::vector<double> copySeconds;  // the copy into the blur texture, one per frame
    std::uint64_t allocations = 0;    // operator new calls made inside the program's frames
    int framesNotDrawn = 0;           // program passes with the window inactive (minimized)
};

struct RunConfig {
    BenchMode mode = BenchMode::Default;
    int layers = -1;     // -1: the mode's own count
    int textureSize = 0; // 0: start-up
    int blurMode = -1;   // -1: start-up
};

struct RunResult {
    RunConfig config;
    int drawnLayers = 0; // what the frames actually drew (the fill-rate rule's count in fill mode)
    int textureSize = 0;
    int blurMode = 0;
    SideSamples program;
    SideSamples ideal;
    // program fps / ideal fps of each round on its own: pairs measured side by side, so that
    // their median is not moved by the machine's speed drifting between rounds.
    std::vector<double> roundRatios;
};

// One configuration per layer count given, else one with the mode's own count.
std::vector<RunConfig> runConfigs(const BenchOptions& options);

// Needs the window of `state` open and its Scene built; restores the start-up effect state before
// each run. False when the window was closed (quit message) during the runs.
bool runAll(ProgramState& state, const BenchOptions& options, std::vector<RunResult>& results);
