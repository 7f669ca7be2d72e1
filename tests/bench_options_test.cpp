// The command line of corvelle-bench: accepted forms, their values, and every refusal.
#include "bench/bench_options.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// Gathers what one call of parseBenchOptions gives back, so a test can look at outcome, settings
// and reason together. The reason is copied into a string, while the path settings stay plain char
// pointers. The words passed in throughout these tests are string literals, so such a pointer
// stays good after the argument vector is gone.
struct Parsed {
    ParseOutcome outcome;
    BenchOptions options;
    std::string error;
};

// Runs the parser on option words alone: no program name goes in front, so the first element is
// already an option. With an empty list the count is 0 and data() may be null, so the parser must
// go by the count before it touches the array.
Parsed parse(std::vector<const char*> args) {
    Parsed out{ParseOutcome::Error, BenchOptions{}, ""};
    // Zeroed so that the copy below reads an empty, terminated string when a successful parse
    // writes no reason.
    char error[256] = {};
    out.outcome =
        parseBenchOptions(static_cast<int>(args.size()), args.data(), out.options, error, sizeof error);
    out.error = error;
    return out;
}

// Pins the settings of a run without arguments. Other tests lean on them: they pass one option and
// expect the rest to stay as listed here.
TEST(BenchOptions, DefaultsAreTheStartUpSettings) {
    const Parsed p = parse({});
    ASSERT_EQ(p.outcome, ParseOutcome::Run);
    EXPECT_EQ(p.options.width, 800);
    EXPECT_EQ(p.options.height, 600);
    EXPECT_EQ(p.options.mode, BenchMode::Default);
    EXPECT_TRUE(p.options.layers.empty());
    // 0 stands for no chosen size; it cannot be mixed up with a typed one, as the smallest size
    // accepted below is 1.
    EXPECT_EQ(p.options.textureSize, 0);
    // Unset is -1 rather than 0, because 0 is the radial mode.
    EXPECT_EQ(p.options.blurMode, -1);
    EXPECT_EQ(p.options.frameEnd, FrameEnd::Swap);
    EXPECT_FALSE(p.options.json);
    EXPECT_FALSE(p.options.offscreen);
    EXPECT_FALSE(p.options.idealText);
    EXPECT_TRUE(p.options.floors.idealLoop);
    EXPECT_TRUE(p.options.floors.minimal);
    EXPECT_EQ(floorPartsText(p.options.minimalWith), "");
    EXPECT_EQ(p.options.resultsFile, nullptr);
    // Until the main ratio is within 2 %, or 60 s.
    EXPECT_EQ(p.options.rounds, 0);
    // stoppingRule turns the raw options into the condition that ends a run. A fixedRounds of 0
    // means no set count, which leaves the end to precision and time.
    const StoppingRule rule = stoppingRule(p.options);
    EXPECT_EQ(rule.fixedRounds, 0);
    EXPECT_DOUBLE_EQ(rule.precision, 0.02);
    EXPECT_DOUBLE_EQ(rule.timeLimitSeconds, 60.0);
    EXPECT_TRUE(frameRatesMeasured(p.options));
}

// Checks two derived values, the stopping rule and the frames per round. A set round count leaves
// precision and time limit at their defaults in the rule, as the rows with --rounds show.
TEST(BenchOptions, HowLongARunGoesOn) {
    const struct {
        std::vector<const char*> args;
        int fixedRounds;
        // Precision is typed in percent but kept as a fraction: "0.5" becomes 0.005 and "5"
        // becomes 0.05. The time limit stays in seconds and may have decimals.
        double precision, timeLimit;
        // A round has 10 frames by default and 1 in fill mode, and an explicit --frames overrides
        // both: fill with "--frames 4" gives 4.
        int frames;
    } cases[] = {
        {{"--rounds", "8"}, 8, 0.02, 60.0, 10},
        {{"--precision", "0.5", "--time-limit", "120"}, 0, 0.005, 120.0, 10},
        {{"--precision", "5", "--time-limit", "2.5", "--mode", "fill"}, 0, 0.05, 2.5, 1},
        {{"--mode", "fill", "--frames", "4"}, 0, 0.02, 60.0, 4},
        {{"--frames", "40", "--rounds", "1"}, 1, 0.02, 60.0, 40},
    };
    for (const auto& c : cases) {
        const Parsed p = parse(c.args);
        // Stops the test here, since the options of a refused command line say nothing about the
        // rule.
        ASSERT_EQ(p.outcome, ParseOutcome::Run) << p.error;
        const StoppingRule rule = stoppingRule(p.options);
        EXPECT_EQ(rule.fixedRounds, c.fixedRounds) << c.args[0];
        EXPECT_DOUBLE_EQ(rule.precision, c.precision) << c.args[0];
        EXPECT_DOUBLE_EQ(rule.timeLimitSeconds, c.timeLimit) << c.args[0];
        EXPECT_EQ(framesPerRound(p.options), c.frames) << c.args[0];
    }
}

// Goes through the ways offscreen and --finish combine. Offscreen with neither --finish nor a
// round count is the remaining case; the refusal table holds it as OffscreenUntilPrecise.
TEST(BenchOptions, OffscreenFrameRatesOnlyWhenEachFrameIsFinished) {
    // The offscreen swap returns before the drawing is done: a fixed count of rounds without frame
    // rates, or --finish, which waits for every frame.
    const Parsed fixed = parse({"--offscreen", "--rounds", "2"});
    ASSERT_EQ(fixed.outcome, ParseOutcome::Run) << fixed.error;
    EXPECT_FALSE(frameRatesMeasured(fixed.options));
    const Parsed finished = parse({"--offscreen", "--finish"});
    ASSERT_EQ(finished.outcome, ParseOutcome::Run) << finished.error;
    EXPECT_TRUE(frameRatesMeasured(finished.options));
    // On screen, --finish changes how a frame ends but does not turn the frame rates off.
    EXPECT_TRUE(frameRatesMeasured(parse({"--finish"}).options));
}

// Looks for each option as a substring of the usage text. That is why "--ideal " carries a
// trailing space: without it the entry for --ideal-text would satisfy the search even if --ideal
// had no line. A new option needs its name added to this list by hand.
TEST(BenchOptions, HelpListsEveryOption) {
    const std::string usage = benchUsage();
    for (const char* option : {"-h, --help",  "-s, --size",   "--frames", "--warmup",       "--rounds",
                               "--precision", "--time-limit", "--mode",   "--layers",       "--texture",
                               "--blur",      "--finish",     "--ideal ", "--minimal-with", "--ideal-text",
                               "--offscreen", "--data",       "--json",   "--results-file", "--version"})
        EXPECT_NE(usage.find(option), std::string::npos) << option;
}

// Sets many options in one command line, with values that differ from the known defaults, so an
// option that is parsed but not stored shows up. --mode is left out because fill mode refuses
// --layers; it has its own test.
TEST(BenchOptions, EveryOptionSetsItsField) {
    const Parsed p = parse({"--size",         "1024x768",
                            "--frames",       "12",
                            "--warmup",       "0",
                            "--rounds",       "3",
                            "--layers",       "1,2,50,400",
                            "--texture",      "256",
                            "--blur",         "horizontal",
                            "--json",         "--offscreen",
                            "--finish",       "--ideal-text",
                            "--data",         "/tmp",
                            "--ideal",        "minimal",
                            "--minimal-with", "text,depth",
                            "--results-file", "out/results.csv"});
    ASSERT_EQ(p.outcome, ParseOutcome::Run) << p.error;
    EXPECT_EQ(p.options.width, 1024);
    EXPECT_EQ(p.options.height, 768);
    EXPECT_EQ(p.options.frames, 12);
    // Zero is a legal warm-up, unlike --frames and --rounds, which refuse it.
    EXPECT_EQ(p.options.warmup, 0);
    EXPECT_EQ(p.options.rounds, 3);
    EXPECT_EQ(p.options.layers, (std::vector<int>{1, 2, 50, 400}));
    EXPECT_EQ(p.options.textureSize, 256);
    EXPECT_EQ(p.options.blurMode, 2);
    EXPECT_TRUE(p.options.json);
    EXPECT_TRUE(p.options.offscreen);
    EXPECT_EQ(p.options.frameEnd, FrameEnd::Finish);
    EXPECT_TRUE(p.options.idealText);
    EXPECT_STREQ(p.options.dataDir, "/tmp");
    // The default has both floors on, so choosing "minimal" must also clear idealLoop.
    EXPECT_FALSE(p.options.floors.idealLoop);
    EXPECT_TRUE(p.options.floors.minimal);
    // The parts come back in a fixed order, not the typed one: "text,depth" reads back as
    // "depth,text".
    EXPECT_EQ(floorPartsText(p.options.minimalWith), "depth,text");
    EXPECT_STREQ(p.options.resultsFile, "out/results.csv");
}

// Covers the short form of --size and the three values of --ideal. A choice replaces the default
// pair rather than adding to it, so "loop" has to clear minimal and "minimal" has to clear
// idealLoop.
TEST(BenchOptions, ShortSizeAndEachFloorChoice) {
    const Parsed small = parse({"-s", "640x480"});
    EXPECT_EQ(small.options.width, 640);
    EXPECT_EQ(small.options.height, 480);
    const struct {
        const char* choice;
        bool idealLoop, minimal;
    } floors[] = {{"loop", true, false}, {"minimal", false, true}, {"both", true, true}};
    for (const auto& f : floors) {
        const Parsed p = parse({"--ideal", f.choice});
        ASSERT_EQ(p.outcome, ParseOutcome::Run) << f.choice;
        EXPECT_EQ(p.options.floors.idealLoop, f.idealLoop) << f.choice;
        EXPECT_EQ(p.options.floors.minimal, f.minimal) << f.choice;
    }
    // With the four parts typed out of order, this fixes the full order of the text: depth,
    // clears, text, matrices.
    EXPECT_EQ(floorPartsText(parse({"--minimal-with", "matrices,clears,depth,text"}).options.minimalWith),
              "depth,clears,text,matrices");
}

TEST(BenchOptions, FillModeAndEachBlurMode) {
    EXPECT_EQ(parse({"--mode", "fill"}).options.mode, BenchMode::Fill);
    EXPECT_EQ(parse({"--mode", "default"}).options.mode, BenchMode::Default);
    // These numbers are what blurModeName takes, so the two mappings must change together.
    EXPECT_EQ(parse({"--blur", "radial"}).options.blurMode, 0);
    EXPECT_EQ(parse({"--blur", "vertical"}).options.blurMode, 1);
    EXPECT_EQ(parse({"--texture", "1"}).options.textureSize, 1);
    // The upper end of the range: 512 passes, while the next power of two, 1024, is in the refusal
    // table.
    EXPECT_EQ(parse({"--texture", "512"}).options.textureSize, 512);
    // A typed 0 gives a list with one entry, which differs from the empty list that means no
    // --layers was given.
    EXPECT_EQ(parse({"--layers", "0"}).options.layers, (std::vector<int>{0}));
}

// Help and version have outcomes of their own, so a caller can tell them from a run and from an
// error. Both also count when they come after other valid options.
TEST(BenchOptions, HelpAndVersionAreNotRuns) {
    EXPECT_EQ(parse({"--help"}).outcome, ParseOutcome::Help);
    EXPECT_EQ(parse({"--frames", "3", "-h"}).outcome, ParseOutcome::Help);
    EXPECT_EQ(parse({"--version"}).outcome, ParseOutcome::Version);
    EXPECT_EQ(parse({"-s", "64x64", "--version"}).outcome, ParseOutcome::Version);
}

// One row of the refusal table: a command line that must fail and a piece of the reason it must
// give.
struct Refusal {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores, as GoogleTest demands.
    const char* name;
    std::vector<const char*> args;
    // A fragment is enough, which lets the rest of the message change without touching the table.
    const char* reasonPart;
};

class BenchOptionsRefused : public ::testing::TestWithParam<Refusal> {};

TEST_P(BenchOptionsRefused, WithAReason) {
    const Parsed p = parse(GetParam().args);
    EXPECT_EQ(p.outcome, ParseOutcome::Error);
    EXPECT_NE(p.error.find(GetParam().reasonPart), std::string::npos) << p.error;
}

// Rows worth keeping in mind: fill with layers appears in both orders, so the conflict cannot be
// judged by which option comes first. "nan" is read as a number by strtod and compares false with
// any bound, so a check written as "too low or too high" would let it pass. The 20 nines overflow
// even 64 bits, and 90000 seconds is more than the 86400 of a day. Trailing text, as in
// "800x600px" or "2%", is refused instead of being cut off.
INSTANTIATE_TEST_SUITE_P(
    Table, BenchOptionsRefused,
    ::testing::Values(
        Refusal{"Unknown", {"--fps"}, "unknown option '--fps'"},
        Refusal{"MissingValue", {"--frames"}, "--frames needs a value"},
        Refusal{"SizeWithoutX", {"--size", "800"}, "bad value for --size"},
        Refusal{"SizeZero", {"--size", "0x600"}, "bad value for --size"},
        Refusal{"SizeTrailing", {"--size", "800x600px"}, "bad value for --size"},
        Refusal{"SizeNoWidth", {"--size", "x600"}, "bad value for --size"},
        Refusal{"FramesZero", {"--frames", "0"}, "bad value for --frames"},
        Refusal{"FramesNotANumber", {"--frames", "ten"}, "bad value for --frames"},
        Refusal{"FramesHuge", {"--frames", "99999999999999999999"}, "bad value for --frames"},
        Refusal{"LayersNegative", {"--layers", "-1"}, "bad value for --layers"},
        Refusal{"LayersEmptyItem", {"--layers", "1,,2"}, "bad value for --layers"},
        Refusal{"LayersTrailingComma", {"--layers", "1,"}, "bad value for --layers"},
        Refusal{"TextureNotPowerOfTwo", {"--texture", "100"}, "bad value for --texture"},
        Refusal{"TextureTooLarge", {"--texture", "1024"}, "bad value for --texture"},
        Refusal{"BlurUnknown", {"--blur", "diagonal"}, "bad value for --blur"},
        Refusal{"ModeUnknown", {"--mode", "fast"}, "bad value for --mode"},
        Refusal{"FillWithLayers", {"--mode", "fill", "--layers", "5"}, "F fixes the count"},
        Refusal{"LayersThenFill", {"--layers", "5", "--mode", "fill"}, "F fixes the count"},
        Refusal{"ShortSizeMissing", {"-s"}, "-s needs a value"},
        Refusal{"FloorUnknown", {"--ideal", "ideal"}, "bad value for --ideal"},
        Refusal{"PartUnknown", {"--minimal-with", "model"}, "bad value for --minimal-with"},
        Refusal{"PartTwice", {"--minimal-with", "text,text"}, "bad value for --minimal-with"},
        Refusal{"PartsEmptyItem", {"--minimal-with", "depth,"}, "bad value for --minimal-with"},
        Refusal{"PartsWithoutFloor", {"--ideal", "loop", "--minimal-with", "text"}, "needs the minimal"},
        Refusal{"ResultsFileMissing", {"--results-file"}, "--results-file needs a value"},
        Refusal{"ResultsFileEmpty", {"--results-file", ""}, "bad value for --results-file"},
        Refusal{"RoundsZero", {"--rounds", "0"}, "bad value for --rounds"},
        Refusal{"PrecisionZero", {"--precision", "0"}, "bad value for --precision"},
        Refusal{"PrecisionPastAll", {"--precision", "100.5"}, "bad value for --precision"},
        Refusal{"PrecisionWithUnit", {"--precision", "2%"}, "bad value for --precision"},
        Refusal{"PrecisionNotANumber", {"--precision", "nan"}, "bad value for --precision"},
        Refusal{"TimeLimitNegative", {"--time-limit", "-5"}, "bad value for --time-limit"},
        Refusal{"TimeLimitZero", {"--time-limit", "0"}, "bad value for --time-limit"},
        Refusal{"TimeLimitPastADay", {"--time-limit", "90000"}, "bad value for --time-limit"},
        Refusal{"TimeLimitMissing", {"--time-limit"}, "--time-limit needs a value"},
        Refusal{"OffscreenUntilPrecise", {"--offscreen"}, "swap does not wait for the frame"}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

// The reason may be longer than the caller's buffer. It must then be cut to 15 characters with the
// terminator in the sixteenth byte.
TEST(BenchOptions, ReasonIsBoundedByItsBuffer) {
    const char* args[] = {"--an-option-name-far-longer-than-the-buffer-that-receives-the-reason"};
    BenchOptions options;
    char error[16];
    // Filled with a non-zero byte so that the terminator found below must have been written by the
    // parser.
    std::memset(error, 'x', sizeof error);
    ASSERT_EQ(parseBenchOptions(1, args, options, error, sizeof error), ParseOutcome::Error);
    EXPECT_EQ(std::strlen(error), sizeof error - 1);
}

// Numbers outside 0 to 2 read as "none": 3 is just past the last mode and -1 is the default for no
// blur.
TEST(BenchOptions, BlurModeNames) {
    EXPECT_STREQ(blurModeName(0), "radial");
    EXPECT_STREQ(blurModeName(1), "vertical");
    EXPECT_STREQ(blurModeName(2), "horizontal");
    EXPECT_STREQ(blurModeName(3), "none");
    EXPECT_STREQ(blurModeName(-1), "none");
}

// The decision rests on the last four characters, whatever their case. "csv" fails for lack of the
// dot, "r.csv.json" because another ending follows, and null, the default resultsFile, counts as
// no CSV.
TEST(BenchOptions, CsvByTheNameOfTheResultsFile) {
    const struct {
        const char* path;
        bool csv;
    } cases[] = {{"r.csv", true}, {"R.CSV", true},       {"a/b.Csv", true}, {"r.json", false}, {"csv", false},
                 {".csv", true},  {"r.csv.json", false}, {"", false},       {nullptr, false}};
    for (const auto& c : cases) EXPECT_EQ(wantsCsv(c.path), c.csv) << (c.path ? c.path : "null");
}

// Here the first word is the program name, unlike in parse. Plain words stay bare, and words a
// shell would split or expand get single quotes. An empty word becomes '' because it would
// otherwise vanish. A quote inside a word closes the quoting, adds an escaped quote and opens it
// again, so it's turns into 'it', \' and 's' joined together.
TEST(BenchOptions, CommandLineReadsBackAsTheSameWords) {
    const struct {
        std::vector<const char*> args;
        const char* text;
    } cases[] = {
        {{"build/corvelle-bench", "--mode", "fill", "-s", "800x600"},
         "build/corvelle-bench --mode fill -s 800x600"},
        {{"corvelle-bench", "--results-file", "my results.csv"},
         "corvelle-bench --results-file 'my results.csv'"},
        {{"corvelle-bench", "--data", "it's"}, "corvelle-bench --data 'it'\\''s'"},
        {{"corvelle-bench", "", "$HOME;rm"}, "corvelle-bench '' '$HOME;rm'"},
        {{"corvelle-bench", "--layers", "1,2,5"}, "corvelle-bench --layers 1,2,5"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(commandLineText(static_cast<int>(c.args.size()), c.args.data()), c.text);
}

} // namespace
