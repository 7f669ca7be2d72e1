// The page's own controls (web/touch.js: the on-screen control strip and the drags on the canvas)
// as the program's input: each call queues what a key, a mouse button or the locked pointer would,
// so every rule of the key table holds for a touch as for a key. Called by the page from inside its
// input handlers, as Module._corvelle_touch_key and the others.
#include "platform/virtual_keys.h"
#include "platform/web/web_layer.h"

#include <emscripten/emscripten.h>

namespace {

struct ButtonOfKey {
    int virtualKey; // the key table's entry of the button
    platform::MouseButton button;
};

const ButtonOfKey buttonsOfKeys[] = {
    {vk::LeftButton, platform::MouseButton::Left},
    {vk::RightButton, platform::MouseButton::Right},
};

} // namespace

extern "C" {

// A key of the control strip down (1) or up (0), by its virtual-key code; the mouse buttons' codes
// (1 and 2) come as buttons. The full-screen switch's key asks for full screen here, inside the
// tap, as the keyboard's does.
EMSCRIPTEN_KEEPALIVE void corvelle_touch_key(int virtualKey, int down) {
    if (virtualKey <= 0 || virtualKey >= vk::TableSize) return;
    for (const ButtonOfKey& entry : buttonsOfKeys) {
        if (entry.virtualKey != virtualKey) continue;
        platform::web::queueButton(entry.button, down != 0);
        return;
    }
    platform::web::queueKey(virtualKey, down != 0);
}

// A drag on the canvas: the pointer moved by (dx, dy) pixels of the picture, as mouse look reads
// the locked pointer's movements.
EMSCRIPTEN_KEEPALIVE void corvelle_touch_look(int dx, int dy) {
    platform::web::movePointer(dx, dy);
}

} // extern "C"
