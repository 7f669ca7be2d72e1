// What corvelle-bench prints: a header (the program's version and commit, the date, the command
// line, the machine, the GL driver and the visuals), then per run what ended its rounds, the frame
// rate, fill rate, copy time and processor time of the program and of each floor, and the
// program's ratio to each floor, every figure the median of the rounds with its 95 % interval;
// as a text table, as one JSON object, or as CSV (one row per run and side). And the progress
// line of a finished run.
#pragma once

#include "bench/bench_options.h"
#include "bench/bench_runs.h"
#include "bench/machine_info.h"
#include "bench/minimal_floor.h"

#include <string>
#include <vector>

struct BenchEnvironment {
    std::string programVersion; // CORVELLE_VERSION
    std::string commit;         // the source commit; empty when unknown
    std::string date;           // when the runs started, UTC, ISO 8601
    std::string commandLine;    // as a shell would read it back
    std::string vendor;         // GL_VENDOR
    std::string renderer;       // GL_RENDERER
    std::string version;        // GL_VERSION
    std::string videoDriver;    // "offscreen", or the X display it ran on
    std::string lpNumThreads;   // LP_NUM_THREADS, empty when not set
    MachineInfo machine;
    VisualBits programVisual; // the program's window
    bool minimalOpen = false; // the minimal floor's window was made
    VisualBits minimalVisual;
    long peakResidentKiB = 0; // VmHWM at the end of the runs
};

std::string textReport(const BenchOptions& options, const BenchEnvironment& environment,
                       const std::vector<RunResult>& results);
std::string jsonReport(const BenchOptions& options, const BenchEnvironment& environment,
                       const std::vector<RunResult>& results);
std::string csvReport(const BenchOptions& options, const BenchEnvironment& environment,
                      const std::vector<RunResult>& results);

// One line, newline included, for standard error as run `index` of `total` ends.
std::string progressLine(const BenchOptions& options, int index, int total, const RunResult& run);

// "swap" or "glFinish".
const char* frameEndName(FrameEnd end);

// `seconds` since the epoch as 2026-12-23T14:41:23Z.
std::string utcDate(long long seconds);
