// The effect controls, driven as the frame drives them: the steps before drawing, the lighting
// key after the camera, and the steps after the blur layers, each frame with the keys' presses
// of that frame.
#include "effect/effect_controls.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace {

// The switches the controls change that live outside EffectState. Every test begins with these
// values, so a case that needs another start, such as lighting already off, sets it in its
// `setup`.
struct Flags {
    bool lighting = true;
    bool wireFrame = false;
    // 1 is English and 0 Slovak; Ctrl+L goes from one to the other in both directions.
    std::int32_t english = 1;
};

// Reaches applyControlsAfterLayers alone, where the layer count of F depends on it. A case that
// gives `{}` gets 800 x 600, not 0 x 0, because the member defaults apply.
struct Screen {
    int width = 800;
    int height = 600;
};

// Everything still: no speed, so a case changes only what its keys change.
EffectState stillState() {
    EffectState e;
    // The other two speeds are zero in a new EffectState already: WLowersSpeedX expects exactly
    // -0.5 from a state in which nothing else was set.
    e.speedY = 0.0f;
    return e;
}

// One frame of controls without any drawing. The caller begins the frame on `keys` first. Language
// and wire frame go through the first step and lighting through the second, so L has to be told
// apart from Ctrl+L by two separate functions that read the same table.
void runControls(EffectState& effect, KeyTable& keys, Flags& flags, float frameRate, Screen screen) {
    applyControlsBeforeDraw(effect, keys, flags.english, flags.wireFrame, frameRate);
    applyLightingKey(keys, flags.lighting);
    applyControlsAfterLayers(effect, keys, frameRate, screen.width, screen.height);
}

// One row of the table: the keys pressed for a single frame and the difference they make. The two
// functions are plain pointers, so the lambdas in the rows cannot capture anything.
struct ControlCase {
    const char* name;
    std::vector<int> held;
    float frameRate;
    void (*setup)(EffectState&, Flags&);
    // Names just the differences. A field it leaves alone is expected to keep its value from
    // `setup`, which is how a row also catches a key with a side effect.
    void (*expect)(EffectState&, Flags&); // applied to the state after setup
    // A one-shot key missing from this list stays held in both runs of the second frame, which
    // then agree whatever the key does, so the check that it acts once is lost.
    std::vector<int> oneShot;             // of `held`, the keys that act only on a key-down
    Screen screen;
};

// As `setup` it keeps the start state; as `expect` it says that the keys change nothing.
void nothing(EffectState&, Flags&) {}

// A speed key changes its speed by 30 over the frame rate, 0.5 at 60 frames per second, and the
// same frame turns the angle by the new speed over the rate, 0.5 / 60. The untouched state has x
// at 30 degrees, y and z at 0, maxShift 0.4, ten layers and the radial mode. textureSize is 2 to
// the power of the digit, so 7 gives 128; of two digits, 1 beats 5 and 9 beats 0. The stop rows
// expect no change of angle: the speed is 0 before it could turn anything by 7 / 60.
const ControlCase ControlCases[] = {
    {"CtrlLSwitchesLanguageAndLeavesLighting",
     {vk::Control, 'L'},
     60.0f,
     nothing,
     [](EffectState&, Flags& f) { f.english = 0; },
     {'L'},
     {}},
    {"CtrlLSwitchesSlovakBackToEnglish",
     {vk::Control, 'L'},
     60.0f,
     [](EffectState&, Flags& f) { f.english = 0; },
     [](EffectState&, Flags& f) { f.english = 1; },
     {'L'},
     {}},
    {"LAloneSwitchesLighting",
     {'L'},
     60.0f,
     nothing,
     [](EffectState&, Flags& f) { f.lighting = false; },
     {'L'},
     {}},
    {"LAloneSwitchesLightingBackOn",
     {'L'},
     60.0f,
     [](EffectState&, Flags& f) { f.lighting = false; },
     [](EffectState&, Flags& f) { f.lighting = true; },
     {'L'},
     {}},
    {"WLowersSpeedX",
     {'W'},
     60.0f,
     nothing,
     [](EffectState& e, Flags&) {
         e.speedX = -0.5f;
         // The angle moves by the speed this frame has just set, not by the 0 it had before; with
         // the old speed it would stay at 30.
         e.angleX = 30.0f - 0.5f / 60.0f;
     },
     {},
     {}},
    {"SRaisesSpeedX",
     {'S'},
     60.0f,
     nothing,
     [](EffectState& e, Flags&) {
         e.speedX = 0.5f;
         e.angleX = 30.0f + 0.5f / 60.0f;
     },
     {},
     {}},
    {"ALowersSpeedY",
     {'A'},
     30.0f,
     nothing,
     [](EffectState& e, Flags&) {
         e.speedY = -1.0f;
         // At 30 frames per second the step is 30 / 30 = 1. The angle goes from 0 to -1/30, which
         // is below zero, so 360 is added.
         e.angleY = 360.0f - 1.0f / 30.0f;
     },
     {},
     {}},
    {"DRaisesSpeedY",
     {'D'},
     30.0f,
     nothing,
     [](EffectState& e, Flags&) {
         e.speedY = 1.0f;
         e.angleY = 1.0f / 30.0f;
     },
     {},
     {}},
    {"XLowersSpeedZ",
     {'X'},
     60.0f,
     [](EffectState& e, Flags&) { e.angleZ = 90.0f; },
     [](EffectState& e, Flags&) {
         e.speedZ = -0.5f;
         // Counted from the 90 of `setup`, so that this row tests the step without the wrap at
         // zero.
         e.angleZ = 90.0f - 0.5f / 60.0f;
     },
     {},
     {}},
    {"ERaisesSpeedZ",
     {'E'},
     60.0f,
     [](EffectState& e, Flags&) { e.angleZ = 90.0f; },
     [](EffectState& e, Flags&) {
         e.speedZ = 0.5f;
         e.angleZ = 90.0f + 0.5f / 60.0f;
     },
     {},
     {}},
    {"ShiftHalvesTheStep",
     {vk::Shift, 'E', 'D'},
     60.0f,
     nothing,
     [](EffectState& e, Flags&) {
         // Half of 30 / 60 for each axis. Two speed keys under one Shift show that the halving
         // holds for both and is not used up by the first.
         e.speedY = 0.25f;
         e.speedZ = 0.25f;
         e.angleY = 0.25f / 60.0f;
         e.angleZ = 0.25f / 60.0f;
     },
     {},
     {}},
    {"WAndSStopX",
     {'W', 'S'},
     60.0f,
     [](EffectState& e, Flags&) { e.speedX = 7.0f; },
     [](EffectState& e, Flags&) { e.speedX = 0.0f; },
     {},
     {}},
    {"AAndDStopY",
     {'A', 'D'},
     60.0f,
     [](EffectState& e, Flags&) { e.speedY = -7.0f; },
     [](EffectState& e, Flags&) { e.speedY = 0.0f; },
     {},
     {}},
    {"XAndEStopZ",
     {'X', 'E'},
     60.0f,
     [](EffectState& e, Flags&) { e.speedZ = 7.0f; },
     [](EffectState& e, Flags&) { e.speedZ = 0.0f; },
     {},
     {}},
    {"RLeavesOneFrameOfRotation",
     {'R'},
     60.0f,
     [](EffectState& e, Flags&) {
         // All three angles differ from zero and y has no speed, so the result tells the reset
         // apart from the turn that follows it.
         e.angleX = 10.0f;
         e.angleY = 20.0f;
         e.angleZ = 30.0f;
         e.speedX = 60.0f;
         e.speedZ = -60.0f;
     },
     [](EffectState& e, Flags&) {
         // The angles are set to 0 first and then turned by the speeds, which R leaves as they
         // are: x gets 60 / 60 = 1, y stays at 0, and z gets -1, which wraps to 359. Turning
         // before the reset would give 0 on every axis.
         e.angleX = 1.0f;
         e.angleY = 0.0f;
         e.angleZ = 359.0f;
     },
     {},
     {'R'}}, // the camera resets on the same press
    {"PSwitchesWireFrame",
     {'P'},
     60.0f,
     nothing,
     [](EffectState&, Flags& f) { f.wireFrame = true; },
     {'P'},
     {}},
    {"PSwitchesWireFrameOff",
     {'P'},
     60.0f,
     [](EffectState&, Flags& f) { f.wireFrame = true; },
     [](EffectState&, Flags& f) { f.wireFrame = false; },
     {'P'},
     {}},
    {"DigitSevenGives128",
     {'7'},
     60.0f,
     [](EffectState& e, Flags&) { e.textureSize = 4; },
     [](EffectState& e, Flags&) { e.textureSize = 128; },
     {},
     {}},
    {"DigitZeroGives1", {'0'}, 60.0f, nothing, [](EffectState& e, Flags&) { e.textureSize = 1; }, {}, {}},
    {"OneAndFiveGive2",
     {'5', '1'},
     60.0f,
     nothing,
     [](EffectState& e, Flags&) { e.textureSize = 2; },
     {},
     {}},
    {"NineAndZeroGive512",
     {'0', '9'},
     60.0f,
     nothing,
     [](EffectState& e, Flags&) { e.textureSize = 512; },
     {},
     {}},
    {"KeypadDigitsLeaveTheSize", {vk::Numpad0 + 3}, 60.0f, nothing, nothing, {}, {}},
    {"NoDigitKeepsTheSize", {}, 60.0f, [](EffectState& e, Flags&) { e.textureSize = 32; }, nothing, {}, {}},
    {"SpaceGoesRadialToVertical",
     {vk::Space},
     60.0f,
     nothing,
     [](EffectState& e, Flags&) { e.blurMode = Vertical; },
     {vk::Space},
     {}},
    {"SpaceGoesHorizontalToRadial",
     {vk::Space},
     60.0f,
     [](EffectState& e, Flags&) { e.blurMode = Horizontal; },
     [](EffectState& e, Flags&) { e.blurMode = Radial; },
     {vk::Space},
     {}},
    {"MRaisesMaxShift",
     {'M'},
     50.0f,
     nothing,
     [](EffectState& e, Flags&) { e.maxShift = 0.4f + 0.1f / 50.0f; },
     {},
     {}},
    {"NLowersMaxShift",
     {'N'},
     50.0f,
     nothing,
     [](EffectState& e, Flags&) { e.maxShift = 0.4f - 0.1f / 50.0f; },
     {},
     {}},
    {"MWinsOverN",
     {'M', 'N'},
     50.0f,
     nothing,
     [](EffectState& e, Flags&) { e.maxShift = 0.4f + 0.1f / 50.0f; },
     {},
     {}},
    {"NGoesBelowZero",
     {'N'},
     10.0f,
     [](EffectState& e, Flags&) { e.maxShift = 0.0f; },
     [](EffectState& e, Flags&) { e.maxShift = -0.01f; },
     {},
     {}},
    {"KeypadPlusAddsALayer",
     {vk::Add},
     60.0f,
     nothing,
     [](EffectState& e, Flags&) { e.layerCount = 11; },
     {vk::Add},
     {}},
    {"KeypadMinusRemovesALayer",
     {vk::Subtract},
     60.0f,
     nothing,
     [](EffectState& e, Flags&) { e.layerCount = 9; },
     {vk::Subtract},
     {}},
    {"KeypadMinusAtZeroStaysZero",
     {vk::Subtract},
     60.0f,
     [](EffectState& e, Flags&) { e.layerCount = 0; },
     nothing,
     {vk::Subtract},
     {}},
    {"FillRateAt800x600",
     {'F'},
     60.0f,
     nothing,
     [](EffectState& e, Flags&) { e.layerCount = 208; },
     {},
     {800, 600}},
    {"FillRateAt640x480",
     {'F'},
     60.0f,
     nothing,
     [](EffectState& e, Flags&) { e.layerCount = 325; },
     {},
     {640, 480}},
    {"FillRateAt1024x768",
     {'F'},
     60.0f,
     nothing,
     [](EffectState& e, Flags&) { e.layerCount = 127; },
     {},
     {1024, 768}},
    {"FillRateOverridesKeypadPlus",
     {'F', vk::Add},
     60.0f,
     nothing,
     [](EffectState& e, Flags&) { e.layerCount = 208; },
     {vk::Add},
     {800, 600}},
    {"AngleZWrapsOverTheTop",
     {},
     60.0f,
     [](EffectState& e, Flags&) {
         // 60 degrees per second at 60 frames is one degree a frame: 359.5 goes to 360.5, and 360
         // is taken off to leave 0.5.
         e.angleZ = 359.5f;
         e.speedZ = 60.0f;
     },
     [](EffectState& e, Flags&) { e.angleZ = 359.5f + 1.0f - 360.0f; },
     {},
     {}},
    {"AngleXWrapsBelowZero",
     {},
     60.0f,
     [](EffectState& e, Flags&) {
         // 0.5 goes to -0.5 and comes back as 359.5.
         e.angleX = 0.5f;
         e.speedX = -60.0f;
     },
     [](EffectState& e, Flags&) { e.angleX = 0.5f - 1.0f + 360.0f; },
     {},
     {}},
    {"AngleLandingOn360Stays",
     {},
     60.0f,
     [](EffectState& e, Flags&) {
         // 359 + 1 is exactly 360, which is kept: the wrap needs an angle above 360, not one equal
         // to it.
         e.angleY = 359.0f;
         e.speedY = 60.0f;
     },
     [](EffectState& e, Flags&) { e.angleY = 360.0f; },
     {},
     {}},
    {"AngleAt360GoesOverNextFrame",
     {},
     60.0f,
     [](EffectState& e, Flags&) {
         // Carries on from the row before: 361 is above the limit and becomes 1.
         e.angleY = 360.0f;
         e.speedY = 60.0f;
     },
     [](EffectState& e, Flags&) { e.angleY = 1.0f; },
     {},
     {}},
    {"AngleLandingOnZeroStays",
     {},
     60.0f,
     [](EffectState& e, Flags&) {
         // The lower border is kept in the same way: exactly 0 is not below zero, so it does not
         // turn into 360.
         e.angleX = 1.0f;
         e.speedX = -60.0f;
     },
     [](EffectState& e, Flags&) { e.angleX = 0.0f; },
     {},
     {}},
    {"InfiniteFrameRateStepsNothing",
     {'W', 'D', 'M', vk::Shift},
     std::numeric_limits<float>::infinity(),
     [](EffectState& e, Flags&) {
         // With an infinite rate each step is 0, so the held keys add nothing to the speeds and
         // even 90 degrees per second leaves the angle where it was.
         e.speedX = 5.0f;
         e.speedY = -5.0f;
         e.speedZ = 90.0f;
     },
     nothing,
     {},
     {}},
};

// Compares field by field, so a new field that a control changes has to be added here or a wrong
// value in it goes unnoticed.
void expectSame(const EffectState& effect, const Flags& flags, const EffectState& expected,
                const Flags& expectedFlags) {
    EXPECT_EQ(effect.textureSize, expected.textureSize);
    // The floats are compared within 4 units in the last place, since the rows write their sums in
    // their own order, such as 0.4 + 0.1 / 50, and may round differently from the controls.
    // Counts, modes and flags must match exactly.
    EXPECT_FLOAT_EQ(effect.maxShift, expected.maxShift);
    EXPECT_EQ(effect.layerCount, expected.layerCount);
    EXPECT_EQ(effect.blurMode, expected.blurMode);
    EXPECT_FLOAT_EQ(effect.angleX, expected.angleX);
    EXPECT_FLOAT_EQ(effect.angleY, expected.angleY);
    EXPECT_FLOAT_EQ(effect.angleZ, expected.angleZ);
    EXPECT_FLOAT_EQ(effect.speedX, expected.speedX);
    EXPECT_FLOAT_EQ(effect.speedY, expected.speedY);
    EXPECT_FLOAT_EQ(effect.speedZ, expected.speedZ);
    EXPECT_EQ(flags.lighting, expectedFlags.lighting);
    EXPECT_EQ(flags.wireFrame, expectedFlags.wireFrame);
    EXPECT_EQ(flags.english, expectedFlags.english);
}

// The keys down since the frame before, each with one key-down message.
KeyTable pressedNow(const std::vector<int>& keys) {
    KeyTable table;
    for (int key : keys) table.keyDown(key);
    // Begins the frame, so the caller can run the controls at once. A further beginFrame without a
    // new keyDown keeps the keys held, while a press that has already acted does not act again.
    table.beginFrame();
    return table;
}

class ControlTable : public ::testing::TestWithParam<ControlCase> {};

TEST_P(ControlTable, ChangesStateAndFlagsOncePerKeyDown) {
    const ControlCase& c = GetParam();
    EffectState effect = stillState();
    Flags flags;
    c.setup(effect, flags);
    // Copied after `setup` and before the controls run; taken later, it would hold the result
    // itself and the comparison would prove nothing.
    EffectState expected = effect;
    Flags expectedFlags = flags;
    c.expect(expected, expectedFlags);

    KeyTable keys = pressedNow(c.held);
    runControls(effect, keys, flags, c.frameRate, c.screen);
    expectSame(effect, flags, expected, expectedFlags);
    // One key can serve several controls, as R does for the rotation and the camera, so a control
    // that let go of it would take it from the next one.
    for (int key : c.held) EXPECT_TRUE(keys.held(key)) << "no control lets go of key " << key;

    // The next frame, the same keys still held and no new key-down: the one-shot keys do what
    // they would not held at all.
    SCOPED_TRACE("the frame after");
    EffectState again = effect;
    Flags againFlags = flags;
    keys.beginFrame();
    runControls(again, keys, againFlags, c.frameRate, c.screen);
    // For Ctrl+L this leaves Ctrl alone; for F with keypad + it leaves F, which goes on setting
    // the count while it is held.
    std::vector<int> heldOnly;
    for (int key : c.held)
        if (std::find(c.oneShot.begin(), c.oneShot.end(), key) == c.oneShot.end()) heldOnly.push_back(key);
    KeyTable withoutOneShot = pressedNow(heldOnly);
    // A second frame without key-downs brings this table to the same point as `keys`, whose keys
    // have also been down for one frame already.
    withoutOneShot.beginFrame();
    // Starts from the state after the first frame, not from `expected`, because held keys go on
    // working: W takes the speed from -0.5 to -1 here, in both runs.
    EffectState reference = effect;
    Flags referenceFlags = flags;
    runControls(reference, withoutOneShot, referenceFlags, c.frameRate, c.screen);
    expectSame(again, againFlags, reference, referenceFlags);
}

// The row's name becomes part of the test's name, so it has to be unique and made of letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Keys, ControlTable, ::testing::ValuesIn(ControlCases),
                         [](const ::testing::TestParamInfo<ControlCase>& info) { return info.param.name; });

TEST(EffectControls, SpeedKeyHeldForOneSecondGainsThirtyDegreesPerSecond) {
    // The gain must not depend on the rate: 20 steps of 1.5, 60 of 0.5 and 144 of about 0.208 all
    // come to 30. The tolerance below covers the rounding of up to 144 additions.
    const float rates[] = {20.0f, 60.0f, 144.0f};
    for (float rate : rates) {
        SCOPED_TRACE(rate);
        EffectState effect = stillState();
        Flags flags;
        KeyTable keys = pressedNow({'D'});
        for (int frame = 0; frame < static_cast<int>(rate); ++frame) {
            runControls(effect, keys, flags, rate, {});
            // Comes after the controls because pressedNow has already begun the first frame.
            keys.beginFrame();
        }
        EXPECT_NEAR(effect.speedY, 30.0f, 1e-3f);
    }
}

TEST(EffectControls, SpeedKeysActInEveryFrameTheyAreHeldScreenshotKeyIncluded) {
    // S is also the screenshot's key; as a speed key it is held like any other, also in the
    // frames without a key-down of it.
    for (int key : {'S', 'W', 'D'}) {
        SCOPED_TRACE(static_cast<char>(key));
        EffectState effect = stillState();
        Flags flags;
        KeyTable keys = pressedNow({key});
        for (int frame = 0; frame < 3; ++frame) {
            runControls(effect, keys, flags, 60.0f, {});
            keys.beginFrame();
        }
        // Three frames of 0.5. W and S change speedX, down or up, and D changes speedY, so the sum
        // of the absolute values serves all three keys.
        EXPECT_FLOAT_EQ(std::abs(effect.speedX) + std::abs(effect.speedY), 1.5f);
    }
}

TEST(EffectControls, WAndSHeldStopTheXAxisWhateverOrderTheirKeyDownsCome) {
    struct Case {
        const char* name;
        std::vector<int> firstFrame; // key-downs before the first frame
        std::vector<int> secondFrame;
    };
    const Case cases[] = {
        {"together", {'W', 'S'}, {}},
        {"W first", {'W'}, {'S'}},
        {"S first", {'S'}, {'W'}},
        {"S auto-repeats", {'W', 'S'}, {'S'}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EffectState effect = stillState();
        // A speed that opposite steps could not bring to zero: if W and S merely cancelled out,
        // about 7 would remain. In "W first" the first frame gives 6.5 and the second, with both
        // keys held, 0.
        effect.speedX = 7.0f;
        Flags flags;
        KeyTable keys = pressedNow(c.firstFrame);
        runControls(effect, keys, flags, 60.0f, {});
        for (int key : c.secondFrame) keys.keyDown(key);
        keys.beginFrame();
        runControls(effect, keys, flags, 60.0f, {});
        // Read after the second frame, the first in which every case holds both keys; before it a
        // single key may still have let the axis turn.
        const float angle = effect.angleX;
        for (int frame = 0; frame < 5; ++frame) {
            keys.beginFrame();
            runControls(effect, keys, flags, 60.0f, {});
            EXPECT_EQ(effect.speedX, 0.0f) << "frame " << frame;
        }
        EXPECT_EQ(effect.angleX, angle) << "the x axis stands still";
    }
}

// Key messages and frames in the order the main loop meets them.
struct Event {
    // Inside the struct `Frame` is the kind of event; in the event lists below, the bare name
    // means the constant of that name.
    enum Kind { Down, Up, Frame } kind;
    int key;
};

Event down(int key) {
    return {Event::Down, key};
}

Event up(int key) {
    return {Event::Up, key};
}

const Event Frame{Event::Frame, 0};

// Feeds the messages to a new KeyTable and runs the controls at each Frame, so a frame sees what
// came since the one before. Messages after the last Frame change nothing, and a list needs a
// Frame after the message it tests.
void play(const std::vector<Event>& events, EffectState& effect, Flags& flags, float frameRate) {
    KeyTable keys;
    for (const Event& e : events) {
        if (e.kind == Event::Down)
            keys.keyDown(e.key);
        else if (e.kind == Event::Up)
            keys.keyUp(e.key);
        else {
            keys.beginFrame();
            runControls(effect, keys, flags, frameRate, {});
        }
    }
}

// Ctrl+L is the language when Ctrl is down at L's key-down, and the lighting otherwise, whatever
// Ctrl does before the frame that sees the press (slow frames: 208 layers on a slow machine).
TEST(EffectControls, CtrlAtTheKeyDownOfLDecidesBetweenLanguageAndLighting) {
    // The extra Frame at the end of several lists catches a press that acts twice, since a second
    // switch would put the flag back to its start. In the case with two presses of L, the first
    // frame sets english to 0 and the second turns the lighting off.
    const struct {
        const char* name;
        std::vector<Event> events;
        std::int32_t english;
        bool lighting;
    } cases[] = {
        {"Ctrl seen by an earlier frame, let go right after L",
         {down(vk::Control), Frame, down('L'), up(vk::Control), up('L'), Frame, Frame},
         0,
         true},
        {"a quick chord inside one slow frame",
         {Frame, down(vk::Control), down('L'), up('L'), up(vk::Control), Frame, Frame},
         0,
         true},
        {"Ctrl held over two long frames without auto-repeat",
         {down(vk::Control), Frame, Frame, down('L'), up('L'), up(vk::Control), Frame, Frame},
         0,
         true},
        {"L let go after Ctrl, each in a frame of its own",
         {down(vk::Control), Frame, down('L'), Frame, up(vk::Control), Frame, up('L'), Frame},
         0,
         true},
        {"Ctrl+L, then Ctrl let go and L pressed again before the next frame",
         {down(vk::Control), down('L'), Frame, up('L'), up(vk::Control), down('L'), up('L'), Frame, Frame},
         0,
         false},
        {"Ctrl let go just before L",
         {down(vk::Control), Frame, up(vk::Control), down('L'), up('L'), Frame},
         1,
         false},
        {"Ctrl pressed just after L",
         {down('L'), down(vk::Control), Frame, up('L'), up(vk::Control), Frame},
         1,
         false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EffectState effect = stillState();
        Flags flags;
        play(c.events, effect, flags, 4.0f);
        EXPECT_EQ(flags.english, c.english);
        EXPECT_EQ(flags.lighting, c.lighting);
    }
}

// Shift is held as every held key is: in the frames in which it is down at the start or went down
// since the frame before. At 4 frames per second W's step is 7.5 degrees per second, 3.75 with Shift.
TEST(EffectControls, ShiftHalvesWsStepInTheFramesThatHoldBoth) {
    const struct {
        const char* name;
        std::vector<Event> events;
        // The sum over all frames of the list, so -7.5 can be one full step or two halved ones. In
        // the last case a halved step and a full one add up to -11.25.
        float speedX;
    } cases[] = {
        {"both pressed and let go inside one slow frame",
         {Frame, down(vk::Shift), down('W'), up('W'), up(vk::Shift), Frame, Frame},
         -3.75f},
        {"Shift seen by an earlier frame, let go before the frame that sees W",
         {down(vk::Shift), Frame, down('W'), up(vk::Shift), up('W'), Frame, Frame},
         -7.5f},
        {"W held over two frames, both let go before a third",
         {down(vk::Shift), down('W'), Frame, Frame, up('W'), up(vk::Shift), Frame, Frame},
         -7.5f},
        {"Shift let go between two frames of W",
         {down(vk::Shift), down('W'), Frame, up(vk::Shift), Frame, up('W'), Frame},
         -3.75f - 7.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EffectState effect = stillState();
        Flags flags;
        play(c.events, effect, flags, 4.0f);
        EXPECT_FLOAT_EQ(effect.speedX, c.speedX);
    }
}

// A pair is held together only in a frame that holds both keys.
TEST(EffectControls, APairLetGoAndPressedBetweenTwoFramesIsNoStop) {
    const struct {
        const char* name;
        int first, second;
        // A pointer to the member, so that one loop can set and read the speed of whichever axis
        // the pair drives.
        float EffectState::*speed;
    } pairs[] = {{"A then D", 'A', 'D', &EffectState::speedY},
                 {"W then S", 'W', 'S', &EffectState::speedX},
                 {"X then E", 'X', 'E', &EffectState::speedZ}};
    for (const auto& p : pairs) {
        SCOPED_TRACE(p.name);
        EffectState effect = stillState();
        // The first key takes 30 / 4 = 7.5 off, giving 12.5, and the second puts it back. A stop
        // would show as 0, which is why the start is not 0.
        effect.*p.speed = 20.0f;
        Flags flags;
        play({down(p.first), Frame, up(p.first), down(p.second), Frame}, effect, flags, 4.0f);
        EXPECT_FLOAT_EQ(effect.*p.speed, 20.0f) << "the first key's step, then the second's";
    }
}

TEST(EffectControls, KeypadPlusWinsAndMinusWaitsForTheNextFrame) {
    struct Case {
        const char* name;
        bool minusLetGo; // keypad - released between the two frames
        int afterSecond;
    };
    const Case cases[] = {{"MinusStillHeld", false, 10}, {"MinusLetGo", true, 11}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EffectState effect = stillState();
        Flags flags;
        // Both presses reach the same frame, but a frame takes one of them. The press of - is kept
        // while the key stays down and acts in the second frame, 11 - 1 = 10; letting the key go
        // first drops it, and the count stays at 11.
        KeyTable keys = pressedNow({vk::Add, vk::Subtract});
        runControls(effect, keys, flags, 60.0f, {});
        EXPECT_EQ(effect.layerCount, 11) << "only + acts";
        if (c.minusLetGo) keys.keyUp(vk::Subtract);
        keys.beginFrame();
        runControls(effect, keys, flags, 60.0f, {});
        EXPECT_EQ(effect.layerCount, c.afterSecond);
        keys.beginFrame();
        runControls(effect, keys, flags, 60.0f, {});
        EXPECT_EQ(effect.layerCount, c.afterSecond) << "one press acts once";
    }
}

TEST(EffectControls, ZeroFrameReadingNeverProducesNaN) {
    // An infinite frame rate for one frame between ordinary ones, with every continuous key held.
    EffectState effect;
    // Large but finite, so that dividing by the last, tiny rate goes beyond the range of a float.
    effect.speedX = 1e30f;
    effect.speedZ = -1e30f;
    Flags flags;
    KeyTable keys = pressedNow({'W', 'A', 'E', 'M', 'N'});
    // The infinite rate stands for a frame time of zero. At 1e-30 the speed step, 30 / 1e-30 =
    // 3e31, still fits in a float, but a speed of that size over the rate does not, and the angle
    // must not take in the infinity.
    const float rates[] = {60.0f, std::numeric_limits<float>::infinity(), 60.0f, 1e-30f};
    for (float rate : rates) {
        runControls(effect, keys, flags, rate, {});
        for (float value : {effect.angleX, effect.angleY, effect.angleZ, effect.speedX, effect.speedY,
                            effect.speedZ, effect.maxShift})
            EXPECT_TRUE(std::isfinite(value)) << "frame rate " << rate;
    }
}

// 30 over infinity is 0 by plain division. The last two are not: infinity over infinity is NaN,
// and 1e38 / 1e-38 overflows to infinity. Both must give a step of 0, or one bad frame would spoil
// an angle or a speed for good.
TEST(EffectControls, PerFrameStep) {
    EXPECT_FLOAT_EQ(perFrame(30.0f, 60.0f), 0.5f);
    EXPECT_EQ(perFrame(30.0f, std::numeric_limits<float>::infinity()), 0.0f);
    EXPECT_EQ(perFrame(std::numeric_limits<float>::infinity(), std::numeric_limits<float>::infinity()), 0.0f);
    EXPECT_EQ(perFrame(1e38f, 1e-38f), 0.0f);
}

TEST(EffectControls, FillRateCountStaysAfterFIsLetGo) {
    EffectState effect = stillState();
    Flags flags;
    KeyTable keys = pressedNow({'F'});
    runControls(effect, keys, flags, 60.0f, {640, 480});
    keys.keyUp('F');
    keys.beginFrame();
    runControls(effect, keys, flags, 60.0f, {640, 480});
    // The count is not put back to the ten layers from before F. 325 agrees with 100,000,000 /
    // (640 x 480) = 325.5 cut to a whole number, as 208 does for 800 x 600.
    EXPECT_EQ(effect.layerCount, 325);
}

} // namespace
