// The command line of corvelle-bench: what to run, how long, and how to report it.
#pragma once

#include <cstddef>
#include <vector>

enum class BenchMode { Default, Fill };
enum class FrameEnd { Swap, Finish };

struct BenchOptions {
    int width = 800; // the Settings size: window client area, projections and layer quads
    int height = 600;
    int frames = 30; // measured frames per side in each round
    int warmup = 3;  // unmeasured frames per side before the first round of a run
    int rounds = 2;  // program and ideal alternate, the first side swapping every round
    BenchMode mode = BenchMode::Default;
    std::vector<int> layers; // one run per count; empty: the mode's own count
    int textureSize = 0;     // 0: the start-up size
    int blurMode = -1;       // -1: the start-up mode
    bool json = false;
    bool offscreen = false;
    FrameEnd frameEnd = FrameEnd::Swap;
    bool idealText = false;    // the ideal also draws the status rows through the font's display lists
    const char* dataDir = "."; // the folder that holds data/
};

enum class ParseOutcome { Run, Help, Error };

// Fills `options` from the arguments after the program name. On Error a one-line reason is in
// `error` (NUL-terminated, bounded by errorSize).
ParseOutcome parseBenchOptions(int argc, const char* const* argv, BenchOptions& options, char* error,
                               std::size_t errorSize);

// The help text, one option per line.
const char* benchUsage();

// "radial", "vertical", "horizontal" for 0, 1, 2; "none" for anything else.
const char* blurModeName(int mode);
