// The key table's readings, held, pressed, and pressed with or without a modifier, through
// sequences of key messages and frames as the window procedure and the main loop make them.
#include "state/key_table.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace {

// Frame begins a frame and takes a reading; Keep asks for the press just seen to be reported once
// more in the next frame. The others are plain key messages.
enum class Step { Down, Up, Frame, Keep };

// What one frame sees of the key.
struct Seen {
    // True if the key is down when the frame begins, or if it went down from being up since the
    // frame before, even when it is up again by now. A short tap is therefore held for one frame.
    bool held;
    // True if a key-down came since the frame before, auto-repeat included, or if a press was
    // kept.
    bool pressed;

    bool operator==(const Seen& other) const { return held == other.held && pressed == other.pressed; }
};

// GoogleTest finds this by the argument's namespace and uses it in failure messages; without it
// the struct would appear as raw bytes.
void PrintTo(const Seen& seen, std::ostream* out) {
    *out << "{held " << seen.held << ", pressed " << seen.pressed << "}";
}

// The usual readings by name. The fourth, pressed but not held, is rare enough to be written out
// where it occurs.
constexpr Seen Nothing{false, false};
constexpr Seen Press{true, true};
constexpr Seen HeldOnly{true, false};

// The seen list needs one entry for each Frame among the steps, since the two lists are compared
// whole. The name becomes part of the test's name, so it must be unique and have no spaces or
// punctuation.
struct PressCase {
    const char* name;
    std::vector<Step> steps; // all for the key 'R'; a Down while it is down is auto-repeat
    std::vector<Seen> seen;  // in each Frame, in order
};

// The subtle pair is a tap and an auto-repeat followed by a let-go. Down, Up, Frame reads held and
// pressed, as the key was up before. Down, Frame, Down, Up, Frame ends with pressed only: the
// second Down repeats a key already held, so it starts no new hold and the Up ends the old one. A
// kept press is lost by a later Up, but a new Down after that Up counts as usual.
const PressCase pressCases[] = {
    {"APressIsTheNextFramesOnly", {Step::Down, Step::Frame, Step::Frame}, {Press, HeldOnly}},
    {"AutoRepeatPressesAgain",
     {Step::Down, Step::Frame, Step::Frame, Step::Down, Step::Frame, Step::Down, Step::Frame},
     {Press, HeldOnly, Press, Press}},
    {"KeyDownsBetweenTwoFramesAreOnePress",
     {Step::Down, Step::Down, Step::Down, Step::Frame, Step::Frame},
     {Press, HeldOnly}},
    {"ATapBetweenTwoFramesActsInTheNextFrameOnly",
     {Step::Down, Step::Up, Step::Frame, Step::Frame},
     {Press, Nothing}},
    {"TwoTapsBetweenTwoFramesAreOnePress",
     {Step::Down, Step::Up, Step::Down, Step::Up, Step::Frame, Step::Frame},
     {Press, Nothing}},
    {"ALetGoBetweenTwoFramesIsNotHeldInTheSecond",
     {Step::Down, Step::Frame, Step::Frame, Step::Up, Step::Frame},
     {Press, HeldOnly, Nothing}},
    {"AnAutoRepeatThenALetGoBetweenTwoFramesIsAPressNotAHold",
     {Step::Down, Step::Frame, Step::Down, Step::Up, Step::Frame},
     {Press, {false, true}}},
    {"ALetGoAndAPressBetweenTwoFramesHoldAndPress",
     {Step::Down, Step::Frame, Step::Up, Step::Down, Step::Frame},
     {Press, Press}},
    {"ALetGoWithAFrameBeforeTheNextPress",
     {Step::Down, Step::Frame, Step::Up, Step::Frame, Step::Down, Step::Frame},
     {Press, Nothing, Press}},
    {"ALetGoAfterTheFrameLeavesThatFramesView", {Step::Down, Step::Frame, Step::Up}, {Press}},
    {"AKeptPressIsTheNextFramesToo",
     {Step::Down, Step::Frame, Step::Keep, Step::Frame, Step::Frame},
     {Press, Press, HeldOnly}},
    {"AKeptPressGoesWithALetGo",
     {Step::Down, Step::Frame, Step::Keep, Step::Up, Step::Frame, Step::Frame},
     {Press, Nothing, Nothing}},
    {"AKeptPressAndANewTapAreOnePress",
     {Step::Down, Step::Frame, Step::Keep, Step::Up, Step::Down, Step::Up, Step::Frame, Step::Frame},
     {Press, Press, Nothing}},
    {"KeepingWithoutAPressKeepsNothing",
     {Step::Down, Step::Frame, Step::Frame, Step::Keep, Step::Frame},
     {Press, HeldOnly, HeldOnly}},
};

void PrintTo(const PressCase& c, std::ostream* out) {
    *out << c.name;
}

// Adds nothing but the parameter type; each test makes its own KeyTable, so no key stays down from
// one case to the next.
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
        case Step::Up:
            keys.keyUp('R');
            break;
        case Step::Frame:
            // Readings change only at beginFrame, so they are taken right after it, once for each
            // Frame step.
            keys.beginFrame();
            seen.push_back({keys.held('R'), keys.pressed('R')});
            EXPECT_FALSE(keys.held('P') || keys.pressed('P')) << "a press is its own key's";
            break;
        case Step::Keep:
            keys.keepPress('R');
            break;
        }
    }
    EXPECT_EQ(seen, c.seen);
}

// The last argument names each test after its case instead of giving it a number.
INSTANTIATE_TEST_SUITE_P(Sequences, Presses, testing::ValuesIn(pressCases),
                         [](const testing::TestParamInfo<PressCase>& info) { return info.param.name; });

// A modifier and a key as the window procedure gets them, with frames between.
struct Message {
    // The unscoped enumerators live inside Message, so the constant Frame below can share a name
    // with one of them.
    enum Kind { Down, Up, Frame } kind;
    int key;
};

constexpr Message down(int key) {
    return {Message::Down, key};
}
constexpr Message up(int key) {
    return {Message::Up, key};
}
// Its key is a filler: the loop over the messages looks at the key only for Down and Up.
constexpr Message Frame{Message::Frame, 0};

// In one frame: L pressed while Ctrl was down, L pressed while Ctrl was up.
struct ModifiedPress {
    bool with;
    bool without;

    bool operator==(const ModifiedPress& other) const {
        return with == other.with && without == other.without;
    }
};

void PrintTo(const ModifiedPress& seen, std::ostream* out) {
    *out << "{with " << seen.with << ", without " << seen.without << "}";
}

constexpr ModifiedPress None{false, false};
constexpr ModifiedPress With{true, false};
constexpr ModifiedPress Without{false, true};
constexpr ModifiedPress Both{true, true};

struct ModifierCase {
    const char* name;
    std::vector<Message> messages;
    std::vector<ModifiedPress> seen; // in each Frame
};

// Ctrl counts as it was at L's key-down, not at the frame. In the case that expects Both, the
// first L comes with Ctrl down and the second after its release; the one Frame that follows
// reports the two kinds together, and the next reports None.
const ModifierCase modifierCases[] = {
    {"CtrlDownAtTheKeyDownWhateverItDoesBeforeTheFrame",
     {down(vk::Control), down('L'), up(vk::Control), up('L'), Frame, Frame},
     {With, None}},
    {"CtrlSeenByAnEarlierFrameAndLetGoRightAfterL",
     {down(vk::Control), Frame, down('L'), up(vk::Control), up('L'), Frame},
     {None, With}},
    {"LPressedAfterCtrlWasLetGoInTheSameFrameIntervalIsLAlone",
     {down(vk::Control), down('L'), Frame, up('L'), up(vk::Control), down('L'), Frame},
     {With, Without}},
    {"CtrlPressedJustAfterLDoesNotModifyIt", {down('L'), down(vk::Control), Frame}, {Without}},
    {"ACtrlLAndAnLBetweenTwoFramesAreOneOfEach",
     {down(vk::Control), down('L'), up('L'), up(vk::Control), down('L'), up('L'), Frame, Frame},
     {Both, None}},
    {"AutoRepeatAfterCtrlWasLetGoIsLAlone",
     {down(vk::Control), down('L'), Frame, up(vk::Control), down('L'), Frame},
     {With, Without}},
};

void PrintTo(const ModifierCase& c, std::ostream* out) {
    *out << c.name;
}

class Modifiers : public testing::TestWithParam<ModifierCase> {};

TEST_P(Modifiers, AreJudgedAtTheKeyDown) {
    const ModifierCase& c = GetParam();
    KeyTable keys;
    std::vector<ModifiedPress> seen;
    for (const Message& m : c.messages) {
        if (m.kind == Message::Down) keys.keyDown(m.key);
        if (m.kind == Message::Up) keys.keyUp(m.key);
        // Key messages only feed the table; the readings below belong to frames.
        if (m.kind != Message::Frame) continue;
        keys.beginFrame();
        seen.push_back({keys.pressedWith('L', vk::Control), keys.pressedWithout('L', vk::Control)});
        // Holds in each frame: a press of L is always filed under one of the two, so neither kind
        // can go missing from pressed.
        EXPECT_EQ(keys.pressed('L'),
                  keys.pressedWith('L', vk::Control) || keys.pressedWithout('L', vk::Control));
        EXPECT_FALSE(keys.pressedWith('L', vk::Shift)) << "Shift was never down";
    }
    EXPECT_EQ(seen, c.seen);
}

INSTANTIATE_TEST_SUITE_P(CtrlAndL, Modifiers, testing::ValuesIn(modifierCases),
                         [](const testing::TestParamInfo<ModifierCase>& info) { return info.param.name; });

// Frames fall anywhere between the messages: every placement of none, one or two frames at each
// place before, between and after them (slow frames see several messages at once, fast ones each
// on its own, a long frame none), and always one frame at the end. However they fall, every
// key-down of L is seen once, judged by whether Ctrl was down at that moment.
struct ChordCase {
    const char* name;
    // Down and Up only. The test places the frames itself and passes whatever is not an Up to
    // keyDown, so a Frame here would be taken for a key.
    std::vector<Message> messages;
    bool withCtrl; // every key-down of L comes while Ctrl is down; otherwise none does
};

const ChordCase chordCases[] = {
    {"QuickCtrlL", {down(vk::Control), down('L'), up('L'), up(vk::Control)}, true},
    {"CtrlAutoRepeatedAndLetGoBeforeL",
     {down(vk::Control), down(vk::Control), down('L'), up(vk::Control), up('L')},
     true},
    {"CtrlLetGoThenL", {down(vk::Control), up(vk::Control), down('L'), up('L')}, false},
    {"LHeldWhileCtrlComesAndGoes",
     {down('L'), down(vk::Control), up(vk::Control), down('L'), up('L')},
     false},
};

void PrintTo(const ChordCase& c, std::ostream* out) {
    *out << c.name;
}

class Chords : public testing::TestWithParam<ChordCase> {};

// Tries each placement on a fresh table. With n messages there are n + 1 places and 3 choices at
// each: 4 messages give 3^5 = 243 runs, 5 give 729.
TEST_P(Chords, EachKeyDownIsJudgedOnceHoweverTheFramesFall) {
    const ChordCase& c = GetParam();
    const std::size_t places = c.messages.size() + 1;
    int placements = 1;
    for (std::size_t i = 0; i < places; ++i) placements *= 3;
    for (int placement = 0; placement < placements; ++placement) {
        KeyTable keys;
        std::string sequence;
        // Counts frames that saw a press, not key-downs: two key-downs between the same two frames
        // add one.
        int presses = 0;
        // Begins a frame and checks its judgement at once. The sequence grows with each frame and
        // message, so a failure prints the exact interleaving that caused it.
        auto frame = [&] {
            keys.beginFrame();
            sequence += " |";
            if (keys.pressed('L')) ++presses;
            EXPECT_FALSE(c.withCtrl ? keys.pressedWithout('L', vk::Control)
                                    : keys.pressedWith('L', vk::Control))
                << "misjudged:" << sequence;
        };
        // The placement number read in base 3, lowest digit first, gives the frames at each place.
        // Placement 5 has the digits 2, 1, 0, ...: two frames before the first message, one after
        // it, none further on.
        int code = placement;
        for (std::size_t place = 0; place < places; ++place, code /= 3) {
            for (int f = 0; f < code % 3; ++f) frame();
            // The place after the last message can have frames but has no message to send; going
            // on would index past the end.
            if (place == c.messages.size()) break;
            const Message& m = c.messages[place];
            if (m.kind == Message::Up)
                keys.keyUp(m.key);
            else
                keys.keyDown(m.key);
            sequence += (m.kind == Message::Up ? " up " : " down ") + std::to_string(m.key);
        }
        // Without this frame, a placement with no frames after L's key-down would never read it.
        frame();
        // At least one rather than exactly one: where L goes down twice, the frames may see the
        // two key-downs together or apart.
        EXPECT_GE(presses, 1) << "the press was lost:" << sequence;
    }
}

INSTANTIATE_TEST_SUITE_P(ModifierAndKey, Chords, testing::ValuesIn(chordCases),
                         [](const testing::TestParamInfo<ChordCase>& info) { return info.param.name; });

TEST(KeyTable, TheFramesViewStandsStillUntilTheNextFrame) {
    KeyTable keys;
    keys.keyDown(vk::Shift);
    EXPECT_FALSE(keys.held(vk::Shift)) << "no frame has begun since";
    EXPECT_FALSE(keys.pressed(vk::Shift));
    keys.beginFrame();
    // These messages come after the frame began, so they wait for the next one: the readings below
    // still show Shift down and W untouched.
    keys.keyUp(vk::Shift);
    keys.keyDown('W');
    EXPECT_TRUE(keys.held(vk::Shift));
    EXPECT_TRUE(keys.pressed(vk::Shift));
    EXPECT_FALSE(keys.held('W'));
    keys.beginFrame();
    EXPECT_FALSE(keys.held(vk::Shift));
    EXPECT_TRUE(keys.held('W'));
    EXPECT_FALSE(keys.pressedWith('W', vk::Shift)) << "Shift was let go before W went down";
}

// Asking about a key that is not a modifier gives false both ways, although D was pressed.
// pressedWithout is therefore not simply the opposite of pressedWith.
TEST(KeyTable, OnlyTheModifiersAreRecordedAtAKeyDown) {
    KeyTable keys;
    keys.keyDown('A');
    keys.keyDown('D');
    keys.beginFrame();
    EXPECT_FALSE(keys.pressedWith('D', 'A'));
    EXPECT_FALSE(keys.pressedWithout('D', 'A'));
    EXPECT_TRUE(keys.pressedWithout('D', vk::Shift));
    EXPECT_TRUE(KeyTable::isModifier(vk::Control));
    EXPECT_FALSE(KeyTable::isModifier('A'));
}

TEST(KeyTable, CodesOutsideTheTableAreIgnored) {
    KeyTable keys;
    // One below the table, the first code past its end, and one far beyond.
    for (int key : {-1, vk::TableSize, 1000}) {
        keys.keyDown(key);
        keys.keepPress(key);
        keys.keyUp(key);
    }
    keys.beginFrame();
    // Reads the whole table and one code on either side. This shows that the ignored codes did not
    // land in some valid key's place, and that asking about a code outside gives false.
    for (int key = -1; key <= vk::TableSize; ++key) {
        EXPECT_FALSE(keys.held(key)) << key;
        EXPECT_FALSE(keys.pressed(key)) << key;
        EXPECT_FALSE(keys.pressedWithout(key, vk::Control)) << key;
    }
}

TEST(KeyTable, ClearLetsGoOfEverything) {
    KeyTable keys;
    keys.keyDown('A');
    keys.beginFrame();
    // At the clear, A is held, seen and kept, while B is down but not yet seen by a frame, so both
    // the current view and what waits for the next are covered.
    keys.keyDown('B');
    keys.keepPress('A');
    keys.clear();
    // The clear acts on the current frame's view at once, without waiting for beginFrame.
    EXPECT_FALSE(keys.held('A'));
    EXPECT_FALSE(keys.pressed('A'));
    // The next frame must not bring back A's kept press or B's waiting key-down.
    keys.beginFrame();
    EXPECT_FALSE(keys.held('A'));
    EXPECT_FALSE(keys.pressed('A'));
    EXPECT_FALSE(keys.held('B'));
    EXPECT_FALSE(keys.pressed('B'));
}

} // namespace
