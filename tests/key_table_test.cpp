// The key table's readings, held, pressed and newly pressed, through sequences of key messages and
// frames as the window procedure and the main loop make them.
#include "state/key_table.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// Plays scripts of key messages and frame starts against a KeyTable and compares what a frame can
// read from it. One table of scripts follows a single key and lists the expected reading for each
// Frame step; a second takes a modifier and a key and tries many placements of frames among the
// messages. Both rest on one contract: beginFrame turns the messages gathered so far into the
// frame's readings, and a key down at some moment since the previous beginFrame counts as held.
// Plain tests cover timing, codes outside the table and clear().
enum class Step { Down, Repeat, Up, Frame, Keep };

// What one frame sees of the key.
struct Seen {
    bool held;
    bool pressed;
    bool newlyPressed;

    bool operator==(const Seen& other) const {
        return held == other.held && pressed == other.pressed && newlyPressed == other.newlyPressed;
    }
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Seen;
// without it a failed comparison would print raw bytes.
void PrintTo(const Seen& seen, std::ostream* out) {
    *out << "{held " << seen.held << ", pressed " << seen.pressed << ", new " << seen.newlyPressed << "}";
}

constexpr Seen Nothing{false, false, false};
constexpr Seen NewPress{true, true, true};
constexpr Seen RepeatPress{true, true, false};
constexpr Seen HeldOnly{true, false, false};

struct PressCase {
    const char* name;
    std::vector<Step> steps; // all for the key 'R'
    std::vector<Seen> seen;  // in each Frame, in order
    bool heldAtEnd;          // held() after the last step, before any further frame
};

// A script has as many Seen entries as Frame steps. In ATapAfterAnAutoRepeatIsANewPress the repeat
// and the second tap reach one frame together and the tap wins: NewPress, not RepeatPress. A kept
// press comes back as RepeatPress, since no new key-down lies behind it, and a key-up before the
// next frame cancels it, leaving HeldOnly; a fresh tap after that key-up makes the frame a
// NewPress.
const PressCase pressCases[] = {
    {"APressIsTheNextFramesOnly", {Step::Down, Step::Frame, Step::Frame}, {NewPress, HeldOnly}, true},
    {"AutoRepeatPressesAgainButNotAnew",
     {Step::Down, Step::Frame, Step::Frame, Step::Repeat, Step::Frame, Step::Repeat, Step::Frame},
     {NewPress, HeldOnly, RepeatPress, RepeatPress},
     true},
    {"KeyDownsBetweenTwoFramesAreOnePress",
     {Step::Down, Step::Repeat, Step::Repeat, Step::Frame, Step::Frame},
     {NewPress, HeldOnly},
     true},
    {"ATapBetweenTwoFramesActsInTheNextFrame",
     {Step::Down, Step::Up, Step::Frame, Step::Frame},
     {NewPress, Nothing},
     false},
    {"TwoTapsBetweenTwoFramesAreOnePress",
     {Step::Down, Step::Up, Step::Down, Step::Up, Step::Frame, Step::Frame},
     {NewPress, Nothing},
     false},
    {"ATapAfterAnAutoRepeatIsANewPress",
     {Step::Down, Step::Frame, Step::Repeat, Step::Up, Step::Down, Step::Up, Step::Frame},
     {NewPress, NewPress},
     true}, // up again, but held for the frame of its press
    {"ALetGoAfterTheFrameLeavesItsPress", {Step::Down, Step::Frame, Step::Up}, {NewPress}, true},
    {"ALetGoIsHeldOnceMoreInTheNextFrame",
     {Step::Down, Step::Frame, Step::Up, Step::Frame, Step::Frame},
     {NewPress, HeldOnly, Nothing},
     false},
    {"ALetGoAndANewPressWithAFrameBetweenLeaveNoFrameWithoutTheKey",
     {Step::Down, Step::Frame, Step::Up, Step::Frame, Step::Down, Step::Frame},
     {NewPress, HeldOnly, NewPress},
     true},
    {"AKeptPressIsTheNextFramesToo",
     {Step::Down, Step::Frame, Step::Keep, Step::Frame, Step::Frame},
     {NewPress, RepeatPress, HeldOnly},
     true},
    {"AKeptPressGoesWithALetGo",
     {Step::Down, Step::Frame, Step::Keep, Step::Up, Step::Frame, Step::Frame},
     {NewPress, HeldOnly, Nothing},
     false},
    {"AKeptPressAndANewTapAreOnePress",
     {Step::Down, Step::Frame, Step::Keep, Step::Up, Step::Down, Step::Up, Step::Frame, Step::Frame},
     {NewPress, NewPress, Nothing},
     false},
    {"KeepingWithoutAPressKeepsNothing",
     {Step::Down, Step::Frame, Step::Frame, Step::Keep, Step::Frame},
     {NewPress, HeldOnly, HeldOnly},
     true},
};

void PrintTo(const PressCase& c, std::ostream* out) {
    *out << c.name;
}

class Presses : public testing::TestWithParam<PressCase> {};

TEST_P(Presses, FollowTheKeyMessagesFrameByFrame) {
    const PressCase& c = GetParam();
    KeyTable keys;
    std::vector<Seen> seen;
    for (Step step : c.steps) {
        switch (step) {
        case Step::Down:
            keys.keyDown('R');
            break;
        case Step::Repeat:
            keys.keyDown('R', true);
            break;
        case Step::Up:
            keys.keyUp('R');
            break;
        case Step::Frame:
            keys.beginFrame();
            seen.push_back({keys.held('R'), keys.pressed('R'), keys.newlyPressed('R')});
            EXPECT_FALSE(keys.held('P') || keys.pressed('P') || keys.newlyPressed('P'))
                << "a press is its own key's";
            break;
        case Step::Keep:
            keys.keepPress('R');
            break;
        }
    }
    EXPECT_EQ(seen, c.seen);
    EXPECT_EQ(keys.held('R'), c.heldAtEnd);
}

INSTANTIATE_TEST_SUITE_P(Sequences, Presses, testing::ValuesIn(pressCases),
                         [](const testing::TestParamInfo<PressCase>& info) { return info.param.name; });

// A chord as the window procedure gets it: a modifier, a key pressed while it is down, and the
// let-gos, possibly with the keyboard's auto-repeat in between.
struct Message {
    int key;
    enum { Down, Repeat, Up } kind;
};

struct ChordCase {
    const char* name;
    int modifier;
    int key;
    std::vector<Message> messages;
    bool keyWithinModifier; // the key is let go before the modifier
};

// In the second chord Control goes up while L is still down, so later frames may rightly see L
// held without it; there the modifier is checked for the presses alone.
const ChordCase chordCases[] = {
    {"QuickCtrlL",
     vk::Control,
     'L',
     {{vk::Control, Message::Down}, {'L', Message::Down}, {'L', Message::Up}, {vk::Control, Message::Up}},
     true},
    {"CtrlHeldLongAndLetGoBeforeL",
     vk::Control,
     'L',
     {{vk::Control, Message::Down},
      {vk::Control, Message::Repeat},
      {'L', Message::Down},
      {vk::Control, Message::Up},
      {'L', Message::Up}},
     false},
    {"ShiftWithAutoRepeatedW",
     vk::Shift,
     'W',
     {{vk::Shift, Message::Down},
      {'W', Message::Down},
      {'W', Message::Repeat},
      {'W', Message::Up},
      {vk::Shift, Message::Up}},
     true},
};

void PrintTo(const ChordCase& c, std::ostream* out) {
    *out << c.name;
}

class Chords : public testing::TestWithParam<ChordCase> {};

// Frames fall anywhere between the messages: every placement of none, one or two frames at each
// place before, between and after them (slow frames see several messages at once, fast ones
// each on its own, a long frame none), and always one frame at the end.
TEST_P(Chords, TheKeyIsModifiedInEveryFrameThatSeesItHoweverTheFramesFall) {
    const ChordCase& c = GetParam();
    // With n messages there are n + 1 places, each taking 0, 1 or 2 frames, so there are 3^(n + 1)
    // placements: 243 for the four messages of QuickCtrlL, 729 for the chords of five.
    const std::size_t places = c.messages.size() + 1;
    int placements = 1;
    for (std::size_t i = 0; i < places; ++i) placements *= 3;
    for (int placement = 0; placement < placements; ++placement) {
        KeyTable keys;
        std::string sequence;
        int presses = 0;
        auto frame = [&] {
            keys.beginFrame();
            sequence += " |";
            // Where all the messages of QuickCtrlL fall between two frames, both keys are up when
            // this runs, yet the press has waited for this frame and Control still counts as held
            // in it.
            if (keys.pressed(c.key)) {
                ++presses;
                EXPECT_TRUE(keys.held(c.modifier)) << "a press without its modifier:" << sequence;
            }
            if (c.keyWithinModifier && keys.held(c.key)) {
                EXPECT_TRUE(keys.held(c.modifier)) << "the key held without its modifier:" << sequence;
            }
        };
        // The placement is read as base-3 digits, the lowest for the first place. Placement 5 is 2
        // + 1 * 3: two frames before the first message, one between the first and the second, and
        // none later except the closing one.
        int code = placement;
        for (std::size_t place = 0; place < places; ++place, code /= 3) {
            for (int f = 0; f < code % 3; ++f) frame();
            if (place == c.messages.size()) break;
            const Message& m = c.messages[place];
            if (m.kind == Message::Up)
                keys.keyUp(m.key);
            else
                keys.keyDown(m.key, m.kind == Message::Repeat);
            sequence += m.kind == Message::Up ? " up " : m.kind == Message::Repeat ? " repeat " : " down ";
            sequence += std::to_string(m.key);
        }
        // Without this frame placement 0 would have none at all, and a press whose message came
        // after the last placed frame would be taken for lost.
        frame();
        // At least one, not exactly one: a frame between W's key-down and its repeat makes the
        // repeat a second press.
        EXPECT_GE(presses, 1) << "the press was lost:" << sequence;
    }
}

INSTANTIATE_TEST_SUITE_P(ModifierAndKey, Chords, testing::ValuesIn(chordCases),
                         [](const testing::TestParamInfo<ChordCase>& info) { return info.param.name; });

TEST(KeyTable, HeldFollowsTheMessagesAtOnceAndPressesWaitForTheFrame) {
    KeyTable keys;
    keys.keyDown(vk::Shift);
    EXPECT_TRUE(keys.held(vk::Shift));
    EXPECT_FALSE(keys.pressed(vk::Shift)) << "no frame has begun since";
    keys.beginFrame();
    EXPECT_TRUE(keys.pressed(vk::Shift));
    keys.keyUp(vk::Shift);
    EXPECT_TRUE(keys.pressed(vk::Shift)) << "the frame's presses stand still until the next one";
    keys.beginFrame();
    EXPECT_TRUE(keys.held(vk::Shift)) << "down at a moment since the frame before";
    EXPECT_FALSE(keys.pressed(vk::Shift));
    keys.beginFrame();
    EXPECT_FALSE(keys.held(vk::Shift));
}

TEST(KeyTable, CodesOutsideTheTableAreIgnored) {
    KeyTable keys;
    for (int key : {-1, vk::TableSize, 1000}) {
        keys.keyDown(key);
        keys.keyDown(key, true);
        keys.keepPress(key);
        keys.keyUp(key);
        EXPECT_FALSE(keys.held(key));
    }
    keys.beginFrame();
    // Reads the whole table and one code past either end, so that a bad code whose write landed on
    // some real key would show.
    for (int key = -1; key <= vk::TableSize; ++key) {
        EXPECT_FALSE(keys.held(key)) << key;
        EXPECT_FALSE(keys.pressed(key)) << key;
        EXPECT_FALSE(keys.newlyPressed(key)) << key;
    }
}

TEST(KeyTable, ClearLetsGoOfEverything) {
    KeyTable keys;
    keys.keyDown('A');
    keys.beginFrame();
    // Leaves something of each kind for clear(): A is held, pressed in the current frame and kept
    // for the next, and B's press is still waiting for a frame. None of it may come up after the
    // later beginFrame.
    keys.keyDown('B');
    keys.keepPress('A');
    keys.clear();
    EXPECT_FALSE(keys.held('A'));
    EXPECT_FALSE(keys.pressed('A'));
    keys.beginFrame();
    EXPECT_FALSE(keys.held('A'));
    EXPECT_FALSE(keys.pressed('A'));
    EXPECT_FALSE(keys.pressed('B'));
    EXPECT_FALSE(keys.newlyPressed('B'));
}

} // namespace
