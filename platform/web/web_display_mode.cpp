// The display mode in the page: the canvas in the browser's full screen, which keeps its drawing
// buffer at the Settings size and scales it to the screen, keeping its proportions (the browser's
// own style for a full-screen element), as a monitor shows a mode smaller than its own.
//
// The browser grants full screen only to a request made inside an input handler, and answers it
// later: F1's key handler asks (requestFullScreenFromInput), and changeDisplayMode, which the F1
// switch calls a few passes later, waits for that answer. A request made anywhere else (the
// start-up with full screen in the settings) is asked from changeDisplayMode itself, and the
// browser decides by whether the user gave the page an input moments before. A refusal is a failed
// display change: the system's boxes follow, then a window.
#include "platform/platform.h"
#include "platform/web/web_layer.h"

#include <emscripten/emscripten.h>

namespace {

// clang-format off

// Module.corvelleFullScreen: the pending request, a promise of whether the canvas got the full
// screen; null when none is pending.
EM_JS(void, request_full_screen, (), {
    const canvas = Module["canvas"];
    let answer;
    if (document.fullscreenElement === canvas) {
        answer = Promise.resolve(true);
    } else {
        try {
            answer = Promise.resolve(canvas.requestFullscreen({navigationUI : "hide"})).then(() => true, () => false);
        } catch (error) {
            answer = Promise.resolve(false);
        }
    }
    Module["corvelleFullScreen"] = answer;
});

EM_JS(int, full_screen_requested, (), { return Module["corvelleFullScreen"] ? 1 : 0; });

// A browser that never answers (none does) counts as a refusal after ten seconds.
EM_ASYNC_JS(int, full_screen_answer, (), {
    const request = Module["corvelleFullScreen"];
    Module["corvelleFullScreen"] = null;
    if (!request) return 0;
    const late = new Promise((resolve) => setTimeout(() => resolve(false), 10000));
    const granted = await Promise.race([ request, late ]);
    return granted && document.fullscreenElement === Module["canvas"] ? 1 : 0;
});

// Module.corvelleLeaving: the program asked to leave full screen and the browser has not yet said
// it did.
EM_JS(void, leave_full_screen, (), {
    Module["corvelleFullScreen"] = null;
    if (!document.fullscreenElement) return;
    Module["corvelleLeaving"] = true;
    document.exitFullscreen().catch(() => { Module["corvelleLeaving"] = false; });
});

EM_JS(int, take_leaving_asked, (), {
    const asked = Module["corvelleLeaving"] ? 1 : 0;
    Module["corvelleLeaving"] = false;
    return asked;
});

// clang-format on

} // namespace

namespace platform {

namespace web {

void requestFullScreenFromInput() {
    if (liveWindow() && !liveWindowIsFullScreen() && !full_screen_requested()) request_full_screen();
}

bool fullScreenLeftByTheBrowser() {
    return !take_leaving_asked();
}

} // namespace web

// The size and depth stay the program's own (the drawing buffer's); the browser has no other mode.
DisplayChange changeDisplayMode(int width, int height, int bits) {
    if (width <= 0 || height <= 0 || bits <= 0 || bits > 32) return DisplayChange::BadMode;
    if (!full_screen_requested()) request_full_screen();
    return full_screen_answer() ? DisplayChange::Successful : DisplayChange::Failed;
}

void restoreDisplayMode() {
    leave_full_screen();
}

} // namespace platform
