// SDL's events as the program's, each through one table: the event types, the window events, the
// mouse buttons (and, in sdl_keys.cpp, the keys).
#include "platform/sdl/sdl_keys.h"
#include "platform/sdl/sdl_layer.h"
#include "platform/virtual_keys.h"

namespace platform::sdl {

namespace {

int pointerX = 0;
int pointerY = 0;
bool pointerSeen = false;

void onResized(WindowHandle window, const SDL_WindowEvent& event, InputSink& sink) {
    sink.resized(window, event.data1, event.data2);
}

void onMinimized(WindowHandle window, const SDL_WindowEvent&, InputSink& sink) {
    sink.activated(window, true);
}

// Restored, focused or unfocused: whether it is minimized is the window's own state now.
void onActivation(WindowHandle window, const SDL_WindowEvent&, InputSink& sink) {
    sink.activated(window, minimized(window));
}

void onClose(WindowHandle window, const SDL_WindowEvent&, InputSink& sink) {
    sink.closeRequested(window);
}

// Outside the windows no motion comes: where the pointer went is asked once, when next read.
void onPointerLeft(WindowHandle, const SDL_WindowEvent&, InputSink&) {
    forgetPointer();
}

struct WindowEventAction {
    Uint8 event;
    void (*act)(WindowHandle window, const SDL_WindowEvent& event, InputSink& sink);
};

const WindowEventAction windowEventActions[] = {
    {SDL_WINDOWEVENT_SIZE_CHANGED, onResized},  {SDL_WINDOWEVENT_MINIMIZED, onMinimized},
    {SDL_WINDOWEVENT_RESTORED, onActivation},   {SDL_WINDOWEVENT_FOCUS_GAINED, onActivation},
    {SDL_WINDOWEVENT_FOCUS_LOST, onActivation}, {SDL_WINDOWEVENT_CLOSE, onClose},
    {SDL_WINDOWEVENT_LEAVE, onPointerLeft},
};

bool onWindowEvent(const SDL_Event& event, InputSink& sink) {
    WindowHandle window = windowOf(event.window.windowID);
    if (!window) return false;
    for (const WindowEventAction& entry : windowEventActions)
        if (entry.event == event.window.event) entry.act(window, event.window, sink);
    return false;
}

// Keys pressed with Alt, Alt itself and F10 are the desktop's system keys: they never reach the
// program, except that Alt+F4 asks to close; a key let go with Alt held is let go all the same.
// A window that loses the keyboard focus, or is destroyed while it has it, lets go of every key
// (SDL sends their key-ups then, for that window): those come even when the window is gone by
// now, for no window.
bool onKey(const SDL_Event& event, InputSink& sink) {
    WindowHandle window = keyboardWindowOf(event.key.windowID);
    const int key = virtualKeyOf(event.key.keysym.sym);
    const bool down = event.type == SDL_KEYDOWN;
    if ((!window && down) || key == 0) return false;
    const bool systemKey = key == vk::Menu || key == vk::F10;
    if (systemKey || (down && (event.key.keysym.mod & KMOD_ALT) != 0)) {
        if (down && key == vk::F4) sink.closeRequested(window);
        return false;
    }
    sink.key(window, key, down, down && event.key.repeat != 0);
    return false;
}

struct ButtonPair {
    Uint8 sdl;
    MouseButton button;
};

const ButtonPair buttonPairs[] = {{SDL_BUTTON_LEFT, MouseButton::Left},
                                  {SDL_BUTTON_RIGHT, MouseButton::Right}};

// A button let go over a window that is gone by now is let go for no window.
bool onButton(const SDL_Event& event, InputSink& sink) {
    WindowHandle window = windowOf(event.button.windowID);
    if (!window && event.type == SDL_MOUSEBUTTONDOWN) return false;
    for (const ButtonPair& pair : buttonPairs)
        if (pair.sdl == event.button.button)
            sink.mouseButton(window, pair.button, event.type == SDL_MOUSEBUTTONDOWN);
    return false;
}

// Motion is in the window's client coordinates; the record is on the desktop.
bool onMotion(const SDL_Event& event, InputSink&) {
    WindowHandle window = windowOf(event.motion.windowID);
    if (!window) return false;
    int left = 0, top = 0;
    clientOrigin(window, left, top);
    pointerMoved(left + event.motion.x, top + event.motion.y);
    return false;
}

// The desktop asks the program to end (signals come through quitSignalled).
bool onQuit(const SDL_Event&, InputSink& sink) {
    sink.quit(0);
    return true;
}

struct EventAction {
    Uint32 type;
    bool (*act)(const SDL_Event& event, InputSink& sink);
};

const EventAction eventActions[] = {
    {SDL_QUIT, onQuit},          {SDL_WINDOWEVENT, onWindowEvent}, {SDL_KEYDOWN, onKey},
    {SDL_KEYUP, onKey},          {SDL_MOUSEBUTTONDOWN, onButton},  {SDL_MOUSEBUTTONUP, onButton},
    {SDL_MOUSEMOTION, onMotion},
};

} // namespace

bool deliver(const SDL_Event& event, InputSink& sink) {
    for (const EventAction& entry : eventActions)
        if (entry.type == event.type) return entry.act(event, sink);
    return false;
}

void pointerMoved(int x, int y) {
    pointerX = x;
    pointerY = y;
    pointerSeen = true;
}

bool pointer(int& x, int& y) {
    x = pointerX;
    y = pointerY;
    return pointerSeen;
}

bool pointerKnown() {
    return pointerSeen;
}

void forgetPointer() {
    pointerSeen = false;
}

} // namespace platform::sdl
