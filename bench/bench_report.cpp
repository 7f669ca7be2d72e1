/*
 * Turns the raw samples of finished runs into a text, JSON or CSV report and a one-line progress
 * message. All four take the same path: sidesOf lists the program and the floors that were
 * measured, figures condenses a side's samples into medians and per-frame values, and compare sets
 * the program against a floor. The formatters differ only in layout, so a change to a figure
 * belongs in those shared steps. Nothing is kept between calls; each report is built anew from its
 * arguments.
 */
#include "bench/bench_report.h"

#include "bench/frame_stats.h"
#include "bench/json_text.h"

#include <cstdio>
#include <ctime>

namespace {

// One side's samples reduced to what the reports print, pooled over its rounds.
struct SideFigures {
    FrameStats frames;
    double mtexelPerSecond = 0.0;
    double copyMedianMs = 0.0;
    double cpuMs = 0.0;        // processor time per frame, all threads
    double mainThreadMs = 0.0; // processor time per frame, the drawing thread
    double allocationsPerFrame = 0.0;
};

// Sample times come in seconds and leave in milliseconds. The processor times and the allocation
// count are totals over the measured frames, so they are divided by the frame count: 0.6 s over 60
// frames is 10 ms each. The frame summary has to come first, since the lines after it use its fps
// and count.
SideFigures figures(const SideSamples& samples, int layers, int width, int height) {
    SideFigures out;
    out.frames = summarizeFrames(samples.frameSeconds);
    out.mtexelPerSecond = layerMegatexelsPerSecond(layers, width, height, out.frames.fps);
    out.copyMedianMs = quantile(samples.copySeconds, 0.5) * 1000.0;
    out.cpuMs = ratio(samples.cpuSeconds * 1000.0, out.frames.frames);
    out.mainThreadMs = ratio(samples.mainThreadCpuSeconds * 1000.0, out.frames.frames);
    out.allocationsPerFrame = ratio(static_cast<double>(samples.allocations), out.frames.frames);
    return out;
}

// The program against one floor: pooled over all rounds, and round by round.
struct Comparison {
    // A ratio of program to floor, not a rate: 0.9 means that the program reached nine tenths of
    // the floor's frame rate. The same holds for mtexelPerSecond and the round fields.
    double fps = 0.0;
    double mtexelPerSecond = 0.0;
    double roundMedian = 0.0, roundMin = 0.0, roundMax = 0.0;
    double extraCpuMs = 0.0;        // the program's processor time per frame beyond the floor's
    double extraMainThreadMs = 0.0; // the same on the drawing thread
};

// The pooled ratios come from the summaries of all frames, while the round values come from one
// ratio per round, so the round median need not equal fps. The gap between the lowest and the
// highest round shows how steady the result is.
Comparison compare(const SideFigures& program, const SideFigures& floor, const std::vector<double>& rounds) {
    Comparison c;
    c.fps = ratio(program.frames.fps, floor.frames.fps);
    c.mtexelPerSecond = ratio(program.mtexelPerSecond, floor.mtexelPerSecond);
    c.roundMedian = quantile(rounds, 0.5);
    c.roundMin = quantile(rounds, 0.0);
    c.roundMax = quantile(rounds, 1.0);
    // A difference, not a ratio; negative when the program used less processor time than the
    // floor.
    c.extraCpuMs = program.cpuMs - floor.cpuMs;
    c.extraMainThreadMs = program.mainThreadMs - floor.mainThreadMs;
    return c;
}

// A run's sides in report order, with their names.
struct Side {
    const char* name;
    // Points into the RunResult given to sidesOf and owns nothing, so that run must outlive the
    // Side.
    const SideSamples* samples;
    const FloorSamples* floor; // nullptr for the program
};

// The program comes first in every report, then the floors that were measured; a floor that was
// not measured leaves no row. Callers tell the floors apart by comparing addresses with
// &run.ideal, so they must use the same run object that they passed in, not a copy.
std::vector<Side> sidesOf(const RunResult& run) {
    std::vector<Side> sides{{"program", &run.program, nullptr}};
    if (run.ideal.measured) sides.push_back({"ideal", &run.ideal.samples, &run.ideal});
    if (run.minimal.measured) sides.push_back({"minimal", &run.minimal.samples, &run.minimal});
    return sides;
}

const char* modeName(BenchMode mode) {
    return mode == BenchMode::Fill ? "fill" : "default";
}

std::string versionText(const BenchEnvironment& env) {
    // An empty commit leaves the parenthesis out altogether.
    return env.programVersion + (env.commit.empty() ? "" : " (commit " + env.commit + ")");
}

std::string visualText(const VisualBits& bits) {
    // Large enough for five ints of 11 characters each, sign included, plus the 15 fixed
    // characters and the terminator.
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

// An empty text becomes JSON null, so a reader can tell a missing value from a real string.
std::string optionalString(const std::string& text) {
    return text.empty() ? std::string("null") : jsonString(text.c_str());
}

// The column widths match the heading line in textReport; change the two together. The medianMs
// column, for instance, is nine wide after two spaces, like "  median ms".
void appendRow(std::string& out, const char* label, const SideFigures& side) {
    char line[256];
    std::snprintf(line, sizeof line, "%-8s  %6d  %9.3f  %8.3f  %8.3f  %9.3f  %9.1f  %7.3f  %7.3f  %7.3f\n",
                  label, side.frames.frames, side.frames.medianMs, side.frames.p10Ms, side.frames.p90Ms,
                  side.frames.fps, side.mtexelPerSecond, side.copyMedianMs, side.cpuMs, side.mainThreadMs);
    out += line;
}

// Only the program's object carries allocations_per_frame, so a reader must not expect that key on
// a floor.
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
    if (program) out += ",\"allocations_per_frame\":" + jsonNumber(side.allocationsPerFrame);
    out += "}";
    return out;
}

std::string comparisonJson(const Comparison& c) {
    return "{\"fps\":" + jsonNumber(c.fps) + ",\"mtexel_per_s\":" + jsonNumber(c.mtexelPerSecond) +
           ",\"round_median\":" + jsonNumber(c.roundMedian) + ",\"round_min\":" + jsonNumber(c.roundMin) +
           ",\"round_max\":" + jsonNumber(c.roundMax) + ",\"extra_cpu_ms\":" + jsonNumber(c.extraCpuMs) +
           ",\"extra_main_thread_cpu_ms\":" + jsonNumber(c.extraMainThreadMs) + "}";
}

// A CSV field: quoted when it holds a comma, a quote or a line break, quotes doubled.
std::string csvField(const std::string& text) {
    // Text with none of these characters passes unchanged. Otherwise a,b becomes "a,b", and a
    // quote inside is written twice so that it does not end the field.
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string out = "\"";
    for (char c : text) {
        if (c == '"') out += '"';
        out += c;
    }
    return out + "\"";
}

// Shares the number format with the JSON report, but a value that jsonNumber writes as null
// becomes an empty field here.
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
    long long days = seconds / 86400;
    long long secondOfDay = seconds % 86400;
    // Division in C++ rounds toward zero, so a time before 1970 leaves a negative remainder. For
    // -1 the day is first 0 with second -1, then day -1 with second 86399: 1969-12-31T23:59:59Z.
    if (secondOfDay < 0) {
        secondOfDay += 86400;
        --days;
    }
    const long long shifted = days + 719468; // from 0000-03-01, so that a leap day ends its year
    // Subtracting 146096 first makes the division round down for negative days, which keeps
    // dayOfEra between 0 and 146096.
    const long long era = (shifted >= 0 ? shifted : shifted - 146096) / 146097;
    const long long dayOfEra = shifted - era * 146097;
    // Takes out the leap days before dividing by 365. The last term matters on the final day of an
    // era only: for 146096 the sum is 146096 - 100 + 4 - 1 = 145999, which gives year 399; without
    // the 1 it would give 400. For 1970-01-01 shifted is 719468, era 4, dayOfEra 135080 and
    // yearOfEra 369.
    const long long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    // Counted from March, the month lengths repeat as 31, 30, 31, 30, 31, which is 153 days per
    // five months. Day 31 gives (155 + 2) / 153 = 1, April, and the next line makes it 31 - 31 + 1
    // = 1, the first of the month. For 1970-01-01 dayOfYear is 306, so the month is 10 and the day
    // 1.
    const long long monthFromMarch = (5 * dayOfYear + 2) / 153;
    const long long day = dayOfYear - (153 * monthFromMarch + 2) / 5 + 1;
    // Months 0 to 9 are March to December; 10 and 11 are January and February.
    const long long month = monthFromMarch < 10 ? monthFromMarch + 3 : monthFromMarch - 9;
    // January and February end a year that began in March, so they belong to the next calendar
    // year: 369 + 1600 + 1 = 1970.
    const long long year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
    char text[128]; // room for six 20-digit fields
    std::snprintf(text, sizeof text, "%04lld-%02lld-%02lldT%02lld:%02lld:%02lldZ", year, month, day,
                  secondOfDay / 3600, secondOfDay / 60 % 60, secondOfDay % 60);
    return text;
}

// Writes the settings shared by all runs first, then one block per run: a table with a row per
// side, the program's allocations, and one comparison line per floor.
std::string textReport(const BenchOptions& options, const BenchEnvironment& environment,
                       const std::vector<RunResult>& results) {
    std::string out;
    out += "corvelle-bench " + versionText(environment) + ", " + environment.date + "\n";
    out += "command: " + environment.commandLine + "\n";
    out += "GL_VENDOR:   " + environment.vendor + "\n";
    out += "GL_RENDERER: " + environment.renderer + "\n";
    out += "GL_VERSION:  " + environment.version + "\n";
    out += "visual: program " + visualText(environment.programVisual);
    if (environment.minimalOpen) out += "; minimal floor " + visualText(environment.minimalVisual);
    out += "\n";
    // Reused for each formatted line and appended to out before the next use. The GL strings and
    // the command line above go straight into out, so this size does not limit them.
    char line[256];
    std::snprintf(line, sizeof line,
                  "video: %s, LP_NUM_THREADS %s; %dx%d; frames end with %s; %d frames x %d rounds per side, "
                  "%d warm-up\n",
                  environment.videoDriver.c_str(),
                  environment.lpNumThreads.empty() ? "unset" : environment.lpNumThreads.c_str(),
                  options.width, options.height, frameEndName(options.frameEnd), options.frames,
                  options.rounds, options.warmup);
    out += line;
    // The two descriptions follow what the options asked for, whereas the rows below depend on
    // what was measured.
    if (options.floors.idealLoop)
        out += options.idealText
                   ? "ideal: the frame's GL work and the status rows, in the program's context\n"
                   : "ideal: the frame's GL work without the text display, in the program's context\n";
    if (options.floors.minimal) {
        const std::string with = floorPartsText(options.minimalWith);
        out +=
            with.empty()
                ? "minimal: clear, the layers and the swap, in a context of its own without a depth buffer\n"
                : "minimal: clear, the layers and the swap, in a context of its own, with the program's " +
                      with + "\n";
    }
    if (environment.videoDriver == "offscreen" && options.frameEnd == FrameEnd::Swap)
        out +=
            "note: the offscreen driver's swap does not wait for the frame, so the next frame's copy waits "
            "for it instead; --finish times every frame on its own\n";
    for (const RunResult& run : results) {
        std::snprintf(line, sizeof line, "\nrun: mode %s, layers %d, texture %d, blur %s\n",
                      modeName(run.config.mode), run.drawnLayers, run.textureSize,
                      blurModeName(run.blurMode));
        out += line;
        out += "          frames  median ms    p10 ms    p90 ms        fps   Mtexel/s  copy ms   cpu ms  "
               "main ms\n";
        // The program's figures are needed again for each floor's comparison, so they are kept
        // outside the loops.
        const SideFigures program = figures(run.program, run.drawnLayers, options.width, options.height);
        for (const Side& side : sidesOf(run))
            appendRow(out, side.name, figures(*side.samples, run.drawnLayers, options.width, options.height));
        std::snprintf(line, sizeof line, "program allocations per frame: %g%s\n", program.allocationsPerFrame,
                      run.program.framesNotDrawn ? " (some passes drew nothing: window inactive)" : "");
        out += line;
        // A second pass, so that the comparisons follow the complete table; the program has no
        // floor and is skipped.
        for (const Side& side : sidesOf(run)) {
            if (!side.floor) continue;
            const Comparison c =
                compare(program, figures(*side.samples, run.drawnLayers, options.width, options.height),
                        side.floor->roundRatios);
            // The plus flag prints a sign for savings and extra cost alike. The temporary string
            // behind c_str() lives until the whole snprintf call has finished.
            std::snprintf(line, sizeof line,
                          "program/%-7s fps %.3f, Mtexel/s %.3f; per round: median %.3f, %.3f to %.3f; "
                          "processor time per frame %+.3f ms, drawing thread %+.3f ms\n",
                          (std::string(side.name) + ":").c_str(), c.fps, c.mtexelPerSecond, c.roundMedian,
                          c.roundMin, c.roundMax, c.extraCpuMs, c.extraMainThreadMs);
            out += line;
        }
    }
    // The peak covers the whole process rather than one run, so it stands once, after the last
    // block.
    std::snprintf(line, sizeof line, "\npeak resident memory (VmHWM): %ld KiB\n",
                  environment.peakResidentKiB);
    out += line;
    return out;
}

// Builds a single object on one line: the environment and options first, then an array with one
// element per run. Text from outside goes through jsonString, which adds the quotes, so keys are
// the only strings quoted by hand.
std::string jsonReport(const BenchOptions& options, const BenchEnvironment& environment,
                       const std::vector<RunResult>& results) {
    std::string out = "{";
    out += "\"program_version\":" + jsonString(environment.programVersion.c_str());
    out += ",\"commit\":" + optionalString(environment.commit);
    out += ",\"date\":" + jsonString(environment.date.c_str());
    out += ",\"command_line\":" + jsonString(environment.commandLine.c_str());
    out += ",\"vendor\":" + jsonString(environment.vendor.c_str());
    out += ",\"renderer\":" + jsonString(environment.renderer.c_str());
    out += ",\"version\":" + jsonString(environment.version.c_str());
    // The minimal key is always present, and is null when that floor's context was not open.
    out += ",\"visual\":{\"program\":" + visualJson(environment.programVisual) + ",\"minimal\":" +
           (environment.minimalOpen ? visualJson(environment.minimalVisual) : std::string("null")) + "}";
    out += ",\"video\":" + jsonString(environment.videoDriver.c_str());
    out += ",\"lp_num_threads\":" + optionalString(environment.lpNumThreads);
    out += ",\"width\":" + jsonNumber(options.width, 10);
    out += ",\"height\":" + jsonNumber(options.height, 10);
    out += ",\"frame_end\":" + jsonString(frameEndName(options.frameEnd));
    out += std::string(",\"ideal_draws_text\":") + (options.idealText ? "true" : "false");
    // Stays empty when no part is set, which makes minimal_with an empty array rather than null.
    std::string with;
    for (const char* name : floorPartNames(options.minimalWith))
        with += (with.empty() ? "" : ",") + jsonString(name);
    out += ",\"minimal_with\":[" + with + "]";
    out += ",\"frames_per_round\":" + jsonNumber(options.frames, 10);
    out += ",\"rounds\":" + jsonNumber(options.rounds, 10);
    out += ",\"warmup\":" + jsonNumber(options.warmup, 10);
    out += ",\"peak_resident_kib\":" + jsonNumber(static_cast<double>(environment.peakResidentKiB), 12);
    out += ",\"runs\":[";
    for (std::size_t i = 0; i < results.size(); ++i) {
        const RunResult& run = results[i];
        const SideFigures program = figures(run.program, run.drawnLayers, options.width, options.height);
        if (i) out += ",";
        out += "{\"mode\":" + jsonString(modeName(run.config.mode));
        out += ",\"layers\":" + jsonNumber(run.drawnLayers, 10);
        out += ",\"texture\":" + jsonNumber(run.textureSize, 10);
        out += ",\"blur\":" + jsonString(blurModeName(run.blurMode));
        for (const Side& side : sidesOf(run)) {
            const SideFigures figuresOfSide =
                figures(*side.samples, run.drawnLayers, options.width, options.height);
            // The side's name is the key, so renaming a side in sidesOf changes the JSON format. A
            // side without a floor is the program, which switches its allocation count on.
            out += ",\"" + std::string(side.name) + "\":" + sideJson(figuresOfSide, !side.floor);
            // The ideal loop's comparison is stored under "ratio" and the minimal floor's under
            // "minimal_ratio". The address test works because run refers to the same element that
            // sidesOf was given.
            if (side.floor)
                out += std::string(",\"") + (side.floor == &run.ideal ? "ratio" : "minimal_ratio") +
                       "\":" + comparisonJson(compare(program, figuresOfSide, side.floor->roundRatios));
        }
        out += "}";
    }
    out += "]}\n";
    return out;
}

// Writes one row per side, so a run with both floors takes three rows that repeat the run's
// settings. The order of the fields must follow the heading, since nothing else ties a value to
// its column.
std::string csvReport(const BenchOptions& options, const BenchEnvironment& environment,
                      const std::vector<RunResult>& results) {
    std::string out =
        "date,program_version,commit,renderer,width,height,mode,layers,texture,blur,side,frames,"
        "median_ms,p10_ms,p90_ms,min_ms,max_ms,fps,mtexel_per_s,copy_ms,cpu_ms,main_thread_cpu_ms,"
        "allocations_per_frame,"
        "program_ratio,round_median,round_min,round_max\n";
    // The same for every row, so it is built once. Only these texts can hold commas or quotes; the
    // mode, blur and side names come from fixed lists and are written as they are.
    const std::string common = csvField(environment.date) + "," + csvField(environment.programVersion) + "," +
                               csvField(environment.commit) + "," + csvField(environment.renderer) + "," +
                               csvNumber(options.width, 10) + "," + csvNumber(options.height, 10) + ",";
    for (const RunResult& run : results) {
        const SideFigures program = figures(run.program, run.drawnLayers, options.width, options.height);
        for (const Side& side : sidesOf(run)) {
            const SideFigures f = figures(*side.samples, run.drawnLayers, options.width, options.height);
            out += common + modeName(run.config.mode) + "," + csvNumber(run.drawnLayers, 10) + "," +
                   csvNumber(run.textureSize, 10) + "," + blurModeName(run.blurMode) + "," + side.name + "," +
                   csvNumber(f.frames.frames, 10) + "," + csvNumber(f.frames.medianMs) + "," +
                   csvNumber(f.frames.p10Ms) + "," + csvNumber(f.frames.p90Ms) + "," +
                   csvNumber(f.frames.minMs) + "," + csvNumber(f.frames.maxMs) + "," +
                   csvNumber(f.frames.fps) + "," + csvNumber(f.mtexelPerSecond) + "," +
                   csvNumber(f.copyMedianMs) + "," + csvNumber(f.cpuMs) + "," + csvNumber(f.mainThreadMs) +
                   ",";
            // Both branches fill the last five columns. A floor leaves allocations_per_frame empty
            // and gives its four ratios; the program gives its allocations and leaves the four
            // ratios empty. The number of commas keeps every row at 27 fields.
            if (side.floor) {
                const Comparison c = compare(program, f, side.floor->roundRatios);
                out += "," + csvNumber(c.fps) + "," + csvNumber(c.roundMedian) + "," + csvNumber(c.roundMin) +
                       "," + csvNumber(c.roundMax) + "\n";
            } else {
                out += csvNumber(f.allocationsPerFrame) + ",,,,\n";
            }
        }
    }
    return out;
}

// Reports one finished run. The program's own speed comes first, then its fps ratio to each
// measured floor, for example "; 0.950 of the ideal loop".
std::string progressLine(const BenchOptions& options, int index, int total, const RunResult& run) {
    const SideFigures program = figures(run.program, run.drawnLayers, options.width, options.height);
    char text[256];
    std::snprintf(text, sizeof text,
                  "corvelle-bench: run %d/%d done (%s, %d layers, texture %d, %s): %.1f fps, %.1f Mtexel/s",
                  index, total, modeName(run.config.mode), run.drawnLayers, run.textureSize,
                  blurModeName(run.blurMode), program.frames.fps, program.mtexelPerSecond);
    // Copies the text out, because the loop below writes into the same buffer.
    std::string out = text;
    for (const Side& side : sidesOf(run)) {
        if (!side.floor) continue;
        const Comparison c =
            compare(program, figures(*side.samples, run.drawnLayers, options.width, options.height),
                    side.floor->roundRatios);
        std::snprintf(text, sizeof text, "; %.3f of %s", c.fps,
                      side.floor == &run.ideal ? "the ideal loop" : "the minimal floor");
        out += text;
    }
    return out + "\n";
}
