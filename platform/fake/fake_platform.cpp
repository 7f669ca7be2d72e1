/*
 * Acts out a window system in memory: most calls append a line to `calls` and answer as `script`
 * says, so no desktop is needed. Input takes a path of its own. Events wait in `queue`, filled by
 * tests, createWindow and showWindow, until pollEvents hands them to the sink together with the
 * window that is live at that moment. The state is global and outlives a test, so reset() belongs
 * before each scenario, and the script must be set before the call it is to affect.
 */
#include "platform/fake/fake_platform.h"

#include "platform/box_answering.h"

#include <cstdio>

namespace platform {

struct NativeWindow {
    int clientWidth;
    int clientHeight;
};
struct NativeDeviceContext {
    int unused;
};
struct NativeGlContext {
    int unused;
};

namespace fake {

Script script;
std::vector<std::string> calls;
std::vector<Box> boxes;

namespace {

// The handles given out are the addresses of these single records, so there is one window at a
// time: creating another overwrites the first and yields the same handle.
NativeWindow windowRecord;
NativeDeviceContext deviceRecord;
NativeGlContext contextRecord;
WindowHandle liveWindow = nullptr;
bool cursorShown = true;
int languageTold = -1;
std::deque<Event> queue;
// Kept beside the queue, not in it, so that a quit comes after events queued later and survives
// the clearing in destroyWindow.
bool quitPosted = false;
int postedExitCode = 0;
int givenFullScreenKey = 0;

// Callers record before they look at the script's failures, so a refused call is in the list too.
void record(const std::string& call) {
    calls.push_back(call);
}

// A bool arrives here as 1 or 0, which is how choosePixelFormat shows its flags.
std::string number(long long value) {
    return std::to_string(value);
}

void queueAll(const std::vector<Event>& events) {
    for (const Event& event : events) queue.push_back(event);
}

// The window is looked up now, not when the event was queued, so the sink gets null if none is
// open.
void deliver(const Event& event, InputSink& sink) {
    switch (event.kind) {
    case Event::Kind::Key:
        sink.key(liveWindow, event.key, event.down, event.repeat);
        break;
    case Event::Kind::MouseButton:
        sink.mouseButton(liveWindow, event.button, event.down);
        break;
    case Event::Kind::Resized:
        sink.resized(liveWindow, event.width, event.height);
        break;
    case Event::Kind::Activated:
        sink.activated(liveWindow, event.minimized);
        break;
    case Event::Kind::CloseRequested:
        sink.closeRequested(liveWindow);
        break;
    }
}

} // namespace

Event keyEvent(int key, bool down, bool repeat) {
    Event event{Event::Kind::Key};
    event.key = key;
    event.down = down;
    event.repeat = repeat;
    return event;
}

Event buttonEvent(MouseButton button, bool down) {
    Event event{Event::Kind::MouseButton};
    event.button = button;
    event.down = down;
    return event;
}

Event resizedEvent(int width, int height) {
    Event event{Event::Kind::Resized};
    event.width = width;
    event.height = height;
    return event;
}

Event activatedEvent(bool minimized) {
    Event event{Event::Kind::Activated};
    event.minimized = minimized;
    return event;
}

Event closeEvent() {
    return Event{Event::Kind::CloseRequested};
}

void reset() {
    script = Script{};
    calls.clear();
    boxes.clear();
    queue.clear();
    // postedExitCode may keep its old value: it is read only after postQuit has set it again.
    quitPosted = false;
    liveWindow = nullptr;
    cursorShown = true;
    // The answerer is held in box_answering.cpp, outside this file's state, and would otherwise
    // carry over into the next test.
    answerBoxesWith(nullptr);
    givenFullScreenKey = 0;
    languageTold = -1;
}

void queueEvent(const Event& event) {
    queue.push_back(event);
}

bool cursorVisible() {
    return cursorShown;
}

int fullScreenKey() {
    return givenFullScreenKey;
}

int textLanguage() {
    return languageTold;
}

// Compares beginnings only, so "makeCurrent" also finds "makeCurrent none". For the next match
// pass the last index plus one; a negative `from` counts as 0, and one past the end gives -1.
int indexOfCall(const std::string& prefix, int from) {
    for (int i = from < 0 ? 0 : from; i < static_cast<int>(calls.size()); ++i)
        if (calls[i].compare(0, prefix.size(), prefix) == 0) return i;
    return -1;
}

} // namespace fake

using namespace fake;

bool initialize(char* reason, int reasonSize) {
    record("initialize");
    if (script.initializeFails) {
        // snprintf cuts the text to `reasonSize`, terminator included; without a buffer the
        // failure is told by the result alone.
        if (reason && reasonSize > 0) std::snprintf(reason, reasonSize, "no display (scripted)");
        return false;
    }
    return true;
}
void shutdown() {
    record("shutdown");
}

const char* executableFolder() {
    // The pointer holds until the script's string is changed or reset() replaces it.
    return script.executableFolder.c_str();
}

// ---- the command line's answers --------------------------------------------------------------

bool showAnswer(const char* text, const char*) {
    // Flushing here lets a failed write show in the result instead of staying unnoticed in the
    // buffer.
    return std::fputs(text ? text : "", stdout) >= 0 && std::fflush(stdout) == 0;
}

// Not recorded: the shell polls on every pass, which would drown the calls that tell.
void pollEvents(InputSink& sink) {
    // Runs until the queue is empty, so events that the sink adds meanwhile are delivered in the
    // same call.
    while (!queue.empty()) {
        // Copied and popped before delivery, because the sink may destroy the window, which
        // empties the queue.
        const Event event = queue.front();
        queue.pop_front();
        deliver(event, sink);
    }
    if (quitPosted) {
        // Cleared first, so that a quit posted from within sink.quit is kept for the next poll.
        quitPosted = false;
        sink.quit(postedExitCode);
    }
}

// A second post before the poll replaces the code: after 1 and then 2 the sink gets a single quit
// with 2.
void postQuit(int exitCode) {
    record("postQuit " + number(exitCode));
    quitPosted = true;
    postedExitCode = exitCode;
}

bool registerWindowClass(const char* className, int smallIconId) {
    record(std::string("registerWindowClass ") + className + " " + number(smallIconId));
    if (script.registerFails) return false;
    return true;
}

bool unregisterWindowClass(const char* className) {
    record(std::string("unregisterWindowClass ") + className);
    if (script.unregisterFails) return false;
    return true;
}

DisplayChange changeDisplayMode(int width, int height, int bits) {
    record("changeDisplayMode " + number(width) + " " + number(height) + " " + number(bits));
    return script.displayChange;
}

void restoreDisplayMode() {
    record("restoreDisplayMode");
}

void setFullScreenKey(int virtualKey) {
    givenFullScreenKey = virtualKey;
}

WindowHandle createWindow(const char* className, const char* title, WindowStyle style, int x, int y,
                          int clientWidth, int clientHeight, const PixelFormat& format) {
    record(std::string("createWindow ") + (style == WindowStyle::Popup ? "popup " : "framed ") + number(x) +
           " " + number(y) + " " + number(clientWidth) + " " + number(clientHeight) + " " + className + " " +
           title + " " + number(format.colorBits) + " " + number(format.depthBits));
    if (script.createWindowFails) return nullptr;
    windowRecord = NativeWindow{clientWidth, clientHeight};
    liveWindow = &windowRecord;
    // Only queued: the sink sees them at the next pollEvents, after the caller has its handle, and
    // behind events already waiting.
    queueAll(script.eventsOnCreate);
    return liveWindow;
}

bool destroyWindow(WindowHandle window) {
    record("destroyWindow");
    // When refused, the window stays live and its events stay queued.
    if (script.destroyWindowFails) return false;
    if (window == liveWindow) {
        liveWindow = nullptr;
        queue.clear(); // what was pending for the window goes with it
    }
    return true;
}

void showWindow(WindowHandle) {
    record("showWindow");
    queueAll(script.eventsOnShow);
}
void setForegroundWindow(WindowHandle) {
    record("setForegroundWindow");
}
void setFocus(WindowHandle) {
    record("setFocus");
}
WindowHandle focusWindow() {
    return liveWindow;
}

bool clientSize(WindowHandle window, int& width, int& height) {
    record("clientSize");
    if (!window) return false;
    // Each side is overridden separately, and 0 is a real override: with clientWidth 0 and
    // clientHeight -1 a 640 x 480 window reports 0 x 480.
    width = script.clientWidth >= 0 ? script.clientWidth : window->clientWidth;
    height = script.clientHeight >= 0 ? script.clientHeight : window->clientHeight;
    return true;
}

// A query, as the cursor's position is: not recorded.
bool clientToScreen(WindowHandle window, int& x, int& y) {
    if (!window || window != liveWindow) return false;
    // Added to what the caller passed in: with clientLeft 100 an x of 10 becomes 110.
    x += script.clientLeft;
    y += script.clientTop;
    return true;
}

DeviceContext getDeviceContext(WindowHandle) {
    record("getDeviceContext");
    return script.getDeviceContextFails ? nullptr : &deviceRecord;
}

bool releaseDeviceContext(WindowHandle, DeviceContext) {
    record("releaseDeviceContext");
    return !script.releaseDeviceContextFails;
}

int choosePixelFormat(DeviceContext, const PixelFormat& format) {
    record("choosePixelFormat " + number(format.colorBits) + " " + number(format.depthBits) + " " +
           number(format.doubleBuffer) + " " + number(format.rgba));
    return script.pixelFormatIndex;
}

bool setPixelFormat(DeviceContext, int index, const PixelFormat&) {
    record("setPixelFormat " + number(index));
    return !script.setPixelFormatFails;
}

GlContext createContext(DeviceContext) {
    record("createContext");
    return script.createContextFails ? nullptr : &contextRecord;
}

bool makeCurrent(DeviceContext device, GlContext context) {
    // Only both null means detaching; a single null takes the ordinary path and is answered by
    // makeCurrentFails.
    if (!device && !context) {
        record("makeCurrent none");
        return !script.detachFails;
    }
    record("makeCurrent");
    return !script.makeCurrentFails;
}

bool deleteContext(GlContext) {
    record("deleteContext");
    return !script.deleteContextFails;
}

void swapBuffers(DeviceContext) {
    record("swapBuffers");
}

void showCursor(bool visible) {
    record(std::string("showCursor ") + (visible ? "1" : "0"));
    cursorShown = visible;
}

bool getCursorPos(int& x, int& y) {
    x = script.cursorX;
    y = script.cursorY;
    return true;
}

bool setCursorPos(int x, int y) {
    record("setCursorPos " + number(x) + " " + number(y));
    // Written back into the script, so that the next getCursorPos reports the new place.
    script.cursorX = x;
    script.cursorY = y;
    return true;
}

BoxAnswer messageBox(const char* text, const char* caption, BoxIcon icon, BoxButtons buttons, WindowHandle) {
    // An answerer takes over the box entirely: nothing is recorded and no scripted answer is used
    // up.
    if (BoxAnswerer* answerer = boxAnswerer()) return answerer->answer(text, caption, icon, buttons);
    BoxAnswer answer = buttons == BoxButtons::YesNo ? BoxAnswer::Yes : BoxAnswer::Ok;
    if (!script.boxAnswers.empty()) {
        answer = script.boxAnswers.front();
        script.boxAnswers.pop_front();
    }
    // Strings are built from `caption` and `text`, so neither may be null.
    record(std::string("messageBox ") + caption + "|" + text);
    boxes.push_back(Box{text, caption, icon, buttons, answer});
    return answer;
}

void setTextLanguage(bool english) {
    languageTold = english ? 1 : 0;
}

std::int64_t performanceFrequency() {
    return script.frequency;
}
std::int64_t performanceCounter() {
    // A loop that waits for this to advance does not end unless something sets script.counter
    // meanwhile.
    return script.counter;
}
std::uint32_t milliseconds() {
    return script.milliseconds;
}

} // namespace platform
