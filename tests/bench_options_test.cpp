// The command line of corvelle-bench: accepted forms, their values, and every refusal.
#include "bench/bench_options.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

struct Parsed {
    ParseOutcome outcome;
    BenchOptions options;
    std::string error;
};

Parsed parse(std::vector<const char*> args) {
    Parsed out{ParseOutcome::Error, BenchOptions{}, ""};
    char error[160] = {};
    out.outcome =
        parseBenchOptions(static_cast<int>(args.size()), args.data(), out.options, error, sizeof error);
    out.error = error;
    return out;
}

TEST(BenchOptions, DefaultsAreTheStartUpSettings) {
    const Parsed p = parse({});
    ASSERT_EQ(p.outcome, ParseOutcome::Run);
    EXPECT_EQ(p.options.width, 800);
    EXPECT_EQ(p.options.height, 600);
    EXPECT_EQ(p.options.mode, BenchMode::Default);
    EXPECT_TRUE(p.options.layers.empty());
    EXPECT_EQ(p.options.textureSize, 0);
    EXPECT_EQ(p.options.blurMode, -1);
    EXPECT_EQ(p.options.frameEnd, FrameEnd::Swap);
    EXPECT_FALSE(p.options.json);
    EXPECT_FALSE(p.options.offscreen);
    EXPECT_FALSE(p.options.idealText);
}

TEST(BenchOptions, EveryOptionSetsItsField) {
    const Parsed p =
        parse({"--size", "1024x768",    "--frames",   "12",           "--warmup", "0",      "--rounds",
               "3",      "--layers",    "1,2,50,400", "--texture",    "256",      "--blur", "horizontal",
               "--json", "--offscreen", "--finish",   "--ideal-text", "--data",   "/tmp"});
    ASSERT_EQ(p.outcome, ParseOutcome::Run) << p.error;
    EXPECT_EQ(p.options.width, 1024);
    EXPECT_EQ(p.options.height, 768);
    EXPECT_EQ(p.options.frames, 12);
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
}

TEST(BenchOptions, FillModeAndEachBlurMode) {
    EXPECT_EQ(parse({"--mode", "fill"}).options.mode, BenchMode::Fill);
    EXPECT_EQ(parse({"--mode", "default"}).options.mode, BenchMode::Default);
    EXPECT_EQ(parse({"--blur", "radial"}).options.blurMode, 0);
    EXPECT_EQ(parse({"--blur", "vertical"}).options.blurMode, 1);
    EXPECT_EQ(parse({"--texture", "1"}).options.textureSize, 1);
    EXPECT_EQ(parse({"--texture", "512"}).options.textureSize, 512);
    EXPECT_EQ(parse({"--layers", "0"}).options.layers, (std::vector<int>{0}));
}

TEST(BenchOptions, HelpIsNotARun) {
    EXPECT_EQ(parse({"--help"}).outcome, ParseOutcome::Help);
    EXPECT_EQ(parse({"--frames", "3", "-h"}).outcome, ParseOutcome::Help);
}

struct Refusal {
    const char* name;
    std::vector<const char*> args;
    const char* reasonPart;
};

class BenchOptionsRefused : public ::testing::TestWithParam<Refusal> {};

TEST_P(BenchOptionsRefused, WithAReason) {
    const Parsed p = parse(GetParam().args);
    EXPECT_EQ(p.outcome, ParseOutcome::Error);
    EXPECT_NE(p.error.find(GetParam().reasonPart), std::string::npos) << p.error;
}

INSTANTIATE_TEST_SUITE_P(
    Table, BenchOptionsRefused,
    ::testing::Values(Refusal{"Unknown", {"--fps"}, "unknown option '--fps'"},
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
                      Refusal{"LayersThenFill", {"--layers", "5", "--mode", "fill"}, "F fixes the count"}),
    [](const ::testing::TestParamInfo<Refusal>& info) { return std::string(info.param.name); });

TEST(BenchOptions, ReasonIsBoundedByItsBuffer) {
    const char* args[] = {"--an-option-name-far-longer-than-the-buffer-that-receives-the-reason"};
    BenchOptions options;
    char error[16];
    std::memset(error, 'x', sizeof error);
    ASSERT_EQ(parseBenchOptions(1, args, options, error, sizeof error), ParseOutcome::Error);
    EXPECT_EQ(std::strlen(error), sizeof error - 1);
}

TEST(BenchOptions, BlurModeNames) {
    EXPECT_STREQ(blurModeName(0), "radial");
    EXPECT_STREQ(blurModeName(1), "vertical");
    EXPECT_STREQ(blurModeName(2), "horizontal");
    EXPECT_STREQ(blurModeName(3), "none");
    EXPECT_STREQ(blurModeName(-1), "none");
}

} // namespace
