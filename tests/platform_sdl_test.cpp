// The SDL window-system layer against a real X server and GL driver: what only it does, and its
// translation of real SDL events (pushed into SDL's own queue) into the program's. What every
// layer promises is in platform_layer_test.cpp.
#include "platform/platform.h"
#include "platform/sdl/sdl_layer.h"
#include "platform/virtual_keys.h"
#include "tests/support/recording_sink.h"

#include <SDL2/SDL.h>
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

// ASSERT_TRUE returns from the function it stands in, which must therefore return void. A failure
// here is recorded but does not by itself end the calling test's body.
void initialize() {
    // Zeroed, so the message printed on failure is a valid, empty string even when no reason was
    // written.
    char reason[200] = {};
    ASSERT_TRUE(platform::initialize(reason, sizeof reason)) << reason;
}

} // namespace

// The class is registered first so that a refusal below can only be for the size. The checks then
// go step by step: sizes, class name, and last the pixel format, which needs a live window and its
// device context.
TEST(SdlPlatform, ImpossibleWindowsAndFormatsAreRefused) {
    initialize();
    ASSERT_TRUE(platform::registerWindowClass("Probe2", 103));
    const platform::PixelFormat format{16, 16, true, true};
    // Each pair spoils one side and leaves the other acceptable, so width and height must each be
    // checked for zero, for negatives and for an upper limit: {800, 70000} fails by its height
    // alone.
    const int sizes[][2] = {{0, 10}, {10, 0}, {-5, 600}, {800, -1}, {100000, 600}, {800, 70000}};
    for (const auto& size : sizes)
        EXPECT_EQ(platform::createWindow("Probe2", "x", platform::WindowStyle::Framed, 0, 0, size[0], size[1],
                                         format),
                  nullptr)
            << size[0] << "x" << size[1];
    // Size and format are good here, so the unregistered name is the only ground for refusal.
    EXPECT_EQ(platform::createWindow("NoSuchClass", "x", platform::WindowStyle::Framed, 0, 0, 10, 10, format),
              nullptr);

    // Creating a window does not judge the format's bits: the window comes into being with -5 of
    // them, and the refusal comes from choosePixelFormat, as 0.
    const platform::PixelFormat badBits{-5, 16, true, true};
    platform::WindowHandle window =
        platform::createWindow("Probe2", "x", platform::WindowStyle::Framed, 0, 0, 10, 10, badBits);
    ASSERT_NE(window, nullptr);
    platform::DeviceContext device = platform::getDeviceContext(window);
    ASSERT_NE(device, nullptr);
    EXPECT_EQ(platform::choosePixelFormat(device, badBits), 0);
    EXPECT_EQ(platform::choosePixelFormat(device, platform::PixelFormat{100, 16, true, true}), 0);
    // Two refusals leave the device context usable: the good format still gets its index, 1.
    EXPECT_EQ(platform::choosePixelFormat(device, format), 1);
    // Taken down in the reverse order of making. The class goes last because it cannot be
    // unregistered while a window of it exists.
    EXPECT_TRUE(platform::releaseDeviceContext(window, device));
    EXPECT_TRUE(platform::destroyWindow(window));
    EXPECT_TRUE(platform::unregisterWindowClass("Probe2"));
}

// Each call has one thing wrong: a size no display lists, a negative width, then a depth of 0 and
// one of 64 bits with an ordinary 800 by 600. All must give the same BadMode.
TEST(SdlPlatform, DisplayModesMustBeListed) {
    initialize();
    EXPECT_EQ(platform::changeDisplayMode(123, 457, 16), platform::DisplayChange::BadMode);
    EXPECT_EQ(platform::changeDisplayMode(-800, 600, 16), platform::DisplayChange::BadMode);
    EXPECT_EQ(platform::changeDisplayMode(800, 600, 0), platform::DisplayChange::BadMode);
    EXPECT_EQ(platform::changeDisplayMode(800, 600, 64), platform::DisplayChange::BadMode);
    // No change has succeeded at this point, so this calls the restore with no mode of the test's
    // to undo.
    platform::restoreDisplayMode();
}

namespace {

// The pressed state is derived from the type, so the two cannot disagree. Only the keycode is set,
// not the scancode, so the expected results rest on the layer translating by keysym.sym. Alt and
// Ctrl come from the event's own mod, not from the real keyboard.
SDL_Event keyEvent(Uint32 window, Uint32 type, SDL_Keycode key, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
    SDL_Event event{};
    event.type = type;
    event.key.windowID = window;
    event.key.state = type == SDL_KEYDOWN ? SDL_PRESSED : SDL_RELEASED;
    event.key.repeat = repeat;
    event.key.keysym.sym = key;
    event.key.keysym.mod = mod;
    return event;
}

SDL_Event buttonEvent(Uint32 window, Uint32 type, Uint8 button) {
    SDL_Event event{};
    event.type = type;
    event.button.windowID = window;
    event.button.button = button;
    event.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    return event;
}

// For SDL_WINDOWEVENT_SIZE_CHANGED data1 and data2 are the new width and height; the other window
// events used here leave them 0.
SDL_Event windowEvent(Uint32 window, Uint8 which, int data1 = 0, int data2 = 0) {
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.windowID = window;
    event.window.event = which;
    event.window.data1 = data1;
    event.window.data2 = data2;
    return event;
}

// The events are a function of the window's id because the table is built before any window
// exists: SetUp creates the window, and only then can the id be filled in.
struct PushedCase {
    const char* name;
    std::function<std::vector<SDL_Event>(Uint32 window)> events;
    std::vector<std::string> delivered;
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name; without it a
// failure would show the struct's raw bytes.
void PrintTo(const PushedCase& c, std::ostream* out) {
    *out << c.name;
}

// The sink writes key codes in decimal, so 'A' becomes "65" and a press reads "key 65 down".
// SDLK_a is the lower-case 97, so these cases also check the change to the upper-case virtual key.
// It must stay above pushedCases, whose initialization reads it.
const std::string A = std::to_string('A');

const PushedCase pushedCases[] = {
    {"KeyDown",
     [](Uint32 w) { return std::vector<SDL_Event>{keyEvent(w, SDL_KEYDOWN, SDLK_a)}; },
     {"key " + A + " down"}},
    {"KeyUp",
     [](Uint32 w) { return std::vector<SDL_Event>{keyEvent(w, SDL_KEYUP, SDLK_a)}; },
     {"key " + A + " up"}},
    {"AutoRepeat",
     [](Uint32 w) { return std::vector<SDL_Event>{keyEvent(w, SDL_KEYDOWN, SDLK_a, KMOD_NONE, 1)}; },
     {"key " + A + " down repeat"}},
    {"KeypadPlusAndEitherShift",
     [](Uint32 w) {
         // The right Shift arrives as the one vk::Shift, while the keypad's plus has a code of its
         // own.
         return std::vector<SDL_Event>{keyEvent(w, SDL_KEYDOWN, SDLK_KP_PLUS),
                                       keyEvent(w, SDL_KEYDOWN, SDLK_RSHIFT)};
     },
     {"key " + std::to_string(vk::Add) + " down", "key " + std::to_string(vk::Shift) + " down"}},
    {"CtrlWithKeyIsAKey",
     [](Uint32 w) { return std::vector<SDL_Event>{keyEvent(w, SDL_KEYDOWN, SDLK_l, KMOD_LCTRL)}; },
     {"key " + std::to_string('L') + " down"}},
    // A key pressed with Alt is the desktop's; a key let go with Alt held is let go all the same,
    // so that one pressed before Alt stays held no longer.
    {"KeyDownWithAltIsASystemKeyItsLetGoIsNot",
     [](Uint32 w) {
         return std::vector<SDL_Event>{keyEvent(w, SDL_KEYDOWN, SDLK_a, KMOD_LALT),
                                       keyEvent(w, SDL_KEYUP, SDLK_a, KMOD_RALT)};
     },
     {"key " + A + " up"}},
    {"AltAndF10AreSystemKeys",
     [](Uint32 w) {
         // None of these events carries a modifier: the keys themselves make them system keys, and
         // both their presses and their releases are withheld.
         return std::vector<SDL_Event>{keyEvent(w, SDL_KEYDOWN, SDLK_LALT), keyEvent(w, SDL_KEYUP, SDLK_LALT),
                                       keyEvent(w, SDL_KEYDOWN, SDLK_F10), keyEvent(w, SDL_KEYUP, SDLK_F10)};
     },
     {}},
    {"AltF4AsksToClose",
     [](Uint32 w) {
         return std::vector<SDL_Event>{keyEvent(w, SDL_KEYDOWN, SDLK_F4, KMOD_LALT),
                                       keyEvent(w, SDL_KEYUP, SDLK_F4, KMOD_LALT)};
     },
     {"close", "key " + std::to_string(vk::F4) + " up"}},
    {"F4AloneIsAKey",
     [](Uint32 w) { return std::vector<SDL_Event>{keyEvent(w, SDL_KEYDOWN, SDLK_F4)}; },
     {"key " + std::to_string(vk::F4) + " down"}},
    {"KeyWithoutAVirtualKey",
     [](Uint32 w) { return std::vector<SDL_Event>{keyEvent(w, SDL_KEYDOWN, SDLK_CAPSLOCK)}; },
     {}},
    {"Buttons",
     [](Uint32 w) {
         // Five events go in and four come out, as the middle button has no counterpart in the
         // program.
         return std::vector<SDL_Event>{buttonEvent(w, SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT),
                                       buttonEvent(w, SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT),
                                       buttonEvent(w, SDL_MOUSEBUTTONDOWN, SDL_BUTTON_RIGHT),
                                       buttonEvent(w, SDL_MOUSEBUTTONUP, SDL_BUTTON_RIGHT),
                                       buttonEvent(w, SDL_MOUSEBUTTONDOWN, SDL_BUTTON_MIDDLE)};
     },
     {"button left down", "button left up", "button right down", "button right up"}},
    {"Resized",
     [](Uint32 w) { return std::vector<SDL_Event>{windowEvent(w, SDL_WINDOWEVENT_SIZE_CHANGED, 320, 200)}; },
     {"resized 320 200"}},
    {"MinimizedAndFocus",
     [](Uint32 w) {
         return std::vector<SDL_Event>{windowEvent(w, SDL_WINDOWEVENT_MINIMIZED),
                                       windowEvent(w, SDL_WINDOWEVENT_FOCUS_LOST),
                                       windowEvent(w, SDL_WINDOWEVENT_FOCUS_GAINED)};
     },
     {"activated minimized", "activated", "activated"}},
    {"CloseButton",
     [](Uint32 w) { return std::vector<SDL_Event>{windowEvent(w, SDL_WINDOWEVENT_CLOSE)}; },
     {"close"}},
    // Right after a display-mode change SDL holds the keyboard focus back for a moment, and its key
    // events then name no window, though the X server sent them to the program's.
    {"KeysOfNoWindowAreTheOneWindowsKeys",
     [](Uint32) {
         return std::vector<SDL_Event>{keyEvent(0, SDL_KEYDOWN, SDLK_F1), keyEvent(0, SDL_KEYUP, SDLK_F1)};
     },
     {"key " + std::to_string(vk::F1) + " down", "key " + std::to_string(vk::F1) + " up"}},
    {"AnotherWindowsEventsGoNowhere",
     [](Uint32 w) {
         // Adding 1000 gives an id that is not the test window's. Presses and window events under
         // such an id are dropped, even the close.
         return std::vector<SDL_Event>{keyEvent(w + 1000, SDL_KEYDOWN, SDLK_a),
                                       buttonEvent(w + 1000, SDL_MOUSEBUTTONDOWN, SDL_BUTTON_LEFT),
                                       windowEvent(w + 1000, SDL_WINDOWEVENT_CLOSE)};
     },
     {}},
    // SDL lets go of every key of a window that loses the keyboard focus, for that window, which
    // may be gone by the time they are delivered (F1 destroys the window with the keys held).
    {"LetGosOfAWindowThatIsGoneComeForNone",
     [](Uint32 w) {
         // The same foreign id, but releases get through. The sink was given the test's window,
         // and "other: " marks what was delivered for a different one.
         return std::vector<SDL_Event>{keyEvent(w + 1000, SDL_KEYUP, SDLK_a),
                                       buttonEvent(w + 1000, SDL_MOUSEBUTTONUP, SDL_BUTTON_LEFT)};
     },
     {"other: key " + A + " up", "other: button left up"}},
};

// Gives each test a fresh class and window and an emptied event queue. It serves TEST_P and TEST_F
// alike, but GetParam may be called only from the TEST_P.
class SdlEvents : public testing::TestWithParam<PushedCase> {
  protected:
    void SetUp() override {
        initialize();
        ASSERT_TRUE(platform::registerWindowClass(ClassName, 103));
        window = platform::createWindow(ClassName, "events", platform::WindowStyle::Framed, 0, 0, 160, 120,
                                        platform::PixelFormat{24, 16, true, true});
        ASSERT_NE(window, nullptr);
        id = platform::sdl::windowId(window);
        // Creating the window can leave events of its own in the queue; they are taken out here so
        // that deliver returns only what a test pushed.
        RecordingSink drain;
        platform::pollEvents(drain);
    }
    void TearDown() override {
        // TearDown runs even when SetUp failed, hence the null check. The window goes before its
        // class; otherwise the class would stay registered and the next SetUp could not register
        // it again.
        if (window) platform::destroyWindow(window);
        platform::unregisterWindowClass(ClassName);
    }

    // The window is never shown, so the X server says nothing of it: what comes is what was pushed.
    std::vector<std::string> deliver(const std::vector<SDL_Event>& events) {
        // SDL_PushEvent takes a non-const pointer and copies the event into the queue, so a local
        // copy is enough. It returns 1 when the event was queued, 0 when a filter dropped it and a
        // negative number on error.
        for (SDL_Event event : events) EXPECT_EQ(SDL_PushEvent(&event), 1);
        RecordingSink sink(window);
        platform::pollEvents(sink);
        return sink.events;
    }

    static constexpr const char* ClassName = "ProbeEvents";
    platform::WindowHandle window = nullptr;
    Uint32 id = 0;
};

} // namespace

// Whole vectors are compared, so a missing, extra or reordered event fails the case. For
// CtrlWithKeyIsAKey, SDLK_l with Ctrl held must give exactly one entry, "key 76 down".
TEST_P(SdlEvents, BecomeTheProgramsEvents) {
    const PushedCase& c = GetParam();
    EXPECT_EQ(deliver(c.events(id)), c.delivered);
}

// The case's name becomes the end of the test's name, so names in the table must be unique and
// made of letters and digits.
INSTANTIATE_TEST_SUITE_P(Pushed, SdlEvents, testing::ValuesIn(pushedCases),
                         [](const testing::TestParamInfo<PushedCase>& info) { return info.param.name; });

// The desktop's quit ends a delivery: what follows it waits for the next call.
TEST_F(SdlEvents, TheDesktopsQuitIsTheLastEventOfItsCall) {
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    const std::vector<std::string> first =
        deliver({keyEvent(id, SDL_KEYDOWN, SDLK_a), quit, keyEvent(id, SDL_KEYUP, SDLK_a)});
    EXPECT_EQ(first, (std::vector<std::string>{"key " + A + " down", "quit 0"}));
    // Nothing new is pushed: the release comes from the first call's three events, of which only
    // two were delivered.
    EXPECT_EQ(deliver({}), std::vector<std::string>{"key " + A + " up"});
}

TEST_F(SdlEvents, WhatWasPendingForADestroyedWindowIsDroppedButTheLetGos) {
    SDL_Event down = keyEvent(id, SDL_KEYDOWN, SDLK_a);
    SDL_Event size = windowEvent(id, SDL_WINDOWEVENT_SIZE_CHANGED, 10, 10);
    SDL_Event up = keyEvent(id, SDL_KEYUP, SDLK_a);
    ASSERT_EQ(SDL_PushEvent(&down), 1);
    ASSERT_EQ(SDL_PushEvent(&size), 1);
    ASSERT_EQ(SDL_PushEvent(&up), 1);
    ASSERT_TRUE(platform::destroyWindow(window));
    // Keeps TearDown from destroying the window a second time.
    window = nullptr;
    // This sink is given no window, so the release is recorded without the "other: " mark.
    RecordingSink sink;
    platform::pollEvents(sink);
    EXPECT_EQ(sink.events, std::vector<std::string>{"key " + A + " up"});
}

// Mouse look reads the pointer from the motion SDL already delivers: the client point of the
// motion, where the window stands on the desktop.
TEST_F(SdlEvents, ThePointerIsWhereTheLastMotionPutIt) {
    int left = 0, top = 0;
    ASSERT_TRUE(platform::clientToScreen(window, left, top));
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.windowID = id;
    motion.motion.x = 37;
    motion.motion.y = 21;
    // The relative motion differs from the client point, so a layer that read xrel and yrel by
    // mistake would miss the expected position.
    motion.motion.xrel = 5;
    motion.motion.yrel = -3;
    // The motion reaches the sink as no event, yet the poll inside deliver is needed: it takes the
    // motion from the queue. With the client corner at (5, 25), the pointer must then be at (42,
    // 46).
    EXPECT_TRUE(deliver({motion}).empty());
    int x = 0, y = 0;
    ASSERT_TRUE(platform::getCursorPos(x, y));
    EXPECT_EQ(x, left + 37);
    EXPECT_EQ(y, top + 21);
    // Held where it is, the pointer stays on that point.
    ASSERT_TRUE(platform::setCursorPos(x, y));
    // No poll lies between the setting and this reading, so the position must hold without another
    // motion event being processed.
    int again = 0, againY = 0;
    ASSERT_TRUE(platform::getCursorPos(again, againY));
    EXPECT_EQ(again, x);
    EXPECT_EQ(againY, y);
}
