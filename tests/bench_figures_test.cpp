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

// The samples are unsorted on purpose. The expected values put quantile q at position q * (n - 1)
// of the sorted samples: with five samples 0.1 falls at 0.4, between 1 and 2, which gives 1.4, and
// 0.9 falls at 3.6, which gives 4.6.
TEST(FrameStats, QuantilesInterpolateBetweenSortedSamples) {
    const std::vector<double> samples = {4.0, 1.0, 3.0, 2.0, 5.0};
    EXPECT_DOUBLE_EQ(quantile(samples, 0.5), 3.0);
    EXPECT_DOUBLE_EQ(quantile(samples, 0.0), 1.0);
    EXPECT_DOUBLE_EQ(quantile(samples, 1.0), 5.0);
    EXPECT_DOUBLE_EQ(quantile(samples, 0.1), 1.4);
    EXPECT_DOUBLE_EQ(quantile(samples, 0.9), 4.6);
    EXPECT_DOUBLE_EQ(quantile({2.0, 4.0}, 0.5), 3.0);
    EXPECT_DOUBLE_EQ(quantile({7.0}, 0.9), 7.0);
    // With no sample there is no position to read, so the expected answer is 0 rather than a
    // failure.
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
    // Position 0.9 * 9 = 8.1 lies a tenth of the way from the ninth sorted frame (10 ms) to the
    // tenth (110 ms): 10 + 0.1 * 100 = 20.
    EXPECT_NEAR(stats.p90Ms, 20.0, 1e-9);
    // Frames over total time, 10 / 0.2 s; the mean of the single frames' rates would give about 91
    // instead.
    EXPECT_NEAR(stats.fps, 50.0, 1e-9);
}

// An empty run has neither a total time to divide by nor a median, and its figures must still be
// plain zeros, not NaN.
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
    // A zero divisor gives 0, so a side without figures cannot put an infinity into a report.
    EXPECT_EQ(ratio(1.0, 0.0), 0.0);
    EXPECT_DOUBLE_EQ(ratio(3.0, 4.0), 0.75);
}

TEST(JsonText, StringsAreEscaped) {
    EXPECT_EQ(jsonString("llvmpipe (LLVM 15.0.6, 256 bits)"), "\"llvmpipe (LLVM 15.0.6, 256 bits)\"");
    EXPECT_EQ(jsonString("a\"b\\c"), "\"a\\\"b\\\\c\"");
    EXPECT_EQ(jsonString("tab\there\nnew"), "\"tab\\u0009here\\u000anew\"");
    // A null pointer is written as an empty string, not as null.
    EXPECT_EQ(jsonString(nullptr), "\"\"");
    EXPECT_EQ(jsonString("na\xc4\x8d\xc3\xadtania"), "\"na\xc4\x8d\xc3\xadtania\""); // UTF-8 passes through
}

TEST(JsonText, NumbersAreFiniteOrNull) {
    EXPECT_EQ(jsonNumber(0.5), "0.5");
    // The second argument bounds the significant digits, not the decimals: 208 stays 208 with ten
    // of them, and 1234.5678 with six becomes 1234.57.
    EXPECT_EQ(jsonNumber(208, 10), "208");
    EXPECT_EQ(jsonNumber(1234.5678, 6), "1234.57");
    // JSON has no notation for infinity or NaN, so either would make the whole report unparsable;
    // null takes their place.
    EXPECT_EQ(jsonNumber(std::numeric_limits<double>::infinity()), "null");
    EXPECT_EQ(jsonNumber(std::nan("")), "null");
}

// A field counts only when its full name matches and its unit is kB. Otherwise the answer is -1,
// which cannot be mistaken for a size, as 0 could.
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

// The resident size is read before the peak: if memory grows between the two reads, the peak can
// only rise with it, so the comparison still holds. Reading them the other way round could fail by
// chance.
TEST(ProcessMemory, ThisProcessHasResidentMemory) {
    const long rss = currentStatusKiB("VmRSS");
    EXPECT_GT(rss, 0);
    EXPECT_GE(currentStatusKiB("VmHWM"), rss);
}

// Four frames a side; the minimal floor, when given, runs at `minimalSeconds` a frame. Processor
// time per frame: program 50 ms (5 on the drawing thread), ideal loop 45 (3), minimal floor 40 (2).
RunResult measuredRun(BenchMode mode, int layers, double programSeconds, double idealSeconds,
                      double minimalSeconds = 0.0) {
    // Equal frame times make each quantile of a side the same number, so the expected reports can
    // be worked out by hand. The processor times are totals over the four frames: 0.200 s becomes
    // 50 ms per frame.
    RunResult run;
    run.config.mode = mode;
    run.drawnLayers = layers;
    run.textureSize = 128;
    run.blurMode = 0;
    run.program.frameSeconds.assign(4, programSeconds);
    run.program.copySeconds.assign(4, 0.0005);
    run.program.cpuSeconds = 0.200;
    run.program.mainThreadCpuSeconds = 0.020;
    run.ideal.measured = true;
    run.ideal.samples.cpuSeconds = 0.180;
    run.ideal.samples.mainThreadCpuSeconds = 0.012;
    run.ideal.samples.frameSeconds.assign(4, idealSeconds);
    run.ideal.samples.copySeconds.assign(4, 0.0004);
    // Floor time over program time equals program speed over floor speed: 0.098 / 0.100 means that
    // the program reaches 0.98 of the ideal loop's frame rate.
    const double r = idealSeconds / programSeconds;
    // The uneven steps keep minimum, median and maximum apart and tell their sides from each
    // other: for r = 0.98 they are 0.97, 0.98 and 1.00.
    run.ideal.roundRatios = {r - 0.01, r, r + 0.02};
    if (minimalSeconds > 0.0) {
        run.minimal.measured = true;
        run.minimal.samples.frameSeconds.assign(4, minimalSeconds);
        run.minimal.samples.copySeconds.assign(4, 0.0);
        run.minimal.samples.cpuSeconds = 0.160;
        run.minimal.samples.mainThreadCpuSeconds = 0.008;
        const double m = minimalSeconds / programSeconds;
        // Out of order, so that a median taken from the middle entry without sorting would show:
        // for m = 0.95 the entries are 0.95, 0.92, 0.96, and the median is 0.95, not 0.92.
        run.minimal.roundRatios = {m, m - 0.03, m + 0.01};
    }
    return run;
}

// Fixed values that the expected texts below repeat literally; a change here must be made there
// too. lpNumThreads is not set, which the JSON shows as null.
BenchEnvironment environment() {
    BenchEnvironment env;
    env.programVersion = "1.0.0";
    env.commit = "0123456789ab";
    env.date = "2026-12-23T14:41:23Z";
    env.commandLine = "corvelle-bench --mode fill";
    env.vendor = "Mesa";
    env.renderer = "llvmpipe";
    env.version = "4.5 Mesa";
    env.videoDriver = "offscreen";
    // Red, green, blue, alpha and depth bits. Only the depth differs from the minimal window's, so
    // a report that swapped the two visuals would show.
    env.programVisual = {8, 8, 8, 0, 32};
    env.minimalOpen = true;
    env.minimalVisual = {8, 8, 8, 0, 0};
    env.peakResidentKiB = 1234;
    return env;
}

TEST(BenchReport, JsonHoldsTheHeaderAndEveryRunWithBothRatios) {
    BenchOptions options;
    options.minimalWith.text = true;
    const std::vector<RunResult> runs = {measuredRun(BenchMode::Fill, 208, 0.100, 0.098, 0.095),
                                         measuredRun(BenchMode::Default, 10, 0.010, 0.008)};
    const std::string json = jsonReport(options, environment(), runs);
    // Each part is searched in the whole text, so their order is not checked. The extra processor
    // times are differences per frame: 50 - 45 = 5 ms against the ideal loop and 50 - 40 = 10 ms
    // against the minimal floor, on the drawing thread 5 - 3 = 2 and 5 - 2 = 3.
    for (const char* part : {
             "{\"program_version\":\"1.0.0\",\"commit\":\"0123456789ab\",\"date\":\"2026-12-23T14:41:23Z\","
             "\"command_line\":\"corvelle-bench --mode fill\",\"vendor\":\"Mesa\",\"renderer\":\"llvmpipe\"",
             "\"visual\":{\"program\":{\"red\":8,\"green\":8,\"blue\":8,\"alpha\":0,\"depth\":32},"
             "\"minimal\":{\"red\":8,\"green\":8,\"blue\":8,\"alpha\":0,\"depth\":0}}",
             "\"lp_num_threads\":null",
             "\"frame_end\":\"swap\"",
             "\"minimal_with\":[\"text\"]",
             "\"peak_resident_kib\":1234",
             "\"mode\":\"fill\",\"layers\":208",
             // 208 x 800 x 600 texels at 10 frames per second.
             "\"mtexel_per_s\":998.4",
             "\"copy_ms\":0.5,\"cpu_ms\":50,\"main_thread_cpu_ms\":5,\"allocations_per_frame\":0}",
             "\"ratio\":{\"fps\":0.98,\"mtexel_per_s\":0.98,\"round_median\":0.98,\"round_min\":0.97,"
             "\"round_max\":1,\"extra_cpu_ms\":5,\"extra_main_thread_cpu_ms\":2}",
             "\"minimal_ratio\":{\"fps\":0.95,\"mtexel_per_s\":0.95,\"round_median\":0.95,\"round_min\":0.92,"
             "\"round_max\":0.96,\"extra_cpu_ms\":10,\"extra_main_thread_cpu_ms\":3}",
             "\"ratio\":{\"fps\":0.8,\"mtexel_per_s\":0.8,\"round_median\":0.8,",
             "\"copy_ms\":0.5",
         })
        EXPECT_NE(json.find(part), std::string::npos) << part << "\n" << json;
    // The second run measured no minimal floor, so it has neither its figures nor its ratio.
    const std::size_t second = json.find("\"mode\":\"default\"");
    // A search that starts at npos finds nothing, so without this stop the two absence checks
    // below would pass even if the second run were not in the report.
    ASSERT_NE(second, std::string::npos);
    EXPECT_EQ(json.find("\"minimal\":{\"frames\"", second), std::string::npos);
    EXPECT_EQ(json.find("minimal_ratio", second), std::string::npos);
    EXPECT_EQ(json.back(), '\n');
    EXPECT_EQ(json.front(), '{');
}

TEST(BenchReport, JsonWithoutACommitOrFloorWindow) {
    BenchEnvironment env = environment();
    env.commit.clear();
    // The bits in minimalVisual stay filled in, yet the report must give null for a window that
    // was not opened.
    env.minimalOpen = false;
    BenchOptions options;
    options.floors.minimal = false;
    const std::string json = jsonReport(options, env, {measuredRun(BenchMode::Default, 10, 0.010, 0.008)});
    EXPECT_NE(json.find("\"commit\":null"), std::string::npos);
    EXPECT_NE(json.find(",\"minimal\":null}"), std::string::npos);
    EXPECT_NE(json.find("\"minimal_with\":[]"), std::string::npos);
}

TEST(BenchReport, TextHeaderNamesTheProgramTheDriverAndTheVisuals) {
    BenchOptions options;
    options.frameEnd = FrameEnd::Finish;
    BenchEnvironment env = environment();
    env.lpNumThreads = "4";
    const std::string text =
        textReport(options, env, {measuredRun(BenchMode::Default, 10, 0.010, 0.008, 0.005)});
    // Searching backwards from position 0 can match only there, so this checks that the text
    // begins with the header.
    EXPECT_EQ(text.rfind("corvelle-bench 1.0.0 (commit 0123456789ab), 2026-12-23T14:41:23Z\n"
                         "command: corvelle-bench --mode fill\n"
                         "GL_VENDOR:   Mesa\nGL_RENDERER: llvmpipe\nGL_VERSION:  4.5 Mesa\n"
                         "visual: program R8 G8 B8 A0, depth 32; minimal floor R8 G8 B8 A0, depth 0\n",
                         0),
              0u)
        << text;
    // The program's row comes from four frames of 10 ms: 100 fps and 10 x 800 x 600 x 100 = 480
    // Mtexel/s. Its 50 ms of processor time exceed the frame's length, which is possible because
    // that time is not the drawing thread's alone (5 ms).
    for (const char* part :
         {"frames end with glFinish", "LP_NUM_THREADS 4",
          "program/ideal:  fps 0.800, Mtexel/s 0.800; per round: median 0.800, 0.790 to 0.820; "
          "processor time per frame +5.000 ms, drawing thread +2.000 ms\n",
          "program/minimal: fps 0.500, Mtexel/s 0.500; per round: median 0.500, 0.470 to 0.510; "
          "processor time per frame +10.000 ms, drawing thread +3.000 ms\n",
          "copy ms   cpu ms  main ms\n"
          "program        4     10.000    10.000    10.000    100.000      480.0    0.500   50.000    "
          "5.000\n",
          "\nminimal    "})
        EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
}

TEST(BenchReport, CsvHasARowPerRunAndSide) {
    BenchOptions options;
    BenchEnvironment env = environment();
    // The comma in the name forces quotes around this field; unquoted, it would shift each later
    // column by one.
    env.renderer = "llvmpipe (LLVM 15.0.6, 256 bits)";
    const std::string csv = csvReport(options, env,
                                      {measuredRun(BenchMode::Fill, 208, 0.100, 0.098, 0.095),
                                       measuredRun(BenchMode::Default, 10, 0.010, 0.008)});
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < csv.size();) {
        const std::size_t end = csv.find('\n', start);
        // Stops the test when no newline is left: end would be npos, end + 1 would wrap to 0, and
        // the loop would start over without end.
        ASSERT_NE(end, std::string::npos) << "the last line has no newline";
        lines.push_back(csv.substr(start, end - start));
        start = end + 1;
    }
    // The header, then program, ideal and minimal for the first run, and program and ideal for the
    // second, which has no minimal floor.
    ASSERT_EQ(lines.size(), 1u + 3u + 2u);
    EXPECT_EQ(lines[0],
              "date,program_version,commit,renderer,width,height,mode,layers,texture,blur,side,frames,"
              "median_ms,p10_ms,p90_ms,min_ms,max_ms,fps,mtexel_per_s,copy_ms,cpu_ms,main_thread_cpu_ms,"
              "allocations_per_frame,"
              "program_ratio,round_median,round_min,round_max");
    const std::string common =
        "2026-12-23T14:41:23Z,1.0.0,0123456789ab,\"llvmpipe (LLVM 15.0.6, 256 bits)\",800,600,";
    // The four ratio fields stay empty on the program's own row, as it is the side the floors are
    // compared with.
    EXPECT_EQ(lines[1], common + "fill,208,128,radial,program,4,100,100,100,100,100,10,998.4,0.5,50,5,0,,,,");
    // 1 / 0.098 s gives 10.2041 fps, and 99.84 Mtexel a frame times that gives 1018.78. The empty
    // field before the ratios is the allocation count, which is filled in on the program's row
    // alone.
    EXPECT_EQ(lines[2],
              common +
                  "fill,208,128,radial,ideal,4,98,98,98,98,98,10.2041,1018.78,0.4,45,3,,0.98,0.98,0.97,1");
    EXPECT_EQ(lines[3],
              common +
                  "fill,208,128,radial,minimal,4,95,95,95,95,95,10.5263,1050.95,0,40,2,,0.95,0.95,0.92,0.96");
    // The 23 characters end just after the first letter of the side, enough to tell that the last
    // row is the ideal loop's.
    EXPECT_EQ(lines[5].substr(common.size(), 23), "default,10,128,radial,i");
    // Every row has as many fields as the header (the renderer's comma is inside its quotes).
    for (const std::string& line : lines) {
        // Starts at one because a row has one field more than it has separating commas.
        int fields = 1;
        bool quoted = false;
        for (char c : line) {
            if (c == '"') quoted = !quoted;
            if (c == ',' && !quoted) ++fields;
        }
        EXPECT_EQ(fields, 27) << line;
    }
}

// The run number is printed as passed in. Both closing figures are frame-rate ratios, 0.098 /
// 0.100 and 0.095 / 0.100, so below 1 the program is slower than the floor.
TEST(BenchReport, ProgressLineOfAFinishedRun) {
    BenchOptions options;
    EXPECT_EQ(
        progressLine(options, 2, 11, measuredRun(BenchMode::Fill, 208, 0.100, 0.098, 0.095)),
        "corvelle-bench: run 2/11 done (fill, 208 layers, texture 128, radial): 10.0 fps, 998.4 Mtexel/s; "
        "0.980 of the ideal loop; 0.950 of the minimal floor\n");
}

// The cases sit on edges of the calendar: the epoch, a leap day in a century year divisible by
// 400, and the last second of a leap day. The second before the epoch needs division that rounds
// down, not towards zero, and the largest value does not fit in 32 signed bits.
TEST(BenchReport, DatesAreUtc) {
    const struct {
        long long seconds;
        const char* date;
    } cases[] = {
        {0, "1970-01-01T00:00:00Z"},         {1798036883, "2026-12-23T14:41:23Z"},
        {951782400, "2000-02-29T00:00:00Z"}, {1709251199, "2024-02-29T23:59:59Z"},
        {-1, "1969-12-31T23:59:59Z"},        {4102444800, "2100-01-01T00:00:00Z"},
    };
    for (const auto& c : cases) EXPECT_EQ(utcDate(c.seconds), c.date) << c.seconds;
}

} // namespace
