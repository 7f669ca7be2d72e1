// The key table's two readings, held and pressed, through sequences of key messages and frames as
// the window procedure and the main loop make them.
#include "state/key_table.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

enum class Step { Down, Up, Frame, Keep };

struct PressCase {
    const char* name;
    std::vector<Step> steps;       // all for the key 'R'
    std::vector<bool> pressedSeen; // pressed('R') in each Frame, in order
    bool heldAtEnd;
};

const PressCase pressCases[] = {
    {"APressIsTheNextFramesOnly", {Step::Down, Step::Frame, Step::Frame}, {true, false}, true},
    {"AutoRepeatPressesAgain",
     {Step::Down, Step::Frame, Step::Frame, Step::Down, Step::Frame},
     {true, false, true},
     true},
    {"KeyDownsBetweenTwoFramesAreOnePress",
     {Step::Down, Step::Down, Step::Frame, Step::Frame},
     {true, false},
     true},
    {"ATapBetweenTwoFramesIsNotSeen", {Step::Down, Step::Up, Step::Frame}, {false}, false},
    {"ALetGoAfterTheFrameLeavesItsPress", {Step::Down, Step::Frame, Step::Up}, {true}, false},
    {"AKeptPressIsTheNextFramesToo",
     {Step::Down, Step::Frame, Step::Keep, Step::Frame, Step::Frame},
     {true, true, false},
     true},
    {"AKeptPressGoesWithALetGo",
     {Step::Down, Step::Frame, Step::Keep, Step::Up, Step::Frame},
     {true, false},
     false},
    {"KeepingWithoutAPressKeepsNothing",
     {Step::Down, Step::Frame, Step::Frame, Step::Keep, Step::Frame},
     {true, false, false},
     true},
};

class Presses : public testing::TestWithParam<PressCase> {};

TEST_P(Presses, FollowTheKeyMessagesFrameByFrame) {
    const PressCase& c = GetParam();
    KeyTable keys;
    std::vector<bool> seen;
    for (Step step : c.steps) {
        switch (step) {
        case Step::Down:
            keys.keyDown('R');
            break;
        case Step::Up:
            keys.keyUp('R');
            break;
        case Step::Frame:
            keys.beginFrame();
            seen.push_back(keys.pressed('R'));
            EXPECT_FALSE(keys.pressed('P')) << "a press is its own key's";
            break;
        case Step::Keep:
            keys.keepPress('R');
            break;
        }
    }
    EXPECT_EQ(seen, c.pressedSeen);
    EXPECT_EQ(keys.held('R'), c.heldAtEnd);
}

INSTANTIATE_TEST_SUITE_P(Sequences, Presses, testing::ValuesIn(pressCases),
                         [](const testing::TestParamInfo<PressCase>& info) { return info.param.name; });

TEST(KeyTable, HeldFollowsTheMessagesAtOnceAndPressesWaitForTheFrame) {
    KeyTable keys;
    keys.keyDown(vk::Shift);
    EXPECT_TRUE(keys.held(vk::Shift));
    EXPECT_FALSE(keys.pressed(vk::Shift)) << "no frame has begun since";
    keys.beginFrame();
    EXPECT_TRUE(keys.pressed(vk::Shift));
    keys.keyUp(vk::Shift);
    EXPECT_FALSE(keys.held(vk::Shift));
    EXPECT_TRUE(keys.pressed(vk::Shift)) << "the frame's presses stand still until the next one";
}

TEST(KeyTable, CodesOutsideTheTableAreIgnored) {
    KeyTable keys;
    for (int key : {-1, vk::TableSize, 1000}) {
        keys.keyDown(key);
        keys.keepPress(key);
        EXPECT_FALSE(keys.held(key));
    }
    keys.beginFrame();
    for (int key = -1; key <= vk::TableSize; ++key) {
        EXPECT_FALSE(keys.held(key)) << key;
        EXPECT_FALSE(keys.pressed(key)) << key;
    }
}

TEST(KeyTable, ClearLetsGoOfEverything) {
    KeyTable keys;
    keys.keyDown('A');
    keys.beginFrame();
    keys.keyDown('B');
    keys.clear();
    EXPECT_FALSE(keys.held('A'));
    EXPECT_FALSE(keys.pressed('A'));
    keys.beginFrame();
    EXPECT_FALSE(keys.pressed('B'));
}

} // namespace
