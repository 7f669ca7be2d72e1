// What corvelle-bench prints: the driver, then per run the program's and the ideal's frame
// times, throughput, fill rate, copy time and how a frame ends, and the program/ideal ratios;
// either as a text table or as one JSON object.
#pragma once

#include "bench/bench_options.h"
#include "bench/bench_runs.h"

#include <string>
#include <vector>

struct BenchEnvironment {
    std::string renderer;     // GL_RENDERER
    std::string version;      // GL_VERSION
    std::string videoDriver;  // "offscreen", or the X display it ran on
    std::string lpNumThreads; // LP_NUM_THREADS, empty when not set
    long peakResidentKiB = 0; // VmHWM at the end of the runs
};

std::string textReport(const BenchOptions& options, const BenchEnvironment& environment,
                       const std::vector<RunResult>& results);
std::string jsonReport(const BenchOptions& options, const BenchEnvironment& environment,
                       const std::vector<RunResult>& results);

// "swap" or "glFinish".
const char* frameEndName(FrameEnd end);
