// The scriptable, recording stand-in for the window-system layer, linked into tests in place of
// SDL (target corvelle_platform_fake). Every call is recorded in order in `calls`, message boxes
// also in `boxes`; `script` says what each call returns, and queueEvent what the next pollEvents
// delivers. reset() restores the defaults: every operation succeeds, a framed or popup window gets
// exactly its asked client size, message boxes answer their default button, nothing is queued.
#pragma once

#include "platform/platform.h"

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

namespace platform::fake {

// One event for pollEvents to deliver, addressed to the window that is open when it is delivered.
struct Event {
    enum class Kind { Key, MouseButton, Resized, Activated, CloseRequested } kind;
    int key = 0; // Key: the virtual-key code
    bool down = false;
    bool repeat = false;
    MouseButton button = MouseButton::Left;
    int width = 0, height = 0; // Resized
    bool minimized = false;    // Activated
};

Event keyEvent(int key, bool down, bool repeat = false);
Event buttonEvent(MouseButton button, bool down);
Event resizedEvent(int width, int height);
Event activatedEvent(bool minimized);
Event closeEvent();

struct Script {
    bool initializeFails = false;
    bool registerFails = false;
    bool unregisterFails = false;
    DisplayChange displayChange = DisplayChange::Successful;
    bool createWindowFails = false;
    bool getDeviceContextFails = false;
    int pixelFormatIndex = 1; // what choosePixelFormat returns; 0 = none found
    bool setPixelFormatFails = false;
    bool createContextFails = false;
    bool makeCurrentFails = false; // making a context current
    bool detachFails = false;      // makeCurrent(nullptr, nullptr)
    bool deleteContextFails = false;
    bool releaseDeviceContextFails = false;
    bool destroyWindowFails = false;

    // Client size that clientSize() reports; -1 means the size asked for at creation.
    int clientWidth = -1;
    int clientHeight = -1;
    // Where the client area's top-left corner stands on the desktop, for clientToScreen.
    int clientLeft = 0;
    int clientTop = 0;

    // Clocks: the counter and the millisecond timer only move when a test moves them.
    std::int64_t frequency = 1000000; // 0 = no high-resolution counter
    std::int64_t counter = 0;
    std::uint32_t milliseconds = 0;

    int cursorX = 0;
    int cursorY = 0;

    // What executableFolder() returns (with its trailing '/'); not recorded among the calls.
    std::string executableFolder;

    // Answers for the next message boxes, in order; when empty a box answers its default button.
    std::deque<BoxAnswer> boxAnswers;

    // Events of the window itself that a real desktop has while the window comes up (inside
    // createWindow and showWindow); queued then, for the next pollEvents.
    std::vector<struct Event> eventsOnCreate;
    std::vector<struct Event> eventsOnShow;
};

struct Box {
    std::string text;
    std::string caption;
    BoxIcon icon;
    BoxButtons buttons;
    BoxAnswer answer;
};

extern Script script;
// One line per call, e.g. "changeDisplayMode 800 600 16", "createWindow framed 0 0 640 480",
// "messageBox ERROR|Chyba pri tvorbe okna.", "makeCurrent none", "showCursor 0".
extern std::vector<std::string> calls;
extern std::vector<Box> boxes;

void reset();
// Queues an event for the next pollEvents, after those queued before it (a quit asked for with
// postQuit comes after all of them).
void queueEvent(const Event& event);
bool cursorVisible();
// What setFullScreenKey was last given (not recorded among the calls); 0 after reset().
int fullScreenKey();
// The language setTextLanguage was last told (not recorded in `calls`: it is told every pass):
// -1 none yet, 1 English, 0 Slovak.
int textLanguage();
// Index of the first recorded call that starts with `prefix`, or -1.
int indexOfCall(const std::string& prefix, int from = 0);

} // namespace platform::fake
