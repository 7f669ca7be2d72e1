/*
 * Simulates a message-driven window system in memory, with results taken from `script` and most
 * calls noted in `calls`. Two paths lead to the window procedure that registerWindowClass stored:
 * createWindow and showWindow call it directly with the script's messages before they return,
 * while queued messages wait until the program takes them with peekMessage and passes them to
 * dispatchMessage. A class must therefore be registered before messages can arrive, and its
 * procedure must be ready to run inside createWindow. The state is global and lasts until reset().
 */
#include "platform/fake_platform.h"

#include <cstdio>

namespace platform {

struct NativeWindow {
    int clientWidth;
    int clientHeight;
    void* userData;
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

// One slot serves all classes: names are only recorded, so a second registration replaces the
// first procedure, and a successful unregistration of whatever name clears it.
WindowProc classProc = nullptr;
NativeWindow windowRecord;
NativeDeviceContext deviceRecord;
NativeGlContext contextRecord;
WindowHandle liveWindow = nullptr;
bool cursorShown = true;
std::deque<Message> queue;

void record(const std::string& call) {
    calls.push_back(call);
}

std::string number(long long value) {
    return std::to_string(value);
}

// The procedure runs inside this loop over the script's own list, so it must neither change that
// list nor call reset(), which replaces it.
void send(const std::vector<Message>& messages) {
    for (Message m : messages) {
        // Checked for each message, since the procedure may have unregistered its class while
        // handling the one before.
        if (!classProc) return;
        // Read anew each time: once a message has led to destroyWindow, the following ones carry
        // null.
        m.window = liveWindow;
        classProc(m.window, m.kind, m.wParam, m.lParam);
    }
}

} // namespace

void reset() {
    script = Script{};
    calls.clear();
    boxes.clear();
    queue.clear();
    classProc = nullptr;
    liveWindow = nullptr;
    cursorShown = true;
}

void queueMessage(MessageKind kind, std::uint32_t wParam, std::uint32_t lParam) {
    // The window is stamped now, so a message queued before createWindow carries null even if it
    // is dispatched afterwards.
    queue.push_back(Message{liveWindow, kind, wParam, lParam});
}

bool cursorVisible() {
    return cursorShown;
}
WindowProc registeredProc() {
    return classProc;
}

int indexOfCall(const std::string& prefix, int from) {
    // A negative `from` starts at the first call; passing the last index found plus one continues
    // the search.
    for (int i = from < 0 ? 0 : from; i < static_cast<int>(calls.size()); ++i)
        if (calls[i].compare(0, prefix.size(), prefix) == 0) return i;
    return -1;
}

} // namespace fake

using namespace fake;

bool initialize(char* reason, int reasonSize) {
    record("initialize");
    if (script.initializeFails) {
        if (reason && reasonSize > 0) std::snprintf(reason, reasonSize, "no display (scripted)");
        return false;
    }
    return true;
}
void shutdown() {
    record("shutdown");
}

const char* executableFolder() {
    return script.executableFolder.c_str();
}

bool peekMessage(Message& message) {
    // `message` keeps its old contents when nothing is queued.
    if (queue.empty()) return false;
    message = queue.front();
    queue.pop_front();
    return true;
}

long dispatchMessage(const Message& message) {
    // Quit does not reach the procedure, so the loop that took it from peekMessage has to act on
    // it.
    if (!classProc || message.kind == MessageKind::Quit) return 0;
    return classProc(message.window, message.kind, message.wParam, message.lParam);
}

void postQuitMessage(int exitCode) {
    record("postQuitMessage " + number(exitCode));
    // Quit takes its place in line, behind messages already queued and ahead of later ones. The
    // code travels unsigned: -1 arrives as 4294967295 and has to be converted back to int.
    queue.push_back(Message{nullptr, MessageKind::Quit, static_cast<std::uint32_t>(exitCode), 0});
}

long defaultWindowProc(WindowHandle, MessageKind kind, std::uint32_t wParam, std::uint32_t) {
    // The kind is written as its number, so expected lines depend on the values of MessageKind.
    record("defaultWindowProc " + number(static_cast<int>(kind)) + " " + number(wParam));
    return 0;
}

bool registerWindowClass(const char* className, WindowProc proc, int smallIconId) {
    record(std::string("registerWindowClass ") + className + " " + number(smallIconId));
    // When refused, a procedure registered earlier stays in place.
    if (script.registerFails) return false;
    classProc = proc;
    return true;
}

bool unregisterWindowClass(const char* className) {
    record(std::string("unregisterWindowClass ") + className);
    if (script.unregisterFails) return false;
    classProc = nullptr;
    return true;
}

DisplayChange changeDisplayMode(int width, int height, int bits) {
    record("changeDisplayMode " + number(width) + " " + number(height) + " " + number(bits));
    return script.displayChange;
}

void restoreDisplayMode() {
    record("restoreDisplayMode");
}

WindowHandle createWindow(const char* className, const char* title, WindowStyle style, int x, int y,
                          int clientWidth, int clientHeight, const PixelFormat& format, void* userData) {
    record(std::string("createWindow ") + (style == WindowStyle::Popup ? "popup " : "framed ") + number(x) +
           " " + number(y) + " " + number(clientWidth) + " " + number(clientHeight) + " " + className + " " +
           title + " " + number(format.colorBits) + " " + number(format.depthBits));
    if (script.createWindowFails) return nullptr;
    windowRecord = NativeWindow{clientWidth, clientHeight, userData};
    // Set before the messages go out, so that the procedure gets the handle and windowUserData
    // works while the window is still being created.
    liveWindow = &windowRecord;
    send(script.sentOnCreate);
    // Null if the procedure destroyed the window during those messages.
    return liveWindow;
}

bool destroyWindow(WindowHandle window) {
    record("destroyWindow");
    if (script.destroyWindowFails) return false;
    // Messages already queued stay, with the handle they were stamped with; the procedure still
    // gets them, but windowUserData then gives null.
    if (window == liveWindow) liveWindow = nullptr;
    return true;
}

void showWindow(WindowHandle) {
    record("showWindow");
    send(script.sentOnShow);
}
void setForegroundWindow(WindowHandle) {
    record("setForegroundWindow");
}
void setFocus(WindowHandle) {
    record("setFocus");
}
void* windowUserData(WindowHandle window) {
    return window && window == liveWindow ? window->userData : nullptr;
}
WindowHandle focusWindow() {
    return liveWindow;
}

bool clientSize(WindowHandle window, int& width, int& height) {
    record("clientSize");
    if (!window) return false;
    // A negative value falls back to the size from createWindow, each side for itself; 0 is
    // reported as 0.
    width = script.clientWidth >= 0 ? script.clientWidth : window->clientWidth;
    height = script.clientHeight >= 0 ? script.clientHeight : window->clientHeight;
    return true;
}

// A query, as the cursor's position is: not recorded.
bool clientToScreen(WindowHandle window, int& x, int& y) {
    if (!window || window != liveWindow) return false;
    // Moves the caller's point: an x of 10 with clientLeft 100 becomes 110.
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
    // Detaching has its own line and its own failure switch, so a test can fail it while making a
    // context current still works.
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
    // getCursorPos reads the same fields, so it reports the move.
    script.cursorX = x;
    script.cursorY = y;
    return true;
}

BoxAnswer messageBox(const char* text, const char* caption, BoxIcon icon, BoxButtons buttons, WindowHandle) {
    // Stands unless the script holds an answer. Each box uses up one: with a single answer queued,
    // the second box falls back to this default.
    BoxAnswer answer = buttons == BoxButtons::YesNo ? BoxAnswer::Yes : BoxAnswer::Ok;
    if (!script.boxAnswers.empty()) {
        answer = script.boxAnswers.front();
        script.boxAnswers.pop_front();
    }
    record(std::string("messageBox ") + caption + "|" + text);
    boxes.push_back(Box{text, caption, icon, buttons, answer});
    return answer;
}

std::int64_t performanceFrequency() {
    return script.frequency;
}
std::int64_t performanceCounter() {
    // Time stands still between changes to the script, so two readings in a row differ by 0.
    return script.counter;
}
std::uint32_t milliseconds() {
    return script.milliseconds;
}

} // namespace platform
