/*
 * Turns the argument list into a BenchOptions in one pass, then checks the combinations that no
 * single option can judge. The small parsers each take one value's text, answer whether it is
 * acceptable and write the result straight into the options; parseBenchOptions turns a refusal
 * into a one-line reason. The name tables serve both directions, so the words accepted on the
 * command line are the ones the reports print. The functions at the end derive from finished
 * options what a run needs: frames per round, stopping rule and whether frame rates mean anything.
 * They also judge the results file's name and rebuild the command line as shell text.
 */
#include "bench/bench_options.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// Bounds that keep a run meaningful and its numbers in range; the texture must be a square the
// frame can copy (a power of two up to 512), the window a size the desktop can make.
constexpr int MaxSide = 16384;
// Bounds both --frames and --warmup.
constexpr int MaxFrames = 1000000;
constexpr int MaxLayers = 100000;
constexpr int MaxRounds = 100000;
constexpr int MaxTimeLimit = 86400; // a day

// Turns as short as still measure a frame: the shorter a pair of turns, the nearer the machine's
// speed is the same for both (on this shared machine a fill-rate run of 40 rounds was within
// ±2.2 % in 8 s with one-frame turns, ±4.8 % in 40 s with six-frame ones). A fill-rate frame is
// 100 million texels, 50 ms here on 15 threads and 0.5 s on two; a start-up frame 5 to 20 ms,
// for which two-frame turns were far noisier (±15 %) than eight (±3 %).
constexpr int FillFramesPerRound = 1;
constexpr int DefaultFramesPerRound = 10;

// A name's index is the mode number: parseBlur stores the index and blurModeName reads it back, so
// reordering the names changes what a mode number means.
const char* const BlurNames[] = {"radial", "vertical", "horizontal"};

// Pairs each word with the member it sets, so parsing and printing share one list. Its order is
// also the order of output: parts given as "clears,depth" are reported as "depth,clears".
const struct {
    const char* name;
    bool FloorParts::*part;
} PartNames[] = {{"depth", &FloorParts::depth},
                 {"clears", &FloorParts::clears},
                 {"text", &FloorParts::text},
                 {"matrices", &FloorParts::matrices}};

// `format` must hold exactly one %s, as `what` is passed for it; callers with a fixed sentence
// pass "%s" and give the sentence as `what`. A message longer than the buffer is cut, still
// NUL-terminated.
void fail(char* error, std::size_t errorSize, const char* format, const char* what) {
    if (error && errorSize > 0) std::snprintf(error, errorSize, format, what);
}

// A whole decimal number in [low, high], nothing after it.
bool parseInt(const char* text, int low, int high, int& out) {
    if (!text || !*text) return false;
    // strtol sets errno on overflow but never clears it, so an old error would otherwise make a
    // good number fail.
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text, &end, 10);
    // The range is checked while the value is still a long, so the cast below cannot wrap a huge
    // number into range. `*end` refuses "12x", which strtol alone would read as 12. On failure
    // `out` keeps its old value.
    if (errno != 0 || end == text || *end != '\0' || value < low || value > high) return false;
    out = static_cast<int>(value);
    return true;
}

// A decimal number in (low, high], nothing after it (the C locale's point: the program never
// changes its locale).
bool parseDecimal(const char* text, double low, double high, double& out) {
    if (!text || !*text) return false;
    errno = 0;
    char* end = nullptr;
    const double value = std::strtod(text, &end);
    // The range test is a negated "inside", not "below or above", because strtod also accepts
    // "nan": every comparison with NaN is false, so this form refuses it. "inf" fails the upper
    // bound. The lower bound itself is excluded, so a precision or a time limit of 0 is an error.
    if (errno != 0 || end == text || *end != '\0' || !(value > low && value <= high)) return false;
    out = value;
    return true;
}

// Splits at the first 'x': "800x600" gives "800" and "600", while "800x600x2" fails because
// parseInt finds "x2" left over. The width is stored before the height is parsed, so a bad height
// can leave a new width behind.
bool parseSize(const char* text, int& width, int& height) {
    if (!text) return false;
    const char* x = std::strchr(text, 'x');
    if (!x || x == text) return false;
    char widthText[16] = {};
    const std::size_t length = static_cast<std::size_t>(x - text);
    // Keeps one byte of the zeroed buffer free, which becomes the terminator after the memcpy.
    if (length >= sizeof widthText) return false;
    std::memcpy(widthText, text, length);
    return parseInt(widthText, 1, MaxSide, width) && parseInt(x + 1, 1, MaxSide, height);
}

// "10" or "1,2,5,10": every count from 0 to MaxLayers.
bool parseLayerList(const char* text, std::vector<int>& out) {
    // Starting from an empty list makes a second --layers replace the first instead of adding to
    // it.
    out.clear();
    if (!text || !*text) return false;
    char item[16];
    const char* start = text;
    for (;;) {
        const char* comma = std::strchr(start, ',');
        const std::size_t length = comma ? static_cast<std::size_t>(comma - start) : std::strlen(start);
        // An empty item is refused, so ",5", "1,,2" and a trailing comma as in "1,2," are all
        // errors. The upper limit leaves room for the NUL added below.
        if (length == 0 || length >= sizeof item) return false;
        std::memcpy(item, start, length);
        item[length] = '\0';
        int count = 0;
        if (!parseInt(item, 0, MaxLayers, count)) return false;
        out.push_back(count);
        if (!comma) return true;
        start = comma + 1;
    }
}

bool isTextureSize(int size) {
    // A power of two has a single bit set, and subtracting one flips that bit and all below it: 64
    // & 63 is 0, but 96 & 95 is 64. The lower bound is needed because 0 would pass the bit test.
    return size >= 1 && size <= 512 && (size & (size - 1)) == 0;
}

bool parseFloors(const char* text, Floors& floors) {
    if (!text) return false;
    const struct {
        const char* name;
        // The braces in each choice fill idealLoop first, then minimal, so the member order in
        // Floors matters here.
        Floors floors;
    } choices[] = {{"loop", {true, false}}, {"minimal", {false, true}}, {"both", {true, true}}};
    for (const auto& choice : choices)
        if (std::strcmp(text, choice.name) == 0) {
            floors = choice.floors;
            return true;
        }
    return false;
}

// "text" or "depth,clears": names from PartNames, each at most once.
bool parseFloorParts(const char* text, FloorParts& parts) {
    // As with the layer list, a repeated option replaces the earlier parts.
    parts = FloorParts{};
    if (!text || !*text) return false;
    const char* start = text;
    for (;;) {
        const char* comma = std::strchr(start, ',');
        const std::size_t length = comma ? static_cast<std::size_t>(comma - start) : std::strlen(start);
        bool known = false;
        // An item ends at a comma, not at a NUL, so its length is compared as well; strncmp alone
        // would take "dep" for "depth".
        for (const auto& entry : PartNames)
            if (std::strlen(entry.name) == length && std::strncmp(start, entry.name, length) == 0) {
                // The flag doubles as the record of names already seen, which is how "text,text"
                // is refused.
                if (parts.*entry.part) return false;
                parts.*entry.part = true;
                known = true;
            }
        if (!known) return false;
        if (!comma) return true;
        start = comma + 1;
    }
}

bool parseBlur(const char* text, int& mode) {
    if (!text) return false;
    for (int i = 0; i < static_cast<int>(sizeof BlurNames / sizeof BlurNames[0]); ++i)
        if (std::strcmp(text, BlurNames[i]) == 0) {
            mode = i;
            return true;
        }
    return false;
}

} // namespace

std::vector<const char*> floorPartNames(const FloorParts& parts) {
    // The pointers refer to the string literals in PartNames, so they stay valid after `parts` is
    // gone.
    std::vector<const char*> names;
    for (const auto& entry : PartNames)
        if (parts.*entry.part) names.push_back(entry.name);
    return names;
}

std::string floorPartsText(const FloorParts& parts) {
    std::string out;
    for (const char* name : floorPartNames(parts)) out += (out.empty() ? "" : ",") + std::string(name);
    return out;
}

const char* blurModeName(int mode) {
    // Covers the option's default of -1 as well as numbers past the table.
    if (mode < 0 || mode >= static_cast<int>(sizeof BlurNames / sizeof BlurNames[0])) return "none";
    return BlurNames[mode];
}

const char* benchUsage() {
    return "usage: corvelle-bench [options]\n"
           "  -h, --help        this text\n"
           "  -s, --size WxH    window and Settings size (800x600)\n"
           "  --frames N        measured frames per side and round (1 in fill mode, else 10)\n"
           "  --warmup N        unmeasured frames per side before each run (3)\n"
           "  --rounds N        exactly N rounds; the sides take turns, ABC then CBA. Without it a\n"
           "                    run takes rounds until the 95 % interval of its main ratio (program\n"
           "                    / minimal floor in fill mode, program / ideal loop otherwise) is\n"
           "                    within the precision, or until the time limit\n"
           "  --precision PCT   the main ratio's interval within +/-PCT % of its median (2)\n"
           "  --time-limit S    seconds a run may take, its warm-up included (60)\n"
           "  --mode default|fill   start-up settings, or fill-rate mode (F held)\n"
           "  --layers N[,N...] layer count (keypad +/- state); one run per count\n"
           "  --texture N       copy square and blur texture side: 1, 2, 4 ... 512\n"
           "  --blur radial|vertical|horizontal\n"
           "  --finish          end each frame with glFinish instead of the buffer swap\n"
           "  --ideal loop|minimal|both   measure against the ideal loop (the program's GL\n"
           "                    work in its context), the minimal floor (the layers only, in a\n"
           "                    context without a depth buffer), or both (both)\n"
           "  --minimal-with depth,clears,text,matrices   parts of the program's frame that\n"
           "                    the minimal floor does as well, to measure what each costs\n"
           "  --ideal-text      the ideal loop also draws the status rows, as the program does\n"
           "  --offscreen       SDL's offscreen driver instead of the X display\n"
           "  --data DIR        the folder that holds data/ (.)\n"
           "  --json            one JSON object on standard output\n"
           "  --results-file FILE   also write the results to FILE: CSV if it ends in .csv, else JSON\n"
           "  --version         the program's version and source commit\n"
           "A line per run goes to standard error as the run ends.\n";
}

// `argv` starts after the program name. Options are written as they are met, so the last of a
// repeated option wins, and after an Error `options` may be partly changed.
ParseOutcome parseBenchOptions(int argc, const char* const* argv, BenchOptions& options, char* error,
                               std::size_t errorSize) {
    bool layersGiven = false;
    for (int i = 0; i < argc; ++i) {
        const char* option = argv[i];
        // Null when the option is the last argument; each branch that needs a value treats null as
        // a bad one.
        const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
        bool takesValue = true;
        bool ok = true;
        if (std::strcmp(option, "--help") == 0 || std::strcmp(option, "-h") == 0) {
            // Returns at once, so whatever follows --help is not examined, but a mistake before it
            // is still reported.
            return ParseOutcome::Help;
        } else if (std::strcmp(option, "--version") == 0) {
            return ParseOutcome::Version;
        } else if (std::strcmp(option, "--json") == 0) {
            options.json = true;
            takesValue = false;
        } else if (std::strcmp(option, "--offscreen") == 0) {
            options.offscreen = true;
            takesValue = false;
        } else if (std::strcmp(option, "--finish") == 0) {
            options.frameEnd = FrameEnd::Finish;
            takesValue = false;
        } else if (std::strcmp(option, "--ideal-text") == 0) {
            options.idealText = true;
            takesValue = false;
        } else if (std::strcmp(option, "--size") == 0 || std::strcmp(option, "-s") == 0) {
            ok = parseSize(value, options.width, options.height);
        } else if (std::strcmp(option, "--frames") == 0) {
            ok = parseInt(value, 1, MaxFrames, options.frames);
        } else if (std::strcmp(option, "--warmup") == 0) {
            ok = parseInt(value, 0, MaxFrames, options.warmup);
        } else if (std::strcmp(option, "--rounds") == 0) {
            // Starts at 1 because 0 is the stored sign for "no fixed number of rounds".
            ok = parseInt(value, 1, MaxRounds, options.rounds);
        } else if (std::strcmp(option, "--precision") == 0) {
            ok = parseDecimal(value, 0.0, 100.0, options.precision);
            // Typed in percent, kept as a fraction: "2" becomes 0.02, the same as the default.
            if (ok) options.precision /= 100.0;
        } else if (std::strcmp(option, "--time-limit") == 0) {
            ok = parseDecimal(value, 0.0, MaxTimeLimit, options.timeLimitSeconds);
        } else if (std::strcmp(option, "--mode") == 0) {
            ok = value && (std::strcmp(value, "default") == 0 || std::strcmp(value, "fill") == 0);
            if (ok) options.mode = std::strcmp(value, "fill") == 0 ? BenchMode::Fill : BenchMode::Default;
        } else if (std::strcmp(option, "--layers") == 0) {
            ok = parseLayerList(value, options.layers);
            // Remembered apart from the list so that the clash with fill mode can be judged after
            // the loop, wherever --mode stands.
            layersGiven = ok;
        } else if (std::strcmp(option, "--texture") == 0) {
            ok = parseInt(value, 1, 512, options.textureSize) && isTextureSize(options.textureSize);
        } else if (std::strcmp(option, "--blur") == 0) {
            ok = parseBlur(value, options.blurMode);
        } else if (std::strcmp(option, "--ideal") == 0) {
            ok = parseFloors(value, options.floors);
        } else if (std::strcmp(option, "--minimal-with") == 0) {
            ok = parseFloorParts(value, options.minimalWith);
        } else if (std::strcmp(option, "--data") == 0) {
            ok = value && *value;
            // Keeps a pointer into argv, as --results-file does, so the argument strings must
            // outlive the options.
            if (ok) options.dataDir = value;
        } else if (std::strcmp(option, "--results-file") == 0) {
            ok = value && *value;
            if (ok) options.resultsFile = value;
        } else {
            fail(error, errorSize, "unknown option '%s'", option);
            return ParseOutcome::Error;
        }
        if (!ok) {
            // A next argument, even another option, counts as the value: "--frames --json" is a
            // bad value for --frames, while a final "--frames" needs one.
            fail(error, errorSize, value ? "bad value for %s" : "%s needs a value", option);
            return ParseOutcome::Error;
        }
        // Steps over the value just used, which would otherwise be read as an option.
        if (takesValue) ++i;
    }
    // Combinations are judged only now, when all options are known, so their order on the command
    // line makes no difference.
    if (!options.floors.minimal && !floorPartsText(options.minimalWith).empty()) {
        fail(error, errorSize, "%s", "--minimal-with needs the minimal floor (--ideal minimal or both)");
        return ParseOutcome::Error;
    }
    // F sets the layer count in every frame, so a count of one's own cannot hold in fill mode.
    if (layersGiven && options.mode == BenchMode::Fill) {
        fail(error, errorSize, "%s", "--layers cannot be combined with --mode fill (F fixes the count)");
        return ParseOutcome::Error;
    }
    // Nothing narrows an interval of frame rates that measure nothing.
    if (!frameRatesMeasured(options) && options.rounds == 0) {
        fail(error, errorSize, "%s",
             "--offscreen: the offscreen driver's swap does not wait for the frame, so no frame rate "
             "means anything: add --finish, or --rounds N for a run without them");
        return ParseOutcome::Error;
    }
    return ParseOutcome::Run;
}

// An explicit --frames wins in either mode; 0 stands for not given, which parsing cannot produce
// since it demands at least 1.
int framesPerRound(const BenchOptions& options) {
    if (options.frames > 0) return options.frames;
    return options.mode == BenchMode::Fill ? FillFramesPerRound : DefaultFramesPerRound;
}

StoppingRule stoppingRule(const BenchOptions& options) {
    StoppingRule rule;
    rule.fixedRounds = options.rounds;
    rule.precision = options.precision;
    rule.timeLimitSeconds = options.timeLimitSeconds;
    return rule;
}

bool frameRatesMeasured(const BenchOptions& options) {
    return !(options.offscreen && options.frameEnd == FrameEnd::Swap);
}

bool wantsCsv(const char* path) {
    const std::size_t length = path ? std::strlen(path) : 0;
    // A null path has length 0 and ends here too. Four characters are enough, so a file named just
    // ".csv" counts as CSV.
    if (length < 4) return false;
    const char* end = path + length - 4;
    const char suffix[] = ".csv";
    // Goes through unsigned char because tolower is undefined for the negative values that bytes
    // above 127 have where char is signed.
    for (int i = 0; i < 4; ++i)
        if (std::tolower(static_cast<unsigned char>(end[i])) != suffix[i]) return false;
    return true;
}

std::string commandLineText(int argc, const char* const* argv) {
    std::string out;
    for (int i = 0; i < argc; ++i) {
        const char* arg = argv[i] ? argv[i] : "";
        if (i) out += ' ';
        // An empty argument must be quoted as '', or the shell would drop it as a word.
        bool plain = *arg != '\0';
        for (const char* c = arg; *c; ++c)
            if (!std::isalnum(static_cast<unsigned char>(*c)) && !std::strchr("-_./=,:+@%", *c))
                plain = false;
        if (plain) {
            out += arg;
            continue;
        }
        out += '\'';
        for (const char* c = arg; *c; ++c) {
            // Nothing can be escaped inside single quotes, so the quote is closed, an escaped one
            // added and the quoting reopened: it's becomes 'it'\''s'.
            if (*c == '\'')
                out += "'\\''";
            else
                out += *c;
        }
        out += '\'';
    }
    return out;
}
