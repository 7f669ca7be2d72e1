// The runs of corvelle-bench: for each configuration the real program's frame and its floors take
// turns, with the same size, layers and texture: the ideal loop in the program's window and
// context, the minimal floor in a window and context of its own.
#pragma once

#include "bench/bench_options.h"
#include "bench/stopping_rule.h"

struct ProgramState;
class Scene;

#include <cstdint>
#include <functional>
#include <vector>

// One side's turn in one round.
struct RoundSample {
    int frames = 0;
    double seconds = 0.0;              // the turn's frames, end to end
    double cpuSeconds = 0.0;           // processor time of the whole process over them
    double mainThreadCpuSeconds = 0.0; // of the drawing thread
    double copySeconds = 0.0;          // the median of the turn's copies into the blur texture
};

struct SideSamples {
    std::vector<double> frameSeconds;  // measured frames, start of one to the start of the next
    std::vector<double> copySeconds;   // the copy into the blur texture, one per frame
    double cpuSeconds = 0.0;           // processor time of the whole process over the measured frames
    double mainThreadCpuSeconds = 0.0; // of the thread that draws (the driver's rasterizer threads excluded)
    std::uint64_t allocations = 0;     // operator new calls made inside the program's frames
    int framesNotDrawn = 0;            // program passes with the window inactive (minimized)
    std::vector<RoundSample> rounds;   // one per measured turn, in order
};

// A floor's frames and how the program compared with it round by round.
struct FloorSamples {
    bool measured = false;
    SideSamples samples;
    // program fps / floor fps of each round on its own: pairs measured side by side, so that
    // their median is not moved by the machine's speed drifting between rounds.
    std::vector<double> roundRatios;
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
    FloorSamples ideal;
    FloorSamples minimal;
    StopReason stop = StopReason::Continue; // what ended the run's rounds
    double seconds = 0.0;                   // the run's length, its warm-up included
};

// The floor whose ratio decides when a run is precise: the minimal floor in fill mode (the fill
// rate against the layers alone), the ideal loop otherwise (the program's own cost); the other
// where only one was measured. Null when neither was.
const FloorSamples* mainFloor(const RunResult& run);

class MinimalFloor;

// One configuration per layer count given, else one with the mode's own count.
std::vector<RunConfig> runConfigs(const BenchOptions& options);

// Called as each run ends, with its index among `total`.
using RunDone = std::function<void(int index, int total, const RunResult& result)>;

// Needs the window of `state` open with `scene` as its Scene (the one its WindowScene holds), and
// the floor open when the options ask for it; restores the start-up effect state before each run.
// False when the window was closed (quit message) during the runs.
bool runAll(ProgramState& state, Scene& scene, const BenchOptions& options, MinimalFloor* floor,
            std::vector<RunResult>& results, const RunDone& done);
