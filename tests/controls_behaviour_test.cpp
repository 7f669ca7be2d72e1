// Every control, driven through the key table by key messages and frames as the window procedure
// and the main loop give them, and judged by what it does: the effect's state and flags, the
// camera's pose, or what the frame and the main loop read (the help box, the screenshot request,
// the quit, the switch). Each control's key, its kind (held or one-shot) and what it needs with
// it are written here, apart from the table of controls, so that a row of that table with the
// wrong key or kind fails here whatever the README says.
#include "camera/camera.h"
#include "effect/effect_controls.h"
#include "platform/fake/fake_platform.h"
#include "state/controls.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

constexpr float FrameRate = 10.0f; // a slow frame: 0.1 s
constexpr int ScreenWidth = 800;
constexpr int ScreenHeight = 600;

// What one frame did, from the same starting point every frame.
struct World {
    EffectState effect;
    std::int32_t english = 1;
    bool lighting = true;
    bool wireFrame = false;
    Vector3 position{};
    Vector3 forward{};
    // What the frame and the main loop read.
    bool blue = false, hideBase = false, textureView = false, help = false, screenshot = false;
    bool quit = false, switchScreen = false;
};

const Vector3 CameraStart{1.0f, 2.0f, 3.0f};

// One frame of every control, in the frame's order, from values that each control changes in a
// way of its own: an unused texture size, speeds on every axis, angles off zero, the camera off
// its initial pose.
World frame(KeyTable& keys, Camera& camera) {
    World w;
    EffectState& e = w.effect;
    e.textureSize = 77;
    e.layerCount = 50;
    e.angleX = 10.0f;
    e.angleY = 20.0f;
    e.angleZ = 30.0f;
    e.speedX = e.speedY = e.speedZ = 7.0f;
    camera.reset();
    camera.position = CameraStart;

    applyControlsBeforeDraw(e, keys, w.english, w.wireFrame, FrameRate);
    camera.update(FrameRate, keys);
    applyLightingKey(keys, w.lighting);
    w.blue = acts(keys, Control::Blue);
    w.hideBase = acts(keys, Control::HideBase);
    applyControlsAfterLayers(e, keys, FrameRate, ScreenWidth, ScreenHeight);
    w.textureView = acts(keys, Control::TextureView);
    w.help = acts(keys, Control::Help);
    w.screenshot = acts(keys, Control::Screenshot);
    w.quit = acts(keys, Control::Quit);
    w.switchScreen = acts(keys, Control::SwitchScreen);
    w.position = camera.position;
    w.forward = camera.forward;
    return w;
}

bool near(float a, float b) {
    return std::fabs(a - b) < 1e-4f;
}

enum class Kind { Held, OneShot };

// What a control needs besides its key.
enum class Needs {
    Nothing,
    ModifierDown, // `other` down when the key goes down
    ModifierUp,   // `other` up when the key goes down
    Pair,         // `other` held in the same frame
    Helper,       // `other` held throughout, to show what the control does (D for Shift's halving)
};

// Whether the control acted in `after`, against `base`, the same frame without any key.
using Acted = bool (*)(const World& after, const World& base);

struct Behaviour {
    Control control;
    int key;
    Kind kind;
    Needs needs;
    int other;
    Acted acted;
};

constexpr float FullStep = 30.0f / FrameRate;

bool anglesReset(const World& w) {
    return near(w.effect.angleX, 7.0f / FrameRate) && near(w.effect.angleY, 7.0f / FrameRate) &&
           near(w.effect.angleZ, 7.0f / FrameRate);
}

// clang-format off
const Behaviour behaviours[] = {
    {Control::Quit, vk::Escape, Kind::Held, Needs::Nothing, 0, [](const World& w, const World&) { return w.quit; }},
    {Control::SwitchScreen, vk::F1, Kind::OneShot, Needs::Nothing, 0,
     [](const World& w, const World&) { return w.switchScreen; }},
    {Control::Language, 'L', Kind::OneShot, Needs::ModifierDown, vk::Control,
     [](const World& w, const World& b) { return w.english != b.english; }},
    {Control::Lighting, 'L', Kind::OneShot, Needs::ModifierUp, vk::Control,
     [](const World& w, const World& b) { return w.lighting != b.lighting; }},
    {Control::SpeedXDown, 'W', Kind::Held, Needs::Nothing, 0,
     [](const World& w, const World& b) { return near(w.effect.speedX, b.effect.speedX - FullStep); }},
    {Control::SpeedXUp, 'S', Kind::Held, Needs::Nothing, 0,
     [](const World& w, const World& b) { return near(w.effect.speedX, b.effect.speedX + FullStep); }},
    {Control::SpeedYDown, 'A', Kind::Held, Needs::Nothing, 0,
     [](const World& w, const World& b) { return near(w.effect.speedY, b.effect.speedY - FullStep); }},
    {Control::SpeedYUp, 'D', Kind::Held, Needs::Nothing, 0,
     [](const World& w, const World& b) { return near(w.effect.speedY, b.effect.speedY + FullStep); }},
    {Control::SpeedZDown, 'X', Kind::Held, Needs::Nothing, 0,
     [](const World& w, const World& b) { return near(w.effect.speedZ, b.effect.speedZ - FullStep); }},
    {Control::SpeedZUp, 'E', Kind::Held, Needs::Nothing, 0,
     [](const World& w, const World& b) { return near(w.effect.speedZ, b.effect.speedZ + FullStep); }},
    {Control::StopX, 'W', Kind::Held, Needs::Pair, 'S', [](const World& w, const World&) { return w.effect.speedX == 0.0f; }},
    {Control::StopY, 'A', Kind::Held, Needs::Pair, 'D', [](const World& w, const World&) { return w.effect.speedY == 0.0f; }},
    {Control::StopZ, 'X', Kind::Held, Needs::Pair, 'E', [](const World& w, const World&) { return w.effect.speedZ == 0.0f; }},
    {Control::Slow, vk::Shift, Kind::Held, Needs::Helper, 'D',
     [](const World& w, const World& b) { return near(w.effect.speedY, b.effect.speedY + FullStep / 2); }},
    {Control::Reset, 'R', Kind::OneShot, Needs::Nothing, 0,
     [](const World& w, const World&) {
         const bool camera = w.position.x == 0.0f && w.position.y == 0.0f && w.position.z == 1.5f;
         EXPECT_EQ(camera, anglesReset(w)) << "the model's angles and the camera reset on the same press";
         return anglesReset(w);
     }},
    {Control::WireFrame, 'P', Kind::OneShot, Needs::Nothing, 0,
     [](const World& w, const World& b) { return w.wireFrame != b.wireFrame; }},
    {Control::Size2, '1', Kind::Held, Needs::Nothing, 0, [](const World& w, const World&) { return w.effect.textureSize == 2; }},
    {Control::Size4, '2', Kind::Held, Needs::Nothing, 0, [](const World& w, const World&) { return w.effect.textureSize == 4; }},
    {Control::Size8, '3', Kind::Held, Needs::Nothing, 0, [](const World& w, const World&) { return w.effect.textureSize == 8; }},
    {Control::Size16, '4', Kind::Held, Needs::Nothing, 0, [](const World& w, const World&) { return w.effect.textureSize == 16; }},
    {Control::Size32, '5', Kind::Held, Needs::Nothing, 0, [](const World& w, const World&) { return w.effect.textureSize == 32; }},
    {Control::Size64, '6', Kind::Held, Needs::Nothing, 0, [](const World& w, const World&) { return w.effect.textureSize == 64; }},
    {Control::Size128, '7', Kind::Held, Needs::Nothing, 0, [](const World& w, const World&) { return w.effect.textureSize == 128; }},
    {Control::Size256, '8', Kind::Held, Needs::Nothing, 0, [](const World& w, const World&) { return w.effect.textureSize == 256; }},
    {Control::Size512, '9', Kind::Held, Needs::Nothing, 0, [](const World& w, const World&) { return w.effect.textureSize == 512; }},
    {Control::Size1, '0', Kind::Held, Needs::Nothing, 0, [](const World& w, const World&) { return w.effect.textureSize == 1; }},
    {Control::Blue, 'B', Kind::Held, Needs::Nothing, 0, [](const World& w, const World&) { return w.blue; }},
    {Control::HideBase, 'K', Kind::Held, Needs::Nothing, 0, [](const World& w, const World&) { return w.hideBase; }},
    {Control::TextureView, 'T', Kind::Held, Needs::Nothing, 0, [](const World& w, const World&) { return w.textureView; }},
    {Control::FillRate, 'F', Kind::Held, Needs::Nothing, 0,
     [](const World& w, const World&) { return w.effect.layerCount == 100000000 / (ScreenWidth * ScreenHeight); }},
    {Control::NextMode, vk::Space, Kind::OneShot, Needs::Nothing, 0,
     [](const World& w, const World&) { return w.effect.blurMode == Vertical; }},
    {Control::ShiftUp, 'M', Kind::Held, Needs::Nothing, 0,
     [](const World& w, const World& b) { return near(w.effect.maxShift, b.effect.maxShift + 0.1f / FrameRate); }},
    {Control::ShiftDown, 'N', Kind::Held, Needs::Nothing, 0,
     [](const World& w, const World& b) { return near(w.effect.maxShift, b.effect.maxShift - 0.1f / FrameRate); }},
    {Control::LayerUp, vk::Add, Kind::OneShot, Needs::Nothing, 0,
     [](const World& w, const World& b) { return w.effect.layerCount == b.effect.layerCount + 1; }},
    {Control::LayerDown, vk::Subtract, Kind::OneShot, Needs::Nothing, 0,
     [](const World& w, const World& b) { return w.effect.layerCount == b.effect.layerCount - 1; }},
    {Control::Help, 'H', Kind::Held, Needs::Nothing, 0, [](const World& w, const World&) { return w.help; }},
    {Control::Screenshot, 'S', Kind::OneShot, Needs::Nothing, 0, [](const World& w, const World&) { return w.screenshot; }},
    // The camera looks along -z from its start, its right +x and its up +y.
    {Control::Forward, vk::Up, Kind::Held, Needs::Nothing, 0,
     [](const World& w, const World& b) { return w.position.z < b.position.z; }},
    {Control::ForwardButton, vk::LeftButton, Kind::Held, Needs::Nothing, 0,
     [](const World& w, const World& b) { return w.position.z < b.position.z; }},
    {Control::Back, vk::Down, Kind::Held, Needs::Nothing, 0,
     [](const World& w, const World& b) { return w.position.z > b.position.z; }},
    {Control::BackButton, vk::RightButton, Kind::Held, Needs::Nothing, 0,
     [](const World& w, const World& b) { return w.position.z > b.position.z; }},
    {Control::MoveUp, vk::Home, Kind::Held, Needs::Nothing, 0,
     [](const World& w, const World& b) { return w.position.y > b.position.y; }},
    {Control::MoveDown, vk::End, Kind::Held, Needs::Nothing, 0,
     [](const World& w, const World& b) { return w.position.y < b.position.y; }},
    {Control::MoveRight, vk::Insert, Kind::Held, Needs::Nothing, 0,
     [](const World& w, const World& b) { return w.position.x > b.position.x; }},
    {Control::MoveLeft, vk::Delete, Kind::Held, Needs::Nothing, 0,
     [](const World& w, const World& b) { return w.position.x < b.position.x; }},
    {Control::TurnRight, vk::Right, Kind::Held, Needs::Nothing, 0,
     [](const World& w, const World& b) { return w.forward.x > b.forward.x; }},
    {Control::TurnLeft, vk::Left, Kind::Held, Needs::Nothing, 0,
     [](const World& w, const World& b) { return w.forward.x < b.forward.x; }},
    {Control::LookUp, vk::Next, Kind::Held, Needs::Nothing, 0,
     [](const World& w, const World& b) { return w.forward.y > b.forward.y; }},
    {Control::LookDown, vk::Prior, Kind::Held, Needs::Nothing, 0,
     [](const World& w, const World& b) { return w.forward.y < b.forward.y; }},
};
// clang-format on

// Key messages of the control's key (K) and of what it needs (O), and frames.
enum class Step { KeyDown, KeyUp, OtherDown, OtherUp, Frame };

struct Scenario {
    const char* name;
    std::vector<Step> steps;
    std::vector<bool> held;    // what a held control does in each frame
    std::vector<bool> oneShot; // and a one-shot one
};

// Run with what the control needs given as a user gives it: a modifier down before the key, a
// pair's other key held with it, the helper held throughout; a modifier that must be up is up.
const Scenario everyControl[] = {
    {"HeldThroughSeveralFrames",
     {Step::KeyDown, Step::Frame, Step::Frame, Step::Frame},
     {true, true, true},
     {true, false, false}},
    {"TappedInsideOneFrame",
     {Step::KeyDown, Step::KeyUp, Step::Frame, Step::Frame},
     {true, false},
     {true, false}},
    {"LetGoBetweenTwoFrames",
     {Step::KeyDown, Step::Frame, Step::Frame, Step::KeyUp, Step::Frame},
     {true, true, false},
     {true, false, false}},
    {"AutoRepeat",
     {Step::KeyDown, Step::Frame, Step::Frame, Step::KeyDown, Step::Frame, Step::KeyDown, Step::Frame},
     {true, true, true, true},
     {true, false, true, true}},
    // The keyboard's auto-repeat just before the let-go: a key-down, but the key is let go.
    {"AutoRepeatThenLetGoBetweenTwoFrames",
     {Step::KeyDown, Step::Frame, Step::KeyDown, Step::KeyUp, Step::Frame},
     {true, false},
     {true, true}},
    {"KeyDownsBeforeOneFrameAreOnePress",
     {Step::KeyDown, Step::KeyDown, Step::KeyDown, Step::Frame, Step::Frame},
     {true, true},
     {true, false}},
    {"LetGoAndPressedAgainBetweenTwoFrames",
     {Step::KeyDown, Step::Frame, Step::KeyUp, Step::KeyDown, Step::Frame},
     {true, true},
     {true, true}},
};

// What the control does when what it needs is not as it needs it, whatever its kind.
struct NeedScenario {
    const char* name;
    Needs needs;
    std::vector<Step> steps;
    std::vector<bool> acted;
};

const NeedScenario needScenarios[] = {
    {"WithoutTheModifier", Needs::ModifierDown, {Step::KeyDown, Step::Frame}, {false}},
    {"ModifierLetGoJustBeforeTheKeyDown",
     Needs::ModifierDown,
     {Step::OtherDown, Step::Frame, Step::OtherUp, Step::KeyDown, Step::Frame},
     {false, false}},
    {"ModifierLetGoJustAfterTheKeyDown",
     Needs::ModifierDown,
     {Step::OtherDown, Step::KeyDown, Step::OtherUp, Step::Frame},
     {true}},
    {"ModifierPressedJustAfterTheKeyDown",
     Needs::ModifierDown,
     {Step::KeyDown, Step::OtherDown, Step::Frame},
     {false}},
    {"WithTheModifier", Needs::ModifierUp, {Step::OtherDown, Step::KeyDown, Step::Frame}, {false}},
    {"ModifierDownAtTheKeyDownAndLetGoBeforeTheFrame",
     Needs::ModifierUp,
     {Step::OtherDown, Step::KeyDown, Step::OtherUp, Step::Frame},
     {false}},
    {"ModifierLetGoJustBeforeTheKeyDown",
     Needs::ModifierUp,
     {Step::OtherDown, Step::Frame, Step::OtherUp, Step::KeyDown, Step::Frame},
     {false, true}},
    {"KeyAlone", Needs::Pair, {Step::KeyDown, Step::Frame}, {false}},
    {"OtherAlone", Needs::Pair, {Step::OtherDown, Step::Frame}, {false}},
    {"OtherLetGoAndKeyPressedBetweenTwoFrames",
     Needs::Pair,
     {Step::OtherDown, Step::Frame, Step::OtherUp, Step::KeyDown, Step::Frame},
     {false, false}},
    {"KeyLetGoAndOtherPressedBetweenTwoFrames",
     Needs::Pair,
     {Step::KeyDown, Step::Frame, Step::KeyUp, Step::OtherDown, Step::Frame},
     {false, false}},
    {"BothTappedInsideOneFrame",
     Needs::Pair,
     {Step::OtherDown, Step::KeyDown, Step::OtherUp, Step::KeyUp, Step::Frame, Step::Frame},
     {true, false}},
};

std::string nameOf(const Behaviour& b) {
    return controlRow(b.control).keyName + std::string(" (control ") +
           std::to_string(static_cast<int>(b.control)) + ")";
}

class Controls : public ::testing::Test {
  protected:
    void SetUp() override { platform::fake::reset(); }

    // What the control did in each frame of `steps`.
    std::vector<bool> play(const Behaviour& b, const std::vector<Step>& steps) {
        Camera camera(settings);
        KeyTable keys;
        KeyTable none;
        std::vector<bool> acted;
        for (Step step : steps) {
            switch (step) {
            case Step::KeyDown:
                keys.keyDown(b.key);
                break;
            case Step::KeyUp:
                keys.keyUp(b.key);
                break;
            case Step::OtherDown:
                keys.keyDown(b.other);
                break;
            case Step::OtherUp:
                keys.keyUp(b.other);
                break;
            case Step::Frame: {
                keys.beginFrame();
                none.beginFrame();
                const World after = frame(keys, camera);
                const World base = frame(none, camera);
                acted.push_back(b.acted(after, base));
                EXPECT_FALSE(b.acted(base, base)) << "acts without its key";
                break;
            }
            }
        }
        return acted;
    }

    Settings settings;
};

TEST_F(Controls, EveryControlHasItsBehaviourHere) {
    for (int i = 0; i < ControlCount; ++i) {
        int found = 0;
        for (const Behaviour& b : behaviours) found += static_cast<int>(b.control) == i;
        EXPECT_EQ(found, 1) << controlTable[i].keyName;
    }
}

TEST_F(Controls, ActByTheirKindHoweverTheKeyMessagesAndFramesFall) {
    for (const Behaviour& b : behaviours) {
        SCOPED_TRACE(nameOf(b));
        const bool given =
            b.needs == Needs::ModifierDown || b.needs == Needs::Pair || b.needs == Needs::Helper;
        for (const Scenario& s : everyControl) {
            SCOPED_TRACE(s.name);
            std::vector<Step> steps = s.steps;
            if (given) steps.insert(steps.begin(), Step::OtherDown);
            EXPECT_EQ(play(b, steps), b.kind == Kind::Held ? s.held : s.oneShot);
        }
    }
}

TEST_F(Controls, ActOnlyWithWhatTheyNeed) {
    for (const Behaviour& b : behaviours) {
        for (const NeedScenario& s : needScenarios) {
            if (s.needs != b.needs) continue;
            SCOPED_TRACE(nameOf(b) + ": " + s.name);
            EXPECT_EQ(play(b, s.steps), s.acted);
        }
    }
}

} // namespace
