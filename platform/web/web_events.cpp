// The page's events as the program's: html5 callbacks (one list, setCallbacks) queue them as they
// come, already in the program's terms (the keys' codes through web_keys.cpp's table), and
// pollEvents delivers them in order.
//
// The keyboard belongs to the document, not to a window: what is queued goes to the window that is
// live when it is delivered, so a key let go while F1 builds the window again (the canvas stays
// the same element) is not lost; with no window live a key-down or a button's is dropped, and
// a let-go comes for no window. A page that loses the focus gets no more key-ups from the
// browser: every key and button still down is let go then.
#include "platform/virtual_keys.h"
#include "platform/web/web_keys.h"
#include "platform/web/web_layer.h"

#include <emscripten/html5.h>

#include <deque>

namespace platform {

namespace {

struct Event {
    enum class Kind { Key, Button, Activated } kind;
    int key = 0;
    bool down = false;
    bool repeat = false;
    MouseButton button = MouseButton::Left;
    bool minimized = false;
};

std::deque<Event> pending;
bool quitPosted = false;
int postedExitCode = 0;
int pointerX = 0;
int pointerY = 0;
int fullScreenKey = 0; // setFullScreenKey's; 0: none
// What the program was told went down, until it is told of the let-go.
bool keysDown[vk::TableSize] = {};
bool buttonsDown[2] = {}; // by MouseButton

void queueKey(int key, bool down, bool repeat) {
    Event queued{Event::Kind::Key};
    queued.key = key;
    queued.down = down;
    queued.repeat = down && repeat;
    pending.push_back(queued);
    keysDown[key] = down;
}

void queueButton(MouseButton button, bool down) {
    Event queued{Event::Kind::Button};
    queued.button = button;
    queued.down = down;
    pending.push_back(queued);
    buttonsDown[static_cast<int>(button)] = down;
}

// Keys pressed with Alt, Alt itself and F10 are the desktop's system keys: the browser has them,
// the program never sees them.
bool systemKey(const EmscriptenKeyboardEvent& event, int key) {
    return event.altKey || key == vk::Menu || key == vk::F10;
}

// True keeps the browser from its own use of the key (F1's help, Space's and the arrows'
// scrolling, Ctrl+L's address bar).
// A key let go with Alt held is let go all the same.
EM_BOOL onKey(int type, const EmscriptenKeyboardEvent* event, void*) {
    const int key = web::virtualKeyOf(event->keyCode, event->code);
    const bool down = type == EMSCRIPTEN_EVENT_KEYDOWN;
    if (key <= 0 || key >= vk::TableSize) return EM_FALSE;
    if (down ? systemKey(*event, key) : key == vk::Menu || key == vk::F10) return EM_FALSE;
    if (down) {
        // Only here does the browser grant them: the lock for mouse look, full screen for the
        // switch's key.
        if (key != vk::Escape) web::lockPointerFromInput();
        if (key == fullScreenKey) web::requestFullScreenFromInput();
    }
    queueKey(key, down, event->repeat != 0);
    return web::browserKeepsKey(key) ? EM_FALSE : EM_TRUE;
}

struct ButtonPair {
    unsigned short browser; // MouseEvent.button
    MouseButton button;
};

const ButtonPair buttonPairs[] = {{0, MouseButton::Left}, {2, MouseButton::Right}};

EM_BOOL onButton(int type, const EmscriptenMouseEvent* event, void*) {
    const bool down = type == EMSCRIPTEN_EVENT_MOUSEDOWN;
    if (down) web::lockPointerFromInput();
    for (const ButtonPair& pair : buttonPairs) {
        if (pair.browser != event->button) continue;
        queueButton(pair.button, down);
        return EM_TRUE;
    }
    return EM_FALSE;
}

// Under the lock the pointer has no place, only movements: they move the point the layer keeps.
// An unlocked pointer turns nothing.
EM_BOOL onMotion(int, const EmscriptenMouseEvent* event, void*) {
    if (!web::pointerLocked()) return EM_FALSE;
    pointerX += static_cast<int>(event->movementX);
    pointerY += static_cast<int>(event->movementY);
    return EM_FALSE;
}

EM_BOOL onPointerLock(int, const EmscriptenPointerlockChangeEvent* event, void*) {
    web::pointerLockChanged(event->isActive != 0);
    return EM_FALSE;
}

// The browser leaves full screen on its own (its Escape, another tab): the program's full-screen
// window would stay on as a window it takes for full screen, and the next F1 would only switch to
// what is shown already. A press of the switch's key instead takes the program back to its
// window, as the user's own press does.
EM_BOOL onFullScreenChange(int, const EmscriptenFullscreenChangeEvent* event, void*) {
    if (event->isFullscreen || fullScreenKey == 0 || !web::fullScreenLeftByTheBrowser() ||
        !web::liveWindowIsFullScreen())
        return EM_FALSE;
    for (const bool down : {true, false}) queueKey(fullScreenKey, down, false);
    return EM_FALSE;
}

// The page lost the focus (another window, another tab, the address bar): the browser sends the
// key-ups and button-ups of what is let go from now on elsewhere.
EM_BOOL onBlur(int, const EmscriptenFocusEvent*, void*) {
    for (int key = 0; key < vk::TableSize; ++key)
        if (keysDown[key]) queueKey(key, false, false);
    for (const MouseButton button : {MouseButton::Left, MouseButton::Right})
        if (buttonsDown[static_cast<int>(button)]) queueButton(button, false);
    return EM_FALSE;
}

// A hidden page (another tab, a minimized browser) is the minimized window: no frames are drawn.
EM_BOOL onVisibility(int, const EmscriptenVisibilityChangeEvent* event, void*) {
    Event queued{Event::Kind::Activated};
    queued.minimized = event->hidden != 0;
    pending.push_back(queued);
    return EM_FALSE;
}

void deliver(const Event& event, WindowHandle window, InputSink& sink) {
    switch (event.kind) {
    case Event::Kind::Key:
        sink.key(window, event.key, event.down, event.repeat);
        break;
    case Event::Kind::Button:
        sink.mouseButton(window, event.button, event.down);
        break;
    case Event::Kind::Activated:
        sink.activated(window, event.minimized);
        break;
    }
}

const char* const Canvas = "#canvas";
const char* const Document = EMSCRIPTEN_EVENT_TARGET_DOCUMENT;
const char* const Window = EMSCRIPTEN_EVENT_TARGET_WINDOW;

// Every callback the layer listens with, set to its handler or, when it stops listening, removed.
void setCallbacks(bool listening) {
    const auto handler = [listening](auto function) { return listening ? function : nullptr; };
    // Capture: the program's keys reach it before anything else on the page acts on them.
    emscripten_set_keydown_callback(Window, nullptr, EM_TRUE, handler(onKey));
    emscripten_set_keyup_callback(Window, nullptr, EM_TRUE, handler(onKey));
    emscripten_set_mousedown_callback(Canvas, nullptr, EM_TRUE, handler(onButton));
    emscripten_set_mouseup_callback(Canvas, nullptr, EM_TRUE, handler(onButton));
    emscripten_set_mousemove_callback(Document, nullptr, EM_TRUE, handler(onMotion));
    emscripten_set_pointerlockchange_callback(Document, nullptr, EM_TRUE, handler(onPointerLock));
    emscripten_set_fullscreenchange_callback(Document, nullptr, EM_TRUE, handler(onFullScreenChange));
    emscripten_set_visibilitychange_callback(nullptr, EM_TRUE, handler(onVisibility));
    // The window's own blur only, not that of an element inside the page.
    emscripten_set_blur_callback(Window, nullptr, EM_FALSE, handler(onBlur));
}

} // namespace

namespace web {

void listenToThePage() {
    setCallbacks(true);
}

void stopListening() {
    setCallbacks(false);
    pending.clear();
    for (bool& key : keysDown) key = false;
    for (bool& button : buttonsDown) button = false;
    quitPosted = false;
}

void putPointer(int x, int y) {
    pointerX = x;
    pointerY = y;
}

void pointer(int& x, int& y) {
    x = pointerX;
    y = pointerY;
}

// The control strip's keys and buttons are recorded as the keyboard's and the mouse's are, so that
// losing the focus lets go of them too.
void queueKey(int virtualKey, bool down) {
    if (down && virtualKey == fullScreenKey) requestFullScreenFromInput();
    platform::queueKey(virtualKey, down, false);
}

void queueButton(MouseButton button, bool down) {
    platform::queueButton(button, down);
}

void movePointer(int dx, int dy) {
    pointerX += dx;
    pointerY += dy;
}

} // namespace web

void pollEvents(InputSink& sink) {
    web::releasePointerIfShown();
    while (!pending.empty()) {
        const Event event = pending.front();
        pending.pop_front();
        const WindowHandle window = web::liveWindow();
        const bool letGo =
            (event.kind == Event::Kind::Key || event.kind == Event::Kind::Button) && !event.down;
        if (window || letGo) deliver(event, window, sink);
    }
    if (quitPosted) {
        quitPosted = false;
        sink.quit(postedExitCode);
    }
}

void postQuit(int exitCode) {
    quitPosted = true;
    postedExitCode = exitCode;
}

void setFullScreenKey(int virtualKey) {
    fullScreenKey = virtualKey;
}

} // namespace platform
