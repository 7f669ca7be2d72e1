// The command line of corvelle-bench: what to run, how long, and how to report it.
#pragma once

#include "bench/stopping_rule.h"

#include <cstddef>
#include <string>
#include <vector>

enum class BenchMode { Default, Fill };
enum class FrameEnd { Swap, Finish };

// What the program is measured against: the ideal loop repeats the program's own GL work in its
// context; the minimal floor draws only the layers, in a context of its own without a depth
// buffer. Either, or both (the default).
struct Floors {
    bool idealLoop = true;
    bool minimal = true;
};

// Parts of the program's frame that the minimal floor can be told to do as well, one at a time,
// to measure what each costs: the program's depth buffer (its window's depth request, and every
// clear clearing it), its second clear, the status rows, and the matrix work (perspective,
// camera, model turn, the copy pass's viewport and back, the 2D projection) of every frame.
struct FloorParts {
    bool depth = false;
    bool clears = false;
    bool text = false;
    bool matrices = false;
};

// The names of the parts set ("depth", "clears", "text", "matrices"), and the same joined with
// commas ("" for none).
std::vector<const char*> floorPartNames(const FloorParts& parts);
std::string floorPartsText(const FloorParts& parts);

struct BenchOptions {
    int width = 800; // the Settings size: window client area, projections and layer quads
    int height = 600;
    int frames = 0; // measured frames per side in each round; 0: the mode's own (framesPerRound)
    int warmup = 3; // unmeasured frames per side before the first round of a run
    // Rounds of a run, the sides taking turns: 0 goes on until the main ratio's interval is within
    // `precision` of its median or the next round would end past `timeLimitSeconds` of the run.
    int rounds = 0;
    double precision = 0.02;
    double timeLimitSeconds = 60.0;
    BenchMode mode = BenchMode::Default;
    std::vector<int> layers; // one run per count; empty: the mode's own count
    int textureSize = 0;     // 0: the start-up size
    int blurMode = -1;       // -1: the start-up mode
    bool json = false;
    bool offscreen = false;
    FrameEnd frameEnd = FrameEnd::Swap;
    bool idealText = false; // the ideal loop also draws the status rows, as the program does
    Floors floors;
    FloorParts minimalWith;
    const char* dataDir = "."; // the folder that holds data/
    const char* resultsFile =
        nullptr; // also write the results there: CSV for a name ending in .csv, else JSON
};

enum class ParseOutcome { Run, Help, Version, Error };

// Fills `options` from the arguments after the program name. On Error a one-line reason is in
// `error` (NUL-terminated, bounded by errorSize).
ParseOutcome parseBenchOptions(int argc, const char* const* argv, BenchOptions& options, char* error,
                               std::size_t errorSize);

// The frames a side draws in each round: --frames, or the mode's own, short enough that many
// rounds fit in the time limit and that a pair of turns meets the machine at nearly one speed.
int framesPerRound(const BenchOptions& options);

// When a run of these options has taken enough rounds.
StoppingRule stoppingRule(const BenchOptions& options);

// Whether the frames' end waits for the drawing, so that frame times are the drawing's: not with
// the offscreen driver's swap, which returns at once.
bool frameRatesMeasured(const BenchOptions& options);

// The help text, one option per line.
const char* benchUsage();

// "radial", "vertical", "horizontal" for 0, 1, 2; "none" for anything else.
const char* blurModeName(int mode);

// Whether the results file is to be CSV: its name ends in ".csv", in any case.
bool wantsCsv(const char* path);

// The arguments as one line that a POSIX shell reads back as the same words: plain words as they
// are, anything else in single quotes.
std::string commandLineText(int argc, const char* const* argv);
