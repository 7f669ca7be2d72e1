/*
 * Turns the samples of finished runs into a text report, a JSON object, CSV lines and a progress
 * line, all returned as strings for the caller to write. Each of these calls runFigures for a run,
 * which summarizes the program and every measured floor, then compares the program with each
 * floor; the rest is formatting. Figures come in two kinds, pooled over all frames of a run and as
 * the median of its rounds with an interval. A figure that means nothing is carried as NaN and
 * becomes "not measured" in tables, null in JSON and an empty field in CSV.
 */
#include "bench/bench_report.h"

#include "bench/frame_stats.h"
#include "bench/json_text.h"
#include "bench/round_interval.h"

#include <cmath>
#include <cstdio>
#include <ctime>
#include <limits>

namespace {

// Every figure of a side: over all of its frames (the spread of frame times, and the whole run's
// throughput), and per round, the median of the rounds with its interval.
struct SideFigures {
    // Pooled over the run, like the plain numbers below it. A long round weighs more here than a
    // short one, so these may differ from the round medians at the end of the struct.
    FrameStats frames;
    double mtexelPerSecond = 0.0;
    double copyMedianMs = 0.0;
    double cpuMs = 0.0;        // processor time per frame, all threads
    double mainThreadMs = 0.0; // processor time per frame, the drawing thread
    double allocationsPerFrame = 0.0;
    // One value is taken per round before the median, so a single disturbed round moves these
    // little.
    RoundInterval fps, mtexel, copyMs, roundCpuMs, roundMainThreadMs;
};

// NaN survives later arithmetic, so a difference or product of an unmeasured figure stays
// unmeasured. It never equals itself, so test it with isnan.
constexpr double NotMeasured = std::numeric_limits<double>::quiet_NaN();

double perFrame(double value, int frames) {
    // 30 ms over 10 frames is 3 ms; a round without frames gives NaN instead of a division by
    // zero.
    return frames > 0 ? value / frames : NotMeasured;
}

// Frame times, rates and copy times are left out (NaN, null in JSON) when the frames' end did not
// wait for the drawing.
SideFigures figures(const SideSamples& samples, int layers, int width, int height, bool ratesMeasured) {
    SideFigures out;
    out.frames = summarizeFrames(samples.frameSeconds);
    // Built on the frame rate from the line above, so the summary has to come first.
    out.mtexelPerSecond = layerMegatexelsPerSecond(layers, width, height, out.frames.fps);
    out.copyMedianMs = quantile(samples.copySeconds, 0.5) * 1000.0;
    // Total processor time divided by the number of frames: 1.2 s over 300 frames is 4 ms. It
    // covers the threads' work together, so it can exceed the time a frame took.
    out.cpuMs = ratio(samples.cpuSeconds * 1000.0, out.frames.frames);
    out.mainThreadMs = ratio(samples.mainThreadCpuSeconds * 1000.0, out.frames.frames);
    out.allocationsPerFrame = ratio(static_cast<double>(samples.allocations), out.frames.frames);
    // One entry per round in each list, in the order of the rounds.
    std::vector<double> fps, mtexel, copy, cpu, mainThread;
    for (const RoundSample& round : samples.rounds) {
        fps.push_back(ratio(round.frames, round.seconds));
        // Uses the rate just pushed, so the two lists stay in step.
        mtexel.push_back(layerMegatexelsPerSecond(layers, width, height, fps.back()));
        copy.push_back(round.copySeconds * 1000.0);
        cpu.push_back(perFrame(round.cpuSeconds * 1000.0, round.frames));
        mainThread.push_back(perFrame(round.mainThreadCpuSeconds * 1000.0, round.frames));
    }
    out.fps = medianInterval(fps);
    out.mtexel = medianInterval(mtexel);
    out.copyMs = medianInterval(copy);
    out.roundCpuMs = medianInterval(cpu);
    out.roundMainThreadMs = medianInterval(mainThread);
    // Runs after everything is computed and overwrites only what depends on elapsed time. The
    // frame count, processor times and allocations remain, since they do not need the frame's end
    // to wait.
    if (!ratesMeasured) {
        for (double* figure : {&out.frames.medianMs, &out.frames.p10Ms, &out.frames.p90Ms, &out.frames.minMs,
                               &out.frames.maxMs, &out.frames.fps, &out.mtexelPerSecond, &out.copyMedianMs})
            *figure = NotMeasured;
        for (RoundInterval* figure : {&out.fps, &out.mtexel, &out.copyMs}) *figure = RoundInterval{};
        // The reset above drops the bounds, and the NaN median is what intervalText looks at first
        // to print "not measured".
        out.fps.median = out.mtexel.median = out.copyMs.median = NotMeasured;
    }
    return out;
}

// The program against one floor: pooled over all rounds, and round by round.
struct Comparison {
    // The program's rate over the floor's: 0.95 means that the program reaches 95 % of the floor's
    // frame rate.
    double fps = 0.0;
    double mtexelPerSecond = 0.0;
    // The lowest and highest ratio of a single round, a plain range and not a confidence interval.
    double roundMin = 0.0, roundMax = 0.0;
    RoundInterval interval;                  // of the rounds' ratios, with their median
    double extraCpuMs = 0.0;                 // the program's processor time per frame beyond the floor's
    double extraMainThreadMs = 0.0;          // the same on the drawing thread
    RoundInterval extraCpu, extraMainThread; // the same round by round
};

Comparison compare(const SideSamples& programSamples, const SideFigures& program, const FloorSamples& floor,
                   const SideFigures& floorFigures, bool ratesMeasured) {
    // Both sides' figures must be complete before this is called, as the pooled ratios and
    // differences are taken from them; the round values come from the samples themselves.
    Comparison c;
    c.fps = ratio(program.frames.fps, floorFigures.frames.fps);
    c.mtexelPerSecond = ratio(program.mtexelPerSecond, floorFigures.mtexelPerSecond);
    // The quantiles 0 and 1 are the smallest and the largest round ratio.
    c.roundMin = quantile(floor.roundRatios, 0.0);
    c.roundMax = quantile(floor.roundRatios, 1.0);
    c.interval = medianInterval(floor.roundRatios);
    if (!ratesMeasured) {
        // The round ratios in the samples are ordinary numbers even when the frames' end did not
        // wait, so the results drawn from them have to be blanked here.
        c.fps = c.mtexelPerSecond = c.roundMin = c.roundMax = NotMeasured;
        c.interval = RoundInterval{};
        c.interval.median = NotMeasured;
    }
    // Positive when the program uses more processor time than the floor. These stay valid without
    // frame rates, so they are outside the block above.
    c.extraCpuMs = program.cpuMs - floorFigures.cpuMs;
    c.extraMainThreadMs = program.mainThreadMs - floorFigures.mainThreadMs;
    std::vector<double> cpu, mainThread;
    const std::vector<RoundSample>& ours = programSamples.rounds;
    const std::vector<RoundSample>& theirs = floor.samples.rounds;
    // Pairs the sides by round number and stops at the shorter list. The median of paired
    // differences is not the difference of medians: with 5, 9, 6 ms against 4, 8, 3 ms the
    // differences are 1, 1, 3 and their median 1, while the medians 6 and 4 differ by 2.
    for (std::size_t i = 0; i < ours.size() && i < theirs.size(); ++i) {
        cpu.push_back(perFrame(ours[i].cpuSeconds * 1000.0, ours[i].frames) -
                      perFrame(theirs[i].cpuSeconds * 1000.0, theirs[i].frames));
        mainThread.push_back(perFrame(ours[i].mainThreadCpuSeconds * 1000.0, ours[i].frames) -
                             perFrame(theirs[i].mainThreadCpuSeconds * 1000.0, theirs[i].frames));
    }
    c.extraCpu = medianInterval(cpu);
    c.extraMainThread = medianInterval(mainThread);
    return c;
}

// The figures of one run's sides and comparisons, computed once for every output.
struct RunFigures {
    SideFigures program;
    struct Floor {
        // The name heads the text rows, fills the CSV side column and is the JSON key of the
        // floor's own figures, so changing it changes the output formats.
        const char* name;    // "ideal" or "minimal"
        const char* jsonKey; // "ratio" or "minimal_ratio"
        const char* longName;
        // Points into the RunResult given to runFigures, so that run must outlive these figures.
        const FloorSamples* samples;
        SideFigures figures;
        Comparison comparison;
        // Set for the floor that mainFloor picks; its ratio is the one quoted when telling why the
        // run ended.
        bool main;
    };
    std::vector<Floor> floors;
};

RunFigures runFigures(const BenchOptions& options, const RunResult& run) {
    const bool rates = frameRatesMeasured(options);
    RunFigures out;
    // Uses the layers actually drawn, not a requested count, and the same number for the floors
    // below, so that fill rates compare like with like.
    out.program = figures(run.program, run.drawnLayers, options.width, options.height, rates);
    // Compared by address further down, so it has to point at the run's own `ideal` or `minimal`
    // member; a copy would match neither.
    const FloorSamples* main = mainFloor(run);
    // This order, ideal before minimal, is the order of rows and keys in all outputs.
    const struct {
        const char* name;
        const char* jsonKey;
        const char* longName;
        const FloorSamples* floor;
    } floors[] = {{"ideal", "ratio", "the ideal loop", &run.ideal},
                  {"minimal", "minimal_ratio", "the minimal floor", &run.minimal}};
    for (const auto& f : floors) {
        // A floor that was not measured is left out altogether, so the reports can loop over
        // `floors` without testing again.
        if (!f.floor->measured) continue;
        const SideFigures side =
            figures(f.floor->samples, run.drawnLayers, options.width, options.height, rates);
        // The braces follow the member order of Floor; a member added there needs its value in the
        // same place here.
        out.floors.push_back({f.name, f.jsonKey, f.longName, f.floor, side,
                              compare(run.program, out.program, *f.floor, side, rates), f.floor == main});
    }
    return out;
}

const char* modeName(BenchMode mode) {
    return mode == BenchMode::Fill ? "fill" : "default";
}

std::string versionText(const BenchEnvironment& env) {
    // Without a known commit the parentheses go too, leaving just the version.
    return env.programVersion + (env.commit.empty() ? "" : " (commit " + env.commit + ")");
}

std::string visualText(const VisualBits& bits) {
    char text[80];
    std::snprintf(text, sizeof text, "R%d G%d B%d A%d, depth %d", bits.red, bits.green, bits.blue, bits.alpha,
                  bits.depth);
    return text;
}

std::string visualJson(const VisualBits& bits) {
    return "{\"red\":" + jsonNumber(bits.red, 10) + ",\"green\":" + jsonNumber(bits.green, 10) +
           ",\"blue\":" + jsonNumber(bits.blue, 10) + ",\"alpha\":" + jsonNumber(bits.alpha, 10) +
           ",\"depth\":" + jsonNumber(bits.depth, 10) + "}";
}

std::string optionalString(const std::string& text) {
    // An empty string means that the value is not known, which JSON readers can tell from real
    // text by the null.
    return text.empty() ? std::string("null") : jsonString(text.c_str());
}

std::string machineText(const MachineInfo& machine) {
    std::string out = std::to_string(machine.processors) + " processors";
    // Processor and host are optional and take their punctuation with them when absent; the count
    // and the system are always printed.
    if (!machine.processor.empty()) out += ", " + machine.processor;
    out += " (" + machine.system + (machine.host.empty() ? "" : ", host " + machine.host) + ")";
    return out;
}

std::string machineJson(const MachineInfo& machine) {
    return "{\"host\":" + optionalString(machine.host) +
           ",\"processor\":" + optionalString(machine.processor) +
           ",\"processors\":" + jsonNumber(machine.processors, 10) +
           ",\"system\":" + jsonString(machine.system.c_str()) + "}";
}

// "21.9 [21.5, 22.3]" with `digits` after the point; the bounds replaced by why there are none.
std::string intervalText(const RoundInterval& interval, int digits) {
    char text[160];
    // Must come before the look at the bounds: a blanked interval has none, and would otherwise be
    // printed as one that needs more rounds.
    if (std::isnan(interval.median)) return "not measured";
    if (interval.bounded)
        std::snprintf(text, sizeof text, "%.*f [%.*f, %.*f]", digits, interval.median, digits, interval.low,
                      digits, interval.high);
    else
        std::snprintf(text, sizeof text, "%.*f [needs %d rounds]", digits, interval.median,
                      MinIntervalRounds);
    return text;
}

// The interval's reach either side of its median, as "+/-1.4 %" (ASCII: a Windows console shows UTF-8
// wrongly).
std::string reachText(const RoundInterval& interval) {
    const double reach = relativeHalfWidth(interval);
    // An infinite reach stands for an interval without usable bounds. Otherwise it is a fraction
    // of the median: 0.014 prints as "+/-1.4 %".
    if (std::isinf(reach)) return "no interval yet";
    char text[40];
    std::snprintf(text, sizeof text, "+/-%.1f %%", reach * 100.0);
    return text;
}

std::string intervalJson(const RoundInterval& interval) {
    // Without bounds the stored limits mean nothing, so they and the coverage become null, while
    // the median and the number of rounds are still given.
    const double low = interval.bounded ? interval.low : NotMeasured;
    const double high = interval.bounded ? interval.high : NotMeasured;
    const double coverage = interval.bounded ? interval.coverage : NotMeasured;
    return "{\"median\":" + jsonNumber(interval.median) + ",\"low\":" + jsonNumber(low) +
           ",\"high\":" + jsonNumber(high) + ",\"coverage\":" + jsonNumber(coverage, 4) +
           ",\"rounds\":" + jsonNumber(interval.rounds, 10) + "}";
}

std::string sideJson(const SideFigures& side, bool program) {
    const FrameStats& f = side.frames;
    std::string out = "{";
    out += "\"frames\":" + jsonNumber(f.frames, 10);
    out += ",\"median_ms\":" + jsonNumber(f.medianMs);
    out += ",\"p10_ms\":" + jsonNumber(f.p10Ms);
    out += ",\"p90_ms\":" + jsonNumber(f.p90Ms);
    out += ",\"min_ms\":" + jsonNumber(f.minMs);
    out += ",\"max_ms\":" + jsonNumber(f.maxMs);
    out += ",\"fps\":" + jsonNumber(f.fps);
    out += ",\"mtexel_per_s\":" + jsonNumber(side.mtexelPerSecond);
    out += ",\"copy_ms\":" + jsonNumber(side.copyMedianMs);
    out += ",\"cpu_ms\":" + jsonNumber(side.cpuMs);
    out += ",\"main_thread_cpu_ms\":" + jsonNumber(side.mainThreadMs);
    // Only the program's allocations are reported; a floor's object lacks the key, and its CSV
    // field is empty.
    if (program) out += ",\"allocations_per_frame\":" + jsonNumber(side.allocationsPerFrame);
    out += ",\"per_round\":{\"fps\":" + intervalJson(side.fps) +
           ",\"mtexel_per_s\":" + intervalJson(side.mtexel) + ",\"copy_ms\":" + intervalJson(side.copyMs) +
           ",\"cpu_ms\":" + intervalJson(side.roundCpuMs) +
           ",\"main_thread_cpu_ms\":" + intervalJson(side.roundMainThreadMs) + "}";
    out += "}";
    return out;
}

std::string comparisonJson(const Comparison& c, const std::vector<double>& rounds, bool ratesMeasured) {
    std::string values;
    // Unmeasured ratios are written as one null per round, so the array keeps the length of the
    // run.
    for (double value : rounds)
        values += (values.empty() ? "" : ",") + jsonNumber(ratesMeasured ? value : NotMeasured);
    return "{\"fps\":" + jsonNumber(c.fps) + ",\"mtexel_per_s\":" + jsonNumber(c.mtexelPerSecond) +
           ",\"round_median\":" + jsonNumber(c.interval.median) + ",\"round_min\":" + jsonNumber(c.roundMin) +
           ",\"round_max\":" + jsonNumber(c.roundMax) + ",\"extra_cpu_ms\":" + jsonNumber(c.extraCpuMs) +
           ",\"extra_main_thread_cpu_ms\":" + jsonNumber(c.extraMainThreadMs) +
           ",\"interval\":" + intervalJson(c.interval) +
           ",\"extra_cpu_ms_interval\":" + intervalJson(c.extraCpu) +
           ",\"extra_main_thread_cpu_ms_interval\":" + intervalJson(c.extraMainThread) + ",\"rounds\":[" +
           values + "]}";
}

// What ended a run's rounds, in words.
std::string endedText(const BenchOptions& options, const RunResult& run, const RunFigures& figures) {
    // Stays empty when no floor is the main one; the formats below then drop the "; " in front of
    // it as well.
    std::string main;
    for (const RunFigures::Floor& floor : figures.floors)
        if (floor.main)
            main = std::string("program/") + floor.name + " within " + reachText(floor.comparison.interval);
    char text[320];
    const int rounds = static_cast<int>(run.program.rounds.size());
    switch (run.stop) {
    case StopReason::Rounds:
        std::snprintf(text, sizeof text, "%d rounds as asked, %.1f s%s%s", rounds, run.seconds,
                      main.empty() ? "" : "; ", main.c_str());
        break;
    case StopReason::Precise:
        // The precision is stored as a fraction and shown in percent, 0.02 as 2, to match what was
        // typed after --precision.
        std::snprintf(text, sizeof text, "precise: %s (asked +/-%g %%) after %d rounds, %.1f s", main.c_str(),
                      options.precision * 100.0, rounds, run.seconds);
        break;
    // Takes the time limit, and through `default` any other reason, so `text` is set on every
    // path.
    default:
        std::snprintf(text, sizeof text, "time limit: %.1f s of %g s after %d rounds%s%s (asked +/-%g %%)",
                      run.seconds, options.timeLimitSeconds, rounds, main.empty() ? "" : "; ", main.c_str(),
                      options.precision * 100.0);
        break;
    }
    return text;
}

std::string roundsText(const BenchOptions& options) {
    char text[160];
    // A positive count means --rounds was given; 0 means the run goes by precision and time.
    if (options.rounds > 0)
        std::snprintf(text, sizeof text, "%d rounds a run", options.rounds);
    else
        std::snprintf(text, sizeof text, "rounds until the main ratio is within +/-%g %% or %g s a run",
                      options.precision * 100.0, options.timeLimitSeconds);
    return text;
}

// A CSV field: quoted when it holds a comma, a quote or a line break, quotes doubled.
std::string csvField(const std::string& text) {
    // Text without these characters is written bare. Otherwise a,"b" becomes "a,""b""", which a
    // CSV reader turns back into the original.
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string out = "\"";
    for (char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

// Reuses jsonNumber so that both formats print a number alike, but turns its null into an empty
// field. Counts are passed with 10 digits, measurements with the default 6.
std::string csvNumber(double value, int digits = 6) {
    const std::string text = jsonNumber(value, digits);
    return text == "null" ? std::string() : text;
}

} // namespace

const char* frameEndName(FrameEnd end) {
    return end == FrameEnd::Finish ? "glFinish" : "swap";
}

// The proleptic Gregorian calendar's date from days since 1970-01-01, by whole 400-year eras
// (146097 days each), so that it needs neither gmtime_r (missing from Windows' C runtime) nor
// gmtime's shared buffer.
std::string utcDate(long long seconds) {
    // Division truncates towards zero, so a time before 1970 leaves a negative remainder; the
    // correction borrows a day. For -1 it gives day -1 and second 86399, which is
    // 1969-12-31T23:59:59Z.
    long long days = seconds / 86400;
    long long secondOfDay = seconds % 86400;
    if (secondOfDay < 0) {
        secondOfDay += 86400;
        --days;
    }
    const long long shifted = days + 719468; // from 0000-03-01, so that a leap day ends its year
    // Subtracting 146096 first makes the division round down for negative days too, which keeps
    // dayOfEra within 0 to 146096.
    const long long era = (shifted >= 0 ? shifted : shifted - 146096) / 146097;
    // Followed for 1970-01-01: days is 0, shifted 719468, era 4, and the day of the era 719468 -
    // 584388 = 135080.
    const long long dayOfEra = shifted - era * 146097;
    // Takes out the leap days before dividing by 365: one for each four years, less one per
    // century, and the era's very last day. For day 135080 that is (135080 - 92 + 3 - 0) / 365 =
    // 369.
    const long long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    // Counted from 1 March, so it runs from 0 to 365 and the leap day, if there is one, comes
    // last. In the example 135080 - (134685 + 92 - 3) = 306.
    const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // From March on, the month lengths repeat every five months with 153 days (31, 30, 31, 30,
    // 31), so integer arithmetic replaces a table. Day 306 gives 1532 / 153 = 10, which is
    // January.
    const long long monthFromMarch = (5 * dayOfYear + 2) / 153;
    // Subtracts the days before the month began, by the inverse of the same formula: 306 - 1532 /
    // 5 + 1 = 1.
    const long long day = dayOfYear - (153 * monthFromMarch + 2) / 5 + 1;
    const long long month = monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9;
    // January and February belong to the year that began the March before, so the calendar year is
    // one higher: 369 + 1600 + 1 = 1970.
    const long long year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    char text[128]; // room for six 20-digit fields
    std::snprintf(text, sizeof text, "%04lld-%02lld-%02lldT%02lld:%02lld:%02lldZ", year, month, day,
                  secondOfDay / 3600, secondOfDay / 60 % 60, secondOfDay % 60);
    return text;
}

std::string textReport(const BenchOptions& options, const BenchEnvironment& environment,
                       const std::vector<RunResult>& results) {
    std::string out;
    out += "corvelle-bench " + versionText(environment) + ", " + environment.date + "\n";
    // Strings of unknown length, such as the command and the GL names, are appended directly,
    // since the line buffer used further down would cut them.
    out += "command: " + environment.commandLine + "\n";
    out += "machine: " + machineText(environment.machine) + "\n";
    out += "GL_VENDOR:   " + environment.vendor + "\n";
    out += "GL_RENDERER: " + environment.renderer + "\n";
    out += "GL_VERSION:  " + environment.version + "\n";
    out += "visual: program " + visualText(environment.programVisual);
    // The floor's visual exists only if its context was opened.
    if (environment.minimalOpen) out += "; minimal floor " + visualText(environment.minimalVisual);
    out += "\n";
    // One buffer for the whole report, also used by the two lambdas below. Its content must be
    // appended to a string before the next snprintf, which overwrites it.
    char line[512];
    std::snprintf(line, sizeof line,
                  "video: %s, LP_NUM_THREADS %s; %dx%d; frames end with %s; %d frames a side and round, "
                  "%d warm-up; %s\n",
                  environment.videoDriver.c_str(),
                  environment.lpNumThreads.empty() ? "unset" : environment.lpNumThreads.c_str(),
                  options.width, options.height, frameEndName(options.frameEnd), framesPerRound(options),
                  options.warmup, roundsText(options).c_str());
    out += line;
    if (options.floors.idealLoop)
        out += options.idealText
                   ? "ideal: the frame's GL work and the status rows, in the program's context\n"
                   : "ideal: the frame's GL work without the text display, in the program's context\n";
    if (options.floors.minimal) {
        // Empty when no extra parts were asked for, which selects the plain description.
        const std::string with = floorPartsText(options.minimalWith);
        out +=
            with.empty()
                ? "minimal: clear, the layers and the swap, in a context of its own without a depth buffer\n"
                : "minimal: clear, the layers and the swap, in a context of its own, with the program's " +
                      with + "\n";
    }
    if (!frameRatesMeasured(options))
        out +=
            "note: the offscreen driver's swap does not wait for the frame, so frame times, frame and fill "
            "rates, copy times and the ratios are left out; --finish times every frame on its own\n";
    for (const RunResult& run : results) {
        const RunFigures f = runFigures(options, run);
        std::snprintf(line, sizeof line, "\nrun: mode %s, layers %d, texture %d, blur %s\n",
                      modeName(run.config.mode), run.drawnLayers, run.textureSize,
                      blurModeName(run.blurMode));
        out += line;
        out += "ended: " + endedText(options, run, f) + "\n";
        out += "each figure the median of the rounds [its 95 % interval]:\n";
        // The column widths here and in `row` must agree, or the headings drift from their
        // figures.
        std::snprintf(line, sizeof line, "%-8s  %-26s  %-29s  %-23s  %-26s  %s\n", "", "fps", "Mtexel/s",
                      "copy ms", "cpu ms", "main ms");
        out += line;
        // Prints round medians with their intervals; the pooled figures appear only in the spread
        // line below the table.
        const auto row = [&](const char* name, const SideFigures& side) {
            std::snprintf(line, sizeof line, "%-8s  %-26s  %-29s  %-23s  %-26s  %s\n", name,
                          intervalText(side.fps, 2).c_str(), intervalText(side.mtexel, 1).c_str(),
                          intervalText(side.copyMs, 3).c_str(), intervalText(side.roundCpuMs, 3).c_str(),
                          intervalText(side.roundMainThreadMs, 3).c_str());
            out += line;
        };
        row("program", f.program);
        for (const RunFigures::Floor& floor : f.floors) row(floor.name, floor.figures);
        // Without measured rates these values are NaN, so the whole line is left out.
        if (frameRatesMeasured(options)) {
            std::string spread;
            const auto add = [&](const char* name, const FrameStats& frames) {
                std::snprintf(line, sizeof line, "%s%s %.3f (p10 %.3f, p90 %.3f)", spread.empty() ? "" : "; ",
                              name, frames.medianMs, frames.p10Ms, frames.p90Ms);
                spread += line;
            };
            add("program", f.program.frames);
            for (const RunFigures::Floor& floor : f.floors) add(floor.name, floor.figures.frames);
            // The buffer can be reused for the heading because `add` has already copied its pieces
            // into `spread`.
            std::snprintf(line, sizeof line, "frame ms over all %d frames (their spread, not a precision): ",
                          f.program.frames.frames);
            out += line + spread + "\n";
        }
        // Pooled over all frames of the run. The remark warns that passes without drawing are
        // among them, which can change the figure.
        std::snprintf(line, sizeof line, "program allocations per frame: %g%s\n",
                      f.program.allocationsPerFrame,
                      run.program.framesNotDrawn ? " (some passes drew nothing: window inactive)" : "");
        out += line;
        for (const RunFigures::Floor& floor : f.floors) {
            const Comparison& c = floor.comparison;
            // Reads "not measured" when rates are off; the processor times after it are printed in
            // either case.
            std::string ratioPart = intervalText(c.interval, 3);
            if (frameRatesMeasured(options)) {
                std::snprintf(line, sizeof line, " (%s)%s; rounds %.3f to %.3f",
                              reachText(c.interval).c_str(), floor.main ? ", the main ratio" : "", c.roundMin,
                              c.roundMax);
                ratioPart += line;
            }
            // The colon is joined to the name before padding, so "ideal:" and "minimal:" fill the
            // same eight columns.
            std::snprintf(line, sizeof line,
                          "program/%-8s %s; processor time per frame %s ms, drawing thread %s ms\n",
                          (std::string(floor.name) + ":").c_str(), ratioPart.c_str(),
                          intervalText(c.extraCpu, 3).c_str(), intervalText(c.extraMainThread, 3).c_str());
            out += line;
        }
    }
    // A peak of the whole process, so it is printed once after the runs and cannot be assigned to
    // one of them.
    std::snprintf(line, sizeof line, "\npeak resident memory (VmHWM): %ld KiB\n",
                  environment.peakResidentKiB);
    out += line;
    return out;
}

std::string jsonReport(const BenchOptions& options, const BenchEnvironment& environment,
                       const std::vector<RunResult>& results) {
    const bool rates = frameRatesMeasured(options);
    std::string out = "{";
    out += "\"program_version\":" + jsonString(environment.programVersion.c_str());
    out += ",\"commit\":" + optionalString(environment.commit);
    out += ",\"date\":" + jsonString(environment.date.c_str());
    out += ",\"command_line\":" + jsonString(environment.commandLine.c_str());
    out += ",\"machine\":" + machineJson(environment.machine);
    out += ",\"vendor\":" + jsonString(environment.vendor.c_str());
    out += ",\"renderer\":" + jsonString(environment.renderer.c_str());
    out += ",\"version\":" + jsonString(environment.version.c_str());
    // Both keys are always present; the floor's is null when its context was not opened.
    out += ",\"visual\":{\"program\":" + visualJson(environment.programVisual) + ",\"minimal\":" +
           (environment.minimalOpen ? visualJson(environment.minimalVisual) : std::string("null")) + "}";
    out += ",\"video\":" + jsonString(environment.videoDriver.c_str());
    out += ",\"lp_num_threads\":" + optionalString(environment.lpNumThreads);
    out += ",\"width\":" + jsonNumber(options.width, 10);
    out += ",\"height\":" + jsonNumber(options.height, 10);
    out += ",\"frame_end\":" + jsonString(frameEndName(options.frameEnd));
    out += std::string(",\"frame_rates_measured\":") + (rates ? "true" : "false");
    out += std::string(",\"ideal_draws_text\":") + (options.idealText ? "true" : "false");
    std::string with;
    for (const char* name : floorPartNames(options.minimalWith))
        with += (with.empty() ? "" : ",") + jsonString(name);
    out += ",\"minimal_with\":[" + with + "]";
    out += ",\"frames_per_round\":" + jsonNumber(framesPerRound(options), 10);
    // Null says that the number was not fixed; how many rounds a run took is in its own "stop"
    // object.
    out += ",\"rounds\":" + (options.rounds > 0 ? jsonNumber(options.rounds, 10) : std::string("null"));
    // Written as a fraction, 0.02 for 2 %, unlike the text report.
    out += ",\"precision\":" + jsonNumber(options.precision);
    out += ",\"time_limit_s\":" + jsonNumber(options.timeLimitSeconds);
    out += ",\"interval_level\":" + jsonNumber(IntervalLevel);
    out += ",\"warmup\":" + jsonNumber(options.warmup, 10);
    out += ",\"peak_resident_kib\":" + jsonNumber(static_cast<double>(environment.peakResidentKiB), 12);
    out += ",\"runs\":[";
    for (std::size_t i = 0; i < results.size(); ++i) {
        const RunResult& run = results[i];
        const RunFigures f = runFigures(options, run);
        if (i) out += ",";
        out += "{\"mode\":" + jsonString(modeName(run.config.mode));
        out += ",\"layers\":" + jsonNumber(run.drawnLayers, 10);
        out += ",\"texture\":" + jsonNumber(run.textureSize, 10);
        out += ",\"blur\":" + jsonString(blurModeName(run.blurMode));
        out += ",\"stop\":{\"reason\":" + jsonString(stopReasonName(run.stop)) +
               ",\"rounds\":" + jsonNumber(static_cast<double>(run.program.rounds.size()), 10) +
               ",\"seconds\":" + jsonNumber(run.seconds) + "}";
        // Holds the key of the main comparison, "ratio" or "minimal_ratio", so that a reader can
        // look it up in the same run object; null if there is none.
        std::string main = "null";
        for (const RunFigures::Floor& floor : f.floors)
            if (floor.main) main = jsonString(floor.jsonKey);
        out += ",\"main_ratio\":" + main;
        out += ",\"program\":" + sideJson(f.program, true);
        // Two keys per measured floor, its own figures and the comparison with the program. A
        // floor that was not measured has no keys, not null ones.
        for (const RunFigures::Floor& floor : f.floors) {
            out += ",\"" + std::string(floor.name) + "\":" + sideJson(floor.figures, false);
            out += ",\"" + std::string(floor.jsonKey) +
                   "\":" + comparisonJson(floor.comparison, floor.samples->roundRatios, rates);
        }
        out += "}";
    }
    out += "]}\n";
    return out;
}

std::string csvReport(const BenchOptions& options, const BenchEnvironment& environment,
                      const std::vector<RunResult>& results) {
    // The header has 39 columns, and the lines are put together in several places below. A new
    // column has to go into the header and into both the program's and the floors' lines at the
    // same position.
    std::string out =
        "date,program_version,commit,host,renderer,width,height,mode,layers,texture,blur,rounds,stop,side,"
        "frames,"
        "median_ms,p10_ms,p90_ms,min_ms,max_ms,fps,fps_round_median,fps_low,fps_high,mtexel_per_s,"
        "mtexel_round_median,mtexel_low,mtexel_high,copy_ms,cpu_ms,main_thread_cpu_ms,allocations_per_frame,"
        "program_ratio,round_median,round_min,round_max,ratio_low,ratio_high,main_ratio\n";
    // The same seven fields start each line, so each line can be read without the others. The free
    // text is quoted where needed, as a renderer's name may hold commas.
    const std::string common = csvField(environment.date) + "," + csvField(environment.programVersion) + "," +
                               csvField(environment.commit) + "," + csvField(environment.machine.host) + "," +
                               csvField(environment.renderer) + "," + csvNumber(options.width, 10) + "," +
                               csvNumber(options.height, 10) + ",";
    const auto bound = [](const RoundInterval& interval, bool high) {
        // An interval without bounds leaves its low and high fields empty, while its median is
        // still written.
        return interval.bounded ? csvNumber(high ? interval.high : interval.low) : std::string();
    };
    for (const RunResult& run : results) {
        const RunFigures f = runFigures(options, run);
        const std::string runFields = common + modeName(run.config.mode) + "," +
                                      csvNumber(run.drawnLayers, 10) + "," + csvNumber(run.textureSize, 10) +
                                      "," + blurModeName(run.blurMode) + "," +
                                      csvNumber(static_cast<double>(run.program.rounds.size()), 10) + "," +
                                      stopReasonName(run.stop) + ",";
        // Fills the columns up to the main thread's time and ends with a comma; the caller goes on
        // with the allocations column.
        const auto sideFields = [&](const char* name, const SideFigures& s) {
            return runFields + name + "," + csvNumber(s.frames.frames, 10) + "," +
                   csvNumber(s.frames.medianMs) + "," + csvNumber(s.frames.p10Ms) + "," +
                   csvNumber(s.frames.p90Ms) + "," + csvNumber(s.frames.minMs) + "," +
                   csvNumber(s.frames.maxMs) + "," + csvNumber(s.frames.fps) + "," + csvNumber(s.fps.median) +
                   "," + bound(s.fps, false) + "," + bound(s.fps, true) + "," + csvNumber(s.mtexelPerSecond) +
                   "," + csvNumber(s.mtexel.median) + "," + bound(s.mtexel, false) + "," +
                   bound(s.mtexel, true) + "," + csvNumber(s.copyMedianMs) + "," + csvNumber(s.cpuMs) + "," +
                   csvNumber(s.mainThreadMs) + ",";
        };
        // The seven commas leave the seven comparison columns empty, as the program is not
        // compared with itself.
        out += sideFields("program", f.program) + csvNumber(f.program.allocationsPerFrame) + ",,,,,,,\n";
        for (const RunFigures::Floor& floor : f.floors) {
            const Comparison& c = floor.comparison;
            // The comma right after the side's fields is the empty allocations column.
            out += sideFields(floor.name, floor.figures) + "," + csvNumber(c.fps) + "," +
                   csvNumber(c.interval.median) + "," + csvNumber(c.roundMin) + "," + csvNumber(c.roundMax) +
                   "," + bound(c.interval, false) + "," + bound(c.interval, true) + "," +
                   (floor.main ? "yes" : "no") + "\n";
        }
    }
    return out;
}

// Written for one finished run, out of `total`; the caller supplies the position as it is to be
// shown.
std::string progressLine(const BenchOptions& options, int index, int total, const RunResult& run) {
    const RunFigures f = runFigures(options, run);
    char text[512];
    std::snprintf(
        text, sizeof text,
        "corvelle-bench: run %d/%d done (%s, %d layers, texture %d, %s) after %d rounds, %.1f s (%s)", index,
        total, modeName(run.config.mode), run.drawnLayers, run.textureSize, blurModeName(run.blurMode),
        static_cast<int>(run.program.rounds.size()), run.seconds, stopReasonName(run.stop));
    // Copied out here because the buffer is used again for the rates.
    std::string out = text;
    if (frameRatesMeasured(options)) {
        // Shows the medians of the rounds, as the text table does, not the pooled rates. Each
        // floor then adds its ratio, as in "0.952 [0.940, 0.961] of the ideal loop".
        std::snprintf(text, sizeof text, ": %.1f fps, %.1f Mtexel/s", f.program.fps.median,
                      f.program.mtexel.median);
        out += text;
        for (const RunFigures::Floor& floor : f.floors)
            out += "; " + intervalText(floor.comparison.interval, 3) + " of " + floor.longName;
    }
    return out + "\n";
}
