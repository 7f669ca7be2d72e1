// The desktop's window messages as the program's events, through one table, in the window
// procedure of the layer's classes.
#include "platform/win32/win32_events.h"

#include "platform/virtual_keys.h"

#include <deque>

namespace platform::win32 {

namespace {

// An event that happened outside pollEvents, kept for the next one.
struct PendingEvent {
    enum class Kind { Key, MouseButton, Resized, Activated, CloseRequested } kind;
    HWND window;
    int first;  // the virtual key, the button, or the width
    int second; // the height
    bool down;
    bool repeat; // for keys; for activation: minimized
};

InputSink* sink = nullptr;
std::deque<PendingEvent> pending;
POINT pointerAt{0, 0};
bool pointerSeen = false;
bool trackingLeave = false;
// Per window, the keys and buttons that the program was told went down in it, until it is told
// they were let go.
struct DownInWindow {
    HWND window;
    bool keys[vk::TableSize];
    bool buttons[2]; // by MouseButton
};
std::deque<DownInWindow> downInWindows;

DownInWindow& downIn(HWND window) {
    for (DownInWindow& entry : downInWindows)
        if (entry.window == window) return entry;
    downInWindows.push_back(DownInWindow{window, {}, {}});
    return downInWindows.back();
}

WindowHandle handleOf(HWND window) {
    return reinterpret_cast<WindowHandle>(window);
}

void deliver(const PendingEvent& event, InputSink& to) {
    const WindowHandle window = handleOf(event.window);
    switch (event.kind) {
    case PendingEvent::Kind::Key:
        to.key(window, event.first, event.down, event.repeat);
        break;
    case PendingEvent::Kind::MouseButton:
        to.mouseButton(window, static_cast<MouseButton>(event.first), event.down);
        break;
    case PendingEvent::Kind::Resized:
        to.resized(window, event.first, event.second);
        break;
    case PendingEvent::Kind::Activated:
        to.activated(window, event.repeat);
        break;
    case PendingEvent::Kind::CloseRequested:
        to.closeRequested(window);
        break;
    }
}

void emit(const PendingEvent& event) {
    if (sink)
        deliver(event, *sink);
    else
        pending.push_back(event);
}

// Each returns true when the message is handled (result 0, no default processing).
using Translator = bool (*)(HWND window, WPARAM wParam, LPARAM lParam);

bool onSize(HWND window, WPARAM, LPARAM lParam) {
    emit({PendingEvent::Kind::Resized, window, LOWORD(lParam), HIWORD(lParam), false, false});
    return true;
}

// The high word is non-zero while the window is minimized; activated or not is not looked at.
bool onActivate(HWND window, WPARAM wParam, LPARAM) {
    emit({PendingEvent::Kind::Activated, window, 0, 0, false, HIWORD(wParam) != 0});
    return true;
}

// The window stays: the program decides what closing means.
bool onClose(HWND window, WPARAM, LPARAM) {
    emit({PendingEvent::Kind::CloseRequested, window, 0, 0, false, false});
    return true;
}

bool inKeyTable(WPARAM key) {
    return key < static_cast<WPARAM>(vk::TableSize);
}

// Bit 30 of a key-down's lParam: the key was down already (the keyboard's auto-repeat).
bool onKeyDown(HWND window, WPARAM wParam, LPARAM lParam) {
    const bool repeat = (static_cast<ULONG_PTR>(lParam) & (1u << 30)) != 0;
    if (inKeyTable(wParam)) downIn(window).keys[wParam] = true;
    emit({PendingEvent::Kind::Key, window, static_cast<int>(wParam), 0, true, repeat});
    return true;
}

bool onKeyUp(HWND window, WPARAM wParam, LPARAM) {
    if (inKeyTable(wParam)) downIn(window).keys[wParam] = false;
    emit({PendingEvent::Kind::Key, window, static_cast<int>(wParam), 0, false, false});
    return true;
}

// A key let go with Alt held comes as a system key-up, which stays the desktop's as well; Alt and
// F10, which never go down for the program, are not let go either.
bool onSysKeyUp(HWND window, WPARAM wParam, LPARAM lParam) {
    if (wParam != VK_MENU && wParam != VK_F10) onKeyUp(window, wParam, lParam);
    return false;
}

// Swallowed, so that neither the screen saver nor monitor power-saving starts; every other
// command is the desktop's. The low four bits are the desktop's own.
bool onSysCommand(HWND, WPARAM wParam, LPARAM) {
    const WPARAM command = wParam & 0xFFF0;
    return command == SC_SCREENSAVE || command == SC_MONITORPOWER;
}

bool button(HWND window, MouseButton which, bool down) {
    downIn(window).buttons[static_cast<int>(which)] = down;
    emit({PendingEvent::Kind::MouseButton, window, static_cast<int>(which), 0, down, false});
    return true;
}

// The desktop sends the key-ups to the window that has the focus next, or to none: whatever is
// down is let go here, also when the window goes because it is destroyed.
bool onKillFocus(HWND window, WPARAM, LPARAM) {
    const DownInWindow down = downIn(window);
    for (int key = 0; key < vk::TableSize; ++key)
        if (down.keys[key]) onKeyUp(window, static_cast<WPARAM>(key), 0);
    for (MouseButton which : {MouseButton::Left, MouseButton::Right})
        if (down.buttons[static_cast<int>(which)]) button(window, which, false);
    return false;
}

bool onLeftDown(HWND window, WPARAM, LPARAM) {
    return button(window, MouseButton::Left, true);
}
bool onLeftUp(HWND window, WPARAM, LPARAM) {
    return button(window, MouseButton::Left, false);
}
bool onRightDown(HWND window, WPARAM, LPARAM) {
    return button(window, MouseButton::Right, true);
}
bool onRightUp(HWND window, WPARAM, LPARAM) {
    return button(window, MouseButton::Right, false);
}

// Client coordinates, signed, turned into the desktop's; the desktop says when the pointer leaves.
bool onMouseMove(HWND window, WPARAM, LPARAM lParam) {
    POINT at{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
    if (ClientToScreen(window, &at)) pointerMoved(at);
    if (!trackingLeave) {
        TRACKMOUSEEVENT track{sizeof track, TME_LEAVE, window, 0};
        trackingLeave = TrackMouseEvent(&track) != FALSE;
    }
    return false;
}

// Outside the windows no motion comes: where the pointer went is asked once, when next read.
bool onMouseLeave(HWND, WPARAM, LPARAM) {
    trackingLeave = false;
    pointerSeen = false;
    return false;
}

struct MessageTranslator {
    UINT message;
    Translator translate;
};

// WM_SYSKEYDOWN and WM_SYSKEYUP (keys with Alt, and F10) get the desktop's default processing, so
// they never reach the program, but for the let-go of a key with Alt held.
const MessageTranslator translators[] = {
    {WM_SIZE, onSize},           {WM_ACTIVATE, onActivate},     {WM_CLOSE, onClose},
    {WM_KEYDOWN, onKeyDown},     {WM_KEYUP, onKeyUp},           {WM_SYSKEYUP, onSysKeyUp},
    {WM_KILLFOCUS, onKillFocus}, {WM_SYSCOMMAND, onSysCommand}, {WM_LBUTTONDOWN, onLeftDown},
    {WM_LBUTTONUP, onLeftUp},    {WM_RBUTTONDOWN, onRightDown}, {WM_RBUTTONUP, onRightUp},
    {WM_MOUSEMOVE, onMouseMove}, {WM_MOUSELEAVE, onMouseLeave},
};

} // namespace

LRESULT CALLBACK windowProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    for (const MessageTranslator& entry : translators)
        if (entry.message == message) {
            if (entry.translate(window, wParam, lParam)) return 0;
            break;
        }
    return DefWindowProcW(window, message, wParam, lParam);
}

void beginDelivery(InputSink& to) {
    while (!pending.empty()) {
        const PendingEvent event = pending.front();
        pending.pop_front();
        deliver(event, to);
    }
    sink = &to;
}

void endDelivery() {
    sink = nullptr;
}

// A let-go stays: the program must hear of it whichever window it was for.
void dropPendingOf(HWND window) {
    for (auto it = downInWindows.begin(); it != downInWindows.end();)
        it = it->window == window || !IsWindow(it->window) ? downInWindows.erase(it) : it + 1;
    for (auto it = pending.begin(); it != pending.end();) {
        const bool letGo =
            (it->kind == PendingEvent::Kind::Key || it->kind == PendingEvent::Kind::MouseButton) && !it->down;
        it = !letGo && (it->window == window || !IsWindow(it->window)) ? pending.erase(it) : it + 1;
    }
}

bool pointer(POINT& at) {
    at = pointerAt;
    return pointerSeen;
}

void pointerMoved(POINT at) {
    pointerAt = at;
    pointerSeen = true;
}

} // namespace platform::win32
