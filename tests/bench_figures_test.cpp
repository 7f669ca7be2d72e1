// The figures corvelle-bench reports: quantiles, throughput and fill rate, the JSON text, the
// memory fields read from the kernel's status text, and the report built from measured runs.
#include "bench/bench_report.h"
#include "bench/frame_stats.h"
#include "bench/json_text.h"
#include "bench/machine_info.h"
#include "bench/process_memory.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace {

// The expected values put quantile q at position q(n - 1) of the sorted samples and interpolate
// between the neighbours. The input is out of order on purpose: without sorting, the median would
// come out right by chance, but the ends would not.
TEST(FrameStats, QuantilesInterpolateBetweenSortedSamples) {
    const std::vector<double> samples = {4.0, 1.0, 3.0, 2.0, 5.0};
    EXPECT_DOUBLE_EQ(quantile(samples, 0.5), 3.0);
    EXPECT_DOUBLE_EQ(quantile(samples, 0.0), 1.0);
    EXPECT_DOUBLE_EQ(quantile(samples, 1.0), 5.0);
    // Position 0.1 x 4 = 0.4, between 1 and 2: 1.4. In the same way 0.9 falls at 3.6, between 4
    // and 5: 4.6.
    EXPECT_DOUBLE_EQ(quantile(samples, 0.1), 1.4);
    EXPECT_DOUBLE_EQ(quantile(samples, 0.9), 4.6);
    EXPECT_DOUBLE_EQ(quantile({2.0, 4.0}, 0.5), 3.0);
    // A single sample is every quantile of itself, and no samples give 0 instead of a read outside
    // the vector.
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
    // 9 x 0.010 + 0.110 = 0.2 s.
    EXPECT_NEAR(stats.totalSeconds, 0.2, 1e-12);
    EXPECT_NEAR(stats.medianMs, 10.0, 1e-9);
    EXPECT_NEAR(stats.minMs, 10.0, 1e-9);
    EXPECT_NEAR(stats.maxMs, 110.0, 1e-9);
    // Position 0.9 x 9 = 8.1 lies a tenth of the way from the ninth sorted frame, 10 ms, to the
    // slow one, 110 ms: 10 + 0.1 x 100 = 20.
    EXPECT_NEAR(stats.p90Ms, 20.0, 1e-9);
    // Frames over total time, 10 / 0.2 s. The mean of the single frames' rates would be about 90.9
    // and hide the slow frame.
    EXPECT_NEAR(stats.fps, 50.0, 1e-9);
}

// With no frames the rate would be 0 / 0; the comparisons with 0.0 fail on a NaN, so they also
// prove that the division is avoided.
TEST(FrameStats, NoSamplesGiveZeros) {
    const FrameStats stats = summarizeFrames({});
    EXPECT_EQ(stats.frames, 0);
    EXPECT_EQ(stats.fps, 0.0);
    EXPECT_EQ(stats.medianMs, 0.0);
}

TEST(FrameStats, FillRateOfTheLayers) {
    // 208 layers of 800 x 600 at 10 frames per second: 998.4 Mtexel/s.
    EXPECT_NEAR(layerMegatexelsPerSecond(208, 800, 600, 10.0), 998.4, 1e-9);
    // No layers mean no texels, whatever the frame rate.
    EXPECT_EQ(layerMegatexelsPerSecond(0, 800, 600, 10.0), 0.0);
    // No overflow of int arithmetic for large counts and sizes.
    EXPECT_NEAR(layerMegatexelsPerSecond(100000, 16384, 16384, 1.0), 26843545.6, 1e-3);
    // A zero denominator gives 0, not infinity, so a figure without a base stays printable.
    EXPECT_EQ(ratio(1.0, 0.0), 0.0);
    EXPECT_DOUBLE_EQ(ratio(3.0, 4.0), 0.75);
}

// The expected strings include the surrounding quotes: jsonString returns a complete JSON literal,
// to be put into the text as it is.
TEST(JsonText, StringsAreEscaped) {
    EXPECT_EQ(jsonString("llvmpipe (LLVM 15.0.6, 256 bits)"), "\"llvmpipe (LLVM 15.0.6, 256 bits)\"");
    EXPECT_EQ(jsonString("a\"b\\c"), "\"a\\\"b\\\\c\"");
    EXPECT_EQ(jsonString("tab\there\nnew"), "\"tab\\u0009here\\u000anew\"");
    // A null pointer becomes an empty literal, not the word null.
    EXPECT_EQ(jsonString(nullptr), "\"\"");
    // Where char is signed these bytes are negative, so a plain "less than 0x20" test would
    // wrongly escape them as control characters.
    EXPECT_EQ(jsonString("na\xc4\x8d\xc3\xadtania"), "\"na\xc4\x8d\xc3\xadtania\""); // UTF-8 passes through
}

TEST(JsonText, NumbersAreFiniteOrNull) {
    EXPECT_EQ(jsonNumber(0.5), "0.5");
    // The second argument is a count of significant digits, not of decimals: 1234.5678 with 6
    // becomes 1234.57, and 208 with 10 gets no trailing zeros.
    EXPECT_EQ(jsonNumber(208, 10), "208");
    EXPECT_EQ(jsonNumber(1234.5678, 6), "1234.57");
    // JSON has no notation for infinity or NaN; printing them would make the whole report
    // unreadable to a parser.
    EXPECT_EQ(jsonNumber(std::numeric_limits<double>::infinity()), "null");
    EXPECT_EQ(jsonNumber(std::nan("")), "null");
}

TEST(ProcessMemory, FieldsOfTheStatusText) {
    // Padding differs from field to field, and the last two lines are there to be refused: one
    // number has no unit, the other a unit that is not kB.
    const char* status = "Name:\tcorvelle\nVmPeak:\t  300000 kB\nVmHWM:\t   98765 kB\nVmRSS:\t   91234 kB\n"
                         "RssAnon:\t   23000 kB\nThreads:\t17\nVmBad:\t 12 pages\n";
    EXPECT_EQ(statusFieldKiB(status, "VmHWM"), 98765);
    EXPECT_EQ(statusFieldKiB(status, "VmRSS"), 91234);
    EXPECT_EQ(statusFieldKiB(status, "RssAnon"), 23000);
    // -1 means no figure, which keeps it apart from a field that really is 0 kB.
    EXPECT_EQ(statusFieldKiB(status, "VmSwap"), -1);  // missing
    EXPECT_EQ(statusFieldKiB(status, "Threads"), -1); // not in kB
    EXPECT_EQ(statusFieldKiB(status, "VmBad"), -1);
    EXPECT_EQ(statusFieldKiB(status, "Vm"), -1); // a prefix of a name is not the name
    EXPECT_EQ(statusFieldKiB(nullptr, "VmRSS"), -1);
}

// Runs against the live kernel text, so only relations can be checked, not values. The resident
// size is read first: its high-water mark, read afterwards, covers it, whereas in the other order
// the size could grow past the mark between the two reads.
TEST(ProcessMemory, ThisProcessHasResidentMemory) {
    const long rss = currentStatusKiB("VmRSS");
    EXPECT_GT(rss, 0);
    EXPECT_GE(currentStatusKiB("VmHWM"), rss);
}

TEST(MachineInfo, FieldsOfTheProcessorText) {
    // Two processors with different names show which one is taken; the first name also ends in
    // blanks and a carriage return, and tabs stand before the colons.
    const char* cpuinfo =
        "processor\t: 0\nvendor_id\t: AuthenticAMD\n"
        "model name\t: AMD EPYC 7B13 64-Core Processor  \r\nmodel\t\t: 1\nflags\t\t: fpu\n\n"
        "processor\t: 1\nmodel name\t: another\n";
    const struct {
        const char* name;
        const char* value;
    } cases[] = {
        {"model name", "AMD EPYC 7B13 64-Core Processor"}, // the first processor's, trailing blanks cut
        {"model", "1"},                                    // not the prefix of "model name"
        {"vendor_id", "AuthenticAMD"},
        {"cache size", ""},
        {"", ""},
    };
    // The field's name is added to a failure, as all cases share this one line.
    for (const auto& c : cases) EXPECT_EQ(cpuinfoField(cpuinfo, c.name), c.value) << c.name;
    EXPECT_EQ(cpuinfoField("model name", "model name"), ""); // no colon, no value
    EXPECT_EQ(cpuinfoField(nullptr, "model name"), "");
    // Asks the real machine, where nothing but a positive count can be relied on.
    EXPECT_GT(thisMachine().processors, 0);
}

// Six rounds of two frames a side. The program's frames take `programSeconds` in every round; a
// floor's take its seconds times RoundFactors, so that the rounds' ratios are the floor's seconds
// over the program's times those factors, whose median is 1 and whose ends (the interval of six
// rounds) are 0.98 and 1.02. Processor time per frame: program 50 ms (5 on the drawing thread),
// ideal loop 45 (3), minimal floor 40 (2).
const double RoundFactors[] = {1.0, 1.01, 0.99, 1.02, 0.98, 1.0};

// Adds six rounds to one side and keeps its three records in step: the single frames, the rounds
// and the processor totals. Processor time comes in as ms per frame and is stored in seconds per
// round: 50 ms become 2 x 50 / 1000 = 0.1 s, over six rounds 0.6 s, which over 12 frames is 50 ms
// again.
void addRounds(SideSamples& side, double seconds, bool varies, double cpuMs, double mainThreadMs,
               double copy) {
    for (double factor : RoundFactors) {
        // Only the floors vary; the program's equal rounds make each round's ratio depend on the
        // floor alone.
        const double frame = seconds * (varies ? factor : 1.0);
        side.frameSeconds.insert(side.frameSeconds.end(), 2, frame);
        side.copySeconds.insert(side.copySeconds.end(), 2, copy);
        // Four of the five values cover the whole round of two frames; the copy time is the one
        // passed on per frame.
        side.rounds.push_back({2, 2 * frame, 2 * cpuMs / 1000, 2 * mainThreadMs / 1000, copy});
        side.cpuSeconds += 2 * cpuMs / 1000;
        side.mainThreadCpuSeconds += 2 * mainThreadMs / 1000;
    }
}

// The program's rounds must be there already: the loop runs over them and pairs round i of the
// floor with round i of the program.
void addFloor(FloorSamples& floor, const SideSamples& program, double seconds, double cpuMs,
              double mainThreadMs) {
    floor.measured = true;
    addRounds(floor.samples, seconds, true, cpuMs, mainThreadMs, 0.0004);
    // Floor seconds over program seconds is the program's frame rate over the floor's, as both
    // rounds have two frames: 0.098 / 0.100 = 0.98, the program being the slower one.
    for (std::size_t i = 0; i < program.rounds.size(); ++i)
        floor.roundRatios.push_back(floor.samples.rounds[i].seconds / program.rounds[i].seconds);
}

// Puts a finished run together without measuring anything. The program side is filled before the
// floors, which take their ratios from it; a minimalSeconds of 0 leaves the minimal floor out.
RunResult measuredRun(BenchMode mode, int layers, double programSeconds, double idealSeconds,
                      double minimalSeconds = 0.0) {
    RunResult run;
    run.config.mode = mode;
    run.drawnLayers = layers;
    run.textureSize = 128;
    run.blurMode = 0;
    // The reason and the 12.5 s are simply set; they are not worked out from the frames, whose
    // times add up to only 1.2 s at 0.100 s each.
    run.stop = StopReason::Precise;
    run.seconds = 12.5;
    addRounds(run.program, programSeconds, false, 50, 5, 0.0005);
    addFloor(run.ideal, run.program, idealSeconds, 45, 3);
    if (minimalSeconds > 0.0) addFloor(run.minimal, run.program, minimalSeconds, 40, 2);
    return run;
}

// Fixed values, so that the reports can be compared with literal text. The command line is printed
// as given and says fill even in tests that report a default run; tests that need something else
// change their own copy.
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
    env.machine = {"bench-host", "AMD EPYC", 15, "Linux"};
    env.programVisual = {8, 8, 8, 0, 32};
    env.minimalOpen = true;
    env.minimalVisual = {8, 8, 8, 0, 0};
    env.peakResidentKiB = 1234;
    return env;
}

// Each part is looked for on its own from the start of the text, so neither order nor number of
// occurrences is checked. A part that must belong to one place has to be long enough to be found
// only there. A miss prints the part and the whole text, and the other parts are still tried.
void expectParts(const std::string& text, const std::vector<std::string>& parts) {
    for (const std::string& part : parts)
        EXPECT_NE(text.find(part), std::string::npos) << part << "\n" << text;
}

// Follows two runs into the JSON: a fill run with both floors, whose main ratio is the minimal
// floor's, and a default run with the ideal loop only.
TEST(BenchReport, JsonHoldsTheHeaderAndEveryRunWithBothRatiosAndTheirIntervals) {
    BenchOptions options;
    options.minimalWith.text = true;
    // Fill mode is what makes the expected frames_per_round 1.
    options.mode = BenchMode::Fill;
    const std::vector<RunResult> runs = {measuredRun(BenchMode::Fill, 208, 0.100, 0.098, 0.095),
                                         measuredRun(BenchMode::Default, 10, 0.010, 0.008)};
    const std::string json = jsonReport(options, environment(), runs);
    // The low end of a floor's frame rate comes from its slowest round: 1 / (0.098 x 1.02) =
    // 10.004, and the high end from 1 / (0.098 x 0.98) = 10.4123. The extra processor time is the
    // program's less the floor's, 50 - 45 = 5 ms. The coverage of 0.9688 is 1 - 2 / 2^6, the
    // chance that the smallest and largest of six rounds enclose the median.
    expectParts(
        json,
        {
            "{\"program_version\":\"1.0.0\",\"commit\":\"0123456789ab\",\"date\":\"2026-12-23T14:41:23Z\","
            "\"command_line\":\"corvelle-bench --mode fill\",\"machine\":{\"host\":\"bench-host\","
            "\"processor\":\"AMD EPYC\",\"processors\":15,\"system\":\"Linux\"},\"vendor\":\"Mesa\","
            "\"renderer\":\"llvmpipe\"",
            "\"visual\":{\"program\":{\"red\":8,\"green\":8,\"blue\":8,\"alpha\":0,\"depth\":32},"
            "\"minimal\":{\"red\":8,\"green\":8,\"blue\":8,\"alpha\":0,\"depth\":0}}",
            "\"lp_num_threads\":null",
            "\"frame_end\":\"swap\",\"frame_rates_measured\":true",
            "\"minimal_with\":[\"text\"]",
            // Until precise: no fixed count; one frame a turn in fill mode.
            "\"frames_per_round\":1,\"rounds\":null,\"precision\":0.02,\"time_limit_s\":60,"
            "\"interval_level\":0.95",
            "\"peak_resident_kib\":1234",
            "\"mode\":\"fill\",\"layers\":208,\"texture\":128,\"blur\":\"radial\","
            "\"stop\":{\"reason\":\"precise\",\"rounds\":6,\"seconds\":12.5},\"main_ratio\":\"minimal_"
            "ratio\"",
            // 208 x 800 x 600 texels at 10 frames per second, in every round alike.
            "\"mtexel_per_s\":998.4",
            "\"copy_ms\":0.5,\"cpu_ms\":50,\"main_thread_cpu_ms\":5,\"allocations_per_frame\":0,"
            "\"per_round\":{\"fps\":{\"median\":10,\"low\":10,\"high\":10,\"coverage\":0.9688,\"rounds\":6},"
            "\"mtexel_per_s\":{\"median\":998.4,\"low\":998.4,\"high\":998.4,",
            // The floors' rounds: their seconds times 0.98 to 1.02.
            "\"fps\":{\"median\":10.2041,\"low\":10.004,\"high\":10.4123,",
            "\"ratio\":{\"fps\":0.98,\"mtexel_per_s\":0.98,\"round_median\":0.98,\"round_min\":0.9604,"
            "\"round_max\":0.9996,\"extra_cpu_ms\":5,\"extra_main_thread_cpu_ms\":2,"
            "\"interval\":{\"median\":0.98,\"low\":0.9604,\"high\":0.9996,\"coverage\":0.9688,\"rounds\":6},"
            "\"extra_cpu_ms_interval\":{\"median\":5,\"low\":5,\"high\":5,",
            "\"rounds\":[0.98,0.9898,0.9702,0.9996,0.9604,0.98]}",
            "\"minimal_ratio\":{\"fps\":0.95,\"mtexel_per_s\":0.95,\"round_median\":0.95,\"round_min\":0.931,"
            "\"round_max\":0.969,\"extra_cpu_ms\":10,\"extra_main_thread_cpu_ms\":3,"
            "\"interval\":{\"median\":0.95,\"low\":0.931,\"high\":0.969,",
            // The default mode's main ratio is the ideal loop's.
            "\"mode\":\"default\",\"layers\":10,\"texture\":128,\"blur\":\"radial\","
            "\"stop\":{\"reason\":\"precise\",\"rounds\":6,\"seconds\":12.5},\"main_ratio\":\"ratio\"",
            "\"ratio\":{\"fps\":0.8,\"mtexel_per_s\":0.8,\"round_median\":0.8,",
        });
    // The second run measured no minimal floor, so it has neither its figures nor its ratio.
    const std::size_t second = json.find("\"mode\":\"default\"");
    // Must stop the test: a search that starts from npos finds nothing, so the two checks after it
    // would pass without having looked at any text.
    ASSERT_NE(second, std::string::npos);
    // Searched from the second run onwards, because the first run does have these entries.
    EXPECT_EQ(json.find("\"minimal\":{\"frames\"", second), std::string::npos);
    EXPECT_EQ(json.find("minimal_ratio", second), std::string::npos);
    EXPECT_EQ(json.back(), '\n');
    EXPECT_EQ(json.front(), '{');
}

// With five rounds even the smallest and largest enclose the median with a chance of only 1 - 2 /
// 2^5 = 0.9375, below the level of 0.95; six is the first count that reaches it. The median itself
// is still reported.
TEST(BenchReport, FewerRoundsThanAnIntervalNeedsLeaveItsEndsOut) {
    RunResult run = measuredRun(BenchMode::Default, 10, 0.010, 0.008);
    run.stop = StopReason::Rounds;
    // The rounds of both sides and the ratios are cut alike, since ratio i belongs to round i of
    // each side. The factors left, 0.98 to 1.02, still have the median 1, hence 0.8.
    for (SideSamples* side : {&run.program, &run.ideal.samples}) side->rounds.resize(5);
    run.ideal.roundRatios.resize(5);
    BenchOptions options;
    options.rounds = 5;
    options.floors.minimal = false;
    const std::string json = jsonReport(options, environment(), {run});
    expectParts(json,
                {"\"rounds\":5,\"precision\"", "\"stop\":{\"reason\":\"rounds\",\"rounds\":5,",
                 "\"interval\":{\"median\":0.8,\"low\":null,\"high\":null,\"coverage\":null,\"rounds\":5}"});
    const std::string text = textReport(options, environment(), {run});
    expectParts(text, {"ended: 5 rounds as asked, 12.5 s; program/ideal within no interval yet\n",
                       "program/ideal:   0.800 [needs 6 rounds] (no interval yet), the main ratio;"});
}

TEST(BenchReport, JsonWithoutACommitOrFloorWindow) {
    BenchEnvironment env = environment();
    // A missing commit is to appear as null, not as an empty string.
    env.commit.clear();
    // The environment still holds a minimal visual; the flag alone decides that null is printed
    // for it.
    env.minimalOpen = false;
    env.machine = {"", "", 0, "Linux"};
    BenchOptions options;
    options.floors.minimal = false;
    const std::string json = jsonReport(options, env, {measuredRun(BenchMode::Default, 10, 0.010, 0.008)});
    expectParts(json, {"\"commit\":null", ",\"minimal\":null}", "\"minimal_with\":[]",
                       "\"machine\":{\"host\":null,\"processor\":null,\"processors\":0,"});
}

// Checks the header line by line, then the table and ratio lines of one default run with both
// floors.
TEST(BenchReport, TextHeaderNamesTheProgramTheMachineTheDriverAndTheVisuals) {
    BenchOptions options;
    options.frameEnd = FrameEnd::Finish;
    // The header tells what was asked for, 6 rounds a run, while the "ended" line tells the run's
    // own stop reason, here still Precise.
    options.rounds = 6;
    BenchEnvironment env = environment();
    env.lpNumThreads = "4";
    const std::string text =
        textReport(options, env, {measuredRun(BenchMode::Default, 10, 0.010, 0.008, 0.005)});
    // rfind with position 0 can match only at the very start, so the result 0 means that the text
    // begins with this header.
    EXPECT_EQ(text.rfind("corvelle-bench 1.0.0 (commit 0123456789ab), 2026-12-23T14:41:23Z\n"
                         "command: corvelle-bench --mode fill\n"
                         "machine: 15 processors, AMD EPYC (Linux, host bench-host)\n"
                         "GL_VENDOR:   Mesa\nGL_RENDERER: llvmpipe\nGL_VERSION:  4.5 Mesa\n"
                         "visual: program R8 G8 B8 A0, depth 32; minimal floor R8 G8 B8 A0, depth 0\n",
                         0),
              0u)
        << text;
    // The +/-2.0 % is half the interval's width over its median: (0.816 - 0.784) / 2 / 0.8 = 0.02.
    // The fill rate is 10 x 800 x 600 texels at 100 frames per second, 480 Mtexel/s. The last part
    // starts with a newline so that it matches the minimal floor's own row and not
    // "program/minimal".
    expectParts(
        text,
        {
            "frames end with glFinish",
            "LP_NUM_THREADS 4",
            "10 frames a side and round, 3 warm-up; 6 rounds a run\n",
            "ended: precise: program/ideal within +/-2.0 % (asked +/-2 %) after 6 rounds, 12.5 s\n",
            "program   100.00 [100.00, 100.00]     480.0 [480.0, 480.0]           0.500 [0.500, 0.500]     "
            "50.000 [50.000, 50.000]     5.000 [5.000, 5.000]\n",
            "ideal     125.00 [122.55, 127.55]",
            "frame ms over all 12 frames (their spread, not a precision): program 10.000 (p10 10.000, p90 "
            "10.000); ideal 8.000",
            "program/ideal:   0.800 [0.784, 0.816] (+/-2.0 %), the main ratio; rounds 0.784 to 0.816; "
            "processor time per frame 5.000 [5.000, 5.000] ms, drawing thread 2.000 [2.000, 2.000] ms\n",
            "program/minimal: 0.500 [0.490, 0.510] (+/-2.0 %); rounds 0.490 to 0.510; processor time per "
            "frame 10.000 [10.000, 10.000] ms, drawing thread 3.000 [3.000, 3.000] ms\n",
            "\nminimal   ",
        });
}

TEST(BenchReport, TextSaysWhatEndedEachRun) {
    BenchOptions options;
    // Differs from the 2 % that the rounds reach, so the asked and the reached precision cannot be
    // mixed up in the text unnoticed.
    options.precision = 0.01;
    options.timeLimitSeconds = 30;
    const struct {
        StopReason stop;
        const char* ended;
    } cases[] = {
        {StopReason::Rounds, "ended: 6 rounds as asked, 12.5 s; program/ideal within +/-2.0 %\n"},
        {StopReason::Precise,
         "ended: precise: program/ideal within +/-2.0 % (asked +/-1 %) after 6 rounds, 12.5 s\n"},
        {StopReason::TimeLimit,
         "ended: time limit: 12.5 s of 30 s after 6 rounds; program/ideal within +/-2.0 % (asked +/-1 %)\n"},
    };
    for (const auto& c : cases) {
        RunResult run = measuredRun(BenchMode::Default, 10, 0.010, 0.008);
        // The wording goes by this reason alone; the figures are the same in all three cases.
        run.stop = c.stop;
        expectParts(textReport(options, environment(), {run}), {c.ended});
    }
    // Without any run the header is still written and states the stopping rule.
    expectParts(textReport(options, environment(), {}),
                {"rounds until the main ratio is within +/-1 % or 30 s a run\n"});
}

// The samples are those of an ordinary fill run, so the missing figures are left out by the report
// and not absent from its input. Processor times do not depend on the swap's wait and stay: 50 -
// 40 = 10 ms extra against the minimal floor.
TEST(BenchReport, OffscreenSwapLeavesOutEveryFigureThatNeedsItsWait) {
    BenchOptions options;
    options.offscreen = true;
    options.rounds = 6;
    options.mode = BenchMode::Fill;
    const std::vector<RunResult> runs = {measuredRun(BenchMode::Fill, 208, 0.100, 0.098, 0.095)};
    const std::string json = jsonReport(options, environment(), runs);
    expectParts(json, {"\"frame_rates_measured\":false",
                       "\"program\":{\"frames\":12,\"median_ms\":null,\"p10_ms\":null,\"p90_ms\":null,"
                       "\"min_ms\":null,\"max_ms\":null,\"fps\":null,\"mtexel_per_s\":null,\"copy_ms\":null,"
                       "\"cpu_ms\":50,\"main_thread_cpu_ms\":5,\"allocations_per_frame\":0,"
                       "\"per_round\":{\"fps\":{\"median\":null,\"low\":null,",
                       "\"minimal_ratio\":{\"fps\":null,\"mtexel_per_s\":null,\"round_median\":null,"
                       "\"round_min\":null,\"round_max\":null,\"extra_cpu_ms\":10,",
                       "\"rounds\":[null,null,null,null,null,null]"});
    // The fill rate that these samples would give must not slip through anywhere, in whatever
    // field.
    EXPECT_EQ(json.find("998.4"), std::string::npos);
    const std::string text = textReport(options, environment(), runs);
    expectParts(text,
                {"note: the offscreen driver's swap does not wait for the frame, so frame times, frame and "
                 "fill rates, copy times and the ratios are left out",
                 "program   not measured                not measured",
                 "program/minimal: not measured; processor time per frame 10.000 [10.000, 10.000] ms"});
    EXPECT_EQ(text.find("frame ms over all"), std::string::npos);
    // The line ends after the stop reason, where an ordinary run goes on with its rates and
    // ratios.
    EXPECT_EQ(progressLine(options, 1, 1, runs[0]),
              "corvelle-bench: run 1/1 done (fill, 208 layers, texture 128, radial) after 6 rounds, 12.5 s "
              "(precise)\n");
}

TEST(BenchReport, CsvHasARowPerRunAndSide) {
    BenchOptions options;
    BenchEnvironment env = environment();
    // The comma in the name forces the field to be quoted.
    env.renderer = "llvmpipe (LLVM 15.0.6, 256 bits)";
    const std::string csv = csvReport(options, env,
                                      {measuredRun(BenchMode::Fill, 208, 0.100, 0.098, 0.095),
                                       measuredRun(BenchMode::Default, 10, 0.010, 0.008)});
    std::vector<std::string> lines;
    for (std::size_t start = 0; start < csv.size();) {
        const std::size_t end = csv.find('\n', start);
        // Also keeps the loop finite: npos + 1 wraps round to 0, and the splitting would begin
        // again from the start.
        ASSERT_NE(end, std::string::npos) << "the last line has no newline";
        lines.push_back(csv.substr(start, end - start));
        start = end + 1;
    }
    // The header, then program, ideal and minimal of the first run, then program and ideal of the
    // second.
    ASSERT_EQ(lines.size(), 1u + 3u + 2u);
    EXPECT_EQ(
        lines[0],
        "date,program_version,commit,host,renderer,width,height,mode,layers,texture,blur,rounds,stop,side,"
        "frames,median_ms,p10_ms,p90_ms,min_ms,max_ms,fps,fps_round_median,fps_low,fps_high,mtexel_per_s,"
        "mtexel_round_median,mtexel_low,mtexel_high,copy_ms,cpu_ms,main_thread_cpu_ms,allocations_per_frame,"
        "program_ratio,round_median,round_min,round_max,ratio_low,ratio_high,main_ratio");
    const std::string common =
        "2026-12-23T14:41:23Z,1.0.0,0123456789ab,bench-host,\"llvmpipe (LLVM 15.0.6, 256 bits)\",800,600,";
    // The seven empty fields at the end are the ratio columns, which have no meaning for the
    // program's own row.
    EXPECT_EQ(lines[1], common +
                            "fill,208,128,radial,6,precise,program,12,100,100,100,100,100,10,10,10,10,998.4,"
                            "998.4,998.4,998.4,0.5,50,5,0,,,,,,,");
    // The 12 frames come in pairs from 93.1 to 96.9 ms. The tenth percentile lies at position 1.1,
    // between 93.1 and 94.05: 93.195; the ninetieth at 9.9, between 95.95 and 96.9: 96.805.
    // Allocations are left empty for a floor.
    EXPECT_EQ(lines[3],
              common + "fill,208,128,radial,6,precise,minimal,12,95,93.195,96.805,93.1,96.9,10.5263,10.5263,"
                       "10.3199,10.7411,1050.95,1050.95,1030.34,1072.4,0.4,40,2,,0.95,0.95,0.931,0.969,"
                       "0.931,0.969,yes");
    // The ideal loop's row of the fill run, where the minimal floor gives the main ratio; in the
    // default run's ideal row below it is the other way round.
    EXPECT_EQ(lines[2].substr(lines[2].size() - 3), ",no");
    // 33 characters reach just to the first letter of the side, enough to tell ideal from program.
    EXPECT_EQ(lines[5].substr(common.size(), 33), "default,10,128,radial,6,precise,i");
    EXPECT_EQ(lines[5].substr(lines[5].size() - 4), ",yes");
    // Every row has as many fields as the header (the renderer's comma is inside its quotes).
    for (const std::string& line : lines) {
        // Starts at 1, as n separating commas make n + 1 fields.
        int fields = 1;
        bool quoted = false;
        for (char c : line) {
            // Each quote switches between inside and outside, so only commas outside quotes are
            // counted.
            if (c == '"') quoted = !quoted;
            if (c == ',' && !quoted) ++fields;
        }
        EXPECT_EQ(fields, 39) << line;
    }
}

// The ends of the first interval, 0.9604 and 0.9996, are rounded to three decimals, which is why
// the upper one reads 1.000.
TEST(BenchReport, ProgressLineOfAFinishedRun) {
    BenchOptions options;
    EXPECT_EQ(
        progressLine(options, 2, 11, measuredRun(BenchMode::Fill, 208, 0.100, 0.098, 0.095)),
        "corvelle-bench: run 2/11 done (fill, 208 layers, texture 128, radial) after 6 rounds, 12.5 s "
        "(precise): 10.0 fps, 998.4 Mtexel/s; 0.980 [0.960, 1.000] of the ideal loop; 0.950 [0.931, 0.969] "
        "of the minimal floor\n");
}

// The cases sit on the calendar's edges: the epoch, the second before it, where division has to
// round down and not towards zero, the leap day of a century year divisible by 400, the last
// second of another leap day, and the start of a century year that has none.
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
