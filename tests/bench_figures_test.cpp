// The figures corvelle-bench reports: quantiles, throughput and fill rate, the JSON text, the
// memory fields read from the kernel's status text, and the report built from measured runs.
#include "bench/bench_report.h"
#include "bench/frame_stats.h"
#include "bench/json_text.h"
#include "bench/process_memory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

TEST(FrameStats, QuantilesInterpolateBetweenSortedSamples) {
    const std::vector<double> samples = {4.0, 1.0, 3.0, 2.0, 5.0};
    EXPECT_DOUBLE_EQ(quantile(samples, 0.5), 3.0);
    EXPECT_DOUBLE_EQ(quantile(samples, 0.0), 1.0);
    EXPECT_DOUBLE_EQ(quantile(samples, 1.0), 5.0);
    EXPECT_DOUBLE_EQ(quantile(samples, 0.1), 1.4);
    EXPECT_DOUBLE_EQ(quantile(samples, 0.9), 4.6);
    EXPECT_DOUBLE_EQ(quantile({2.0, 4.0}, 0.5), 3.0);
    EXPECT_DOUBLE_EQ(quantile({7.0}, 0.9), 7.0);
    EXPECT_DOUBLE_EQ(quantile({}, 0.5), 0.0);
}

TEST(FrameStats, SummaryOfFrameTimes) {
    // Nine frames of 10 ms and one of 110 ms: the median ignores the slow frame, the throughput
    // counts it with its whole length.
    std::vector<double> frames(9, 0.010);
    frames.push_back(0.110);
    const FrameStats stats = summarizeFrames(frames);
    EXPECT_EQ(stats.frames, 10);
    EXPECT_NEAR(stats.totalSeconds, 0.2, 1e-12);
    EXPECT_NEAR(stats.medianMs, 10.0, 1e-9);
    EXPECT_NEAR(stats.minMs, 10.0, 1e-9);
    EXPECT_NEAR(stats.maxMs, 110.0, 1e-9);
    EXPECT_NEAR(stats.p90Ms, 20.0, 1e-9);
    EXPECT_NEAR(stats.fps, 50.0, 1e-9);
}

TEST(FrameStats, NoSamplesGiveZeros) {
    const FrameStats stats = summarizeFrames({});
    EXPECT_EQ(stats.frames, 0);
    EXPECT_EQ(stats.fps, 0.0);
    EXPECT_EQ(stats.medianMs, 0.0);
}

TEST(FrameStats, FillRateOfTheLayers) {
    // 208 layers of 800 x 600 at 10 frames per second: 998.4 Mtexel/s.
    EXPECT_NEAR(layerMegatexelsPerSecond(208, 800, 600, 10.0), 998.4, 1e-9);
    EXPECT_EQ(layerMegatexelsPerSecond(0, 800, 600, 10.0), 0.0);
    // No overflow of int arithmetic for large counts and sizes.
    EXPECT_NEAR(layerMegatexelsPerSecond(100000, 16384, 16384, 1.0), 26843545.6, 1e-3);
    EXPECT_EQ(ratio(1.0, 0.0), 0.0);
    EXPECT_DOUBLE_EQ(ratio(3.0, 4.0), 0.75);
}

TEST(JsonText, StringsAreEscaped) {
    EXPECT_EQ(jsonString("llvmpipe (LLVM 15.0.6, 256 bits)"), "\"llvmpipe (LLVM 15.0.6, 256 bits)\"");
    EXPECT_EQ(jsonString("a\"b\\c"), "\"a\\\"b\\\\c\"");
    EXPECT_EQ(jsonString("tab\there\nnew"), "\"tab\\u0009here\\u000anew\"");
    EXPECT_EQ(jsonString(nullptr), "\"\"");
    EXPECT_EQ(jsonString("na\xc4\x8d\xc3\xadtania"), "\"na\xc4\x8d\xc3\xadtania\""); // UTF-8 passes through
}

TEST(JsonText, NumbersAreFiniteOrNull) {
    EXPECT_EQ(jsonNumber(0.5), "0.5");
    EXPECT_EQ(jsonNumber(208, 10), "208");
    EXPECT_EQ(jsonNumber(1234.5678, 6), "1234.57");
    EXPECT_EQ(jsonNumber(std::numeric_limits<double>::infinity()), "null");
    EXPECT_EQ(jsonNumber(std::nan("")), "null");
}

TEST(ProcessMemory, FieldsOfTheStatusText) {
    const char* status = "Name:\tcorvelle\nVmPeak:\t  300000 kB\nVmHWM:\t   98765 kB\nVmRSS:\t   91234 kB\n"
                         "RssAnon:\t   23000 kB\nThreads:\t17\nVmBad:\t 12 pages\n";
    EXPECT_EQ(statusFieldKiB(status, "VmHWM"), 98765);
    EXPECT_EQ(statusFieldKiB(status, "VmRSS"), 91234);
    EXPECT_EQ(statusFieldKiB(status, "RssAnon"), 23000);
    EXPECT_EQ(statusFieldKiB(status, "VmSwap"), -1);  // missing
    EXPECT_EQ(statusFieldKiB(status, "Threads"), -1); // not in kB
    EXPECT_EQ(statusFieldKiB(status, "VmBad"), -1);
    EXPECT_EQ(statusFieldKiB(status, "Vm"), -1); // a prefix of a name is not the name
    EXPECT_EQ(statusFieldKiB(nullptr, "VmRSS"), -1);
}

TEST(ProcessMemory, ThisProcessHasResidentMemory) {
    const long rss = currentStatusKiB("VmRSS");
    EXPECT_GT(rss, 0);
    EXPECT_GE(currentStatusKiB("VmHWM"), rss);
}

RunResult measuredRun(BenchMode mode, int layers, double programSeconds, double idealSeconds) {
    RunResult run;
    run.config.mode = mode;
    run.drawnLayers = layers;
    run.textureSize = 128;
    run.blurMode = 0;
    run.program.frameSeconds.assign(4, programSeconds);
    run.program.copySeconds.assign(4, 0.0005);
    run.ideal.frameSeconds.assign(4, idealSeconds);
    run.ideal.copySeconds.assign(4, 0.0004);
    const double r = idealSeconds / programSeconds;
    run.roundRatios = {r - 0.01, r, r + 0.02};
    return run;
}

TEST(BenchReport, JsonHoldsEveryRunWithItsRatios) {
    BenchOptions options;
    BenchEnvironment env;
    env.renderer = "llvmpipe";
    env.version = "4.5 Mesa";
    env.videoDriver = "offscreen";
    env.peakResidentKiB = 1234;
    const std::vector<RunResult> runs = {measuredRun(BenchMode::Fill, 208, 0.100, 0.098),
                                         measuredRun(BenchMode::Default, 10, 0.010, 0.008)};
    const std::string json = jsonReport(options, env, runs);
    EXPECT_NE(json.find("\"renderer\":\"llvmpipe\""), std::string::npos);
    EXPECT_NE(json.find("\"lp_num_threads\":null"), std::string::npos);
    EXPECT_NE(json.find("\"frame_end\":\"swap\""), std::string::npos);
    EXPECT_NE(json.find("\"peak_resident_kib\":1234"), std::string::npos);
    EXPECT_NE(json.find("\"mode\":\"fill\",\"layers\":208"), std::string::npos);
    // 208 x 800 x 600 texels at 10 frames per second.
    EXPECT_NE(json.find("\"mtexel_per_s\":998.4"), std::string::npos);
    EXPECT_NE(json.find("\"ratio\":{\"fps\":0.98,\"mtexel_per_s\":0.98,\"round_median\":0.98,"
                        "\"round_min\":0.97,\"round_max\":1}"),
              std::string::npos)
        << json;
    EXPECT_NE(json.find("\"ratio\":{\"fps\":0.8,\"mtexel_per_s\":0.8,\"round_median\":0.8,"),
              std::string::npos);
    EXPECT_NE(json.find("\"copy_ms\":0.5"), std::string::npos);
    EXPECT_EQ(json.back(), '\n');
    EXPECT_EQ(json.front(), '{');
}

TEST(BenchReport, TextNamesTheDriverAndTheFrameEnd) {
    BenchOptions options;
    options.frameEnd = FrameEnd::Finish;
    BenchEnvironment env;
    env.renderer = "llvmpipe";
    env.version = "4.5 Mesa";
    env.lpNumThreads = "4";
    const std::string text = textReport(options, env, {measuredRun(BenchMode::Default, 10, 0.010, 0.008)});
    EXPECT_EQ(text.rfind("GL_RENDERER: llvmpipe\nGL_VERSION:  4.5 Mesa\n", 0), 0u);
    EXPECT_NE(text.find("frames end with glFinish"), std::string::npos);
    EXPECT_NE(text.find("LP_NUM_THREADS 4"), std::string::npos);
    EXPECT_NE(text.find("program/ideal: fps 0.800, Mtexel/s 0.800; per round: median 0.800, 0.790 to 0.820"),
              std::string::npos)
        << text;
}

} // namespace
