// What the layer says to the page around the program and asks of it: window.corvellePage, which
// web/program.js defines (a page without it gets the program alone), Module.canvas, and the
// in-memory file system that --preload-file fills.
#include "platform/web/web_layer.h"

#include <emscripten/emscripten.h>

namespace {

// clang-format off

// A name for data/ is one plain file name, as the page shell also requires (92: the backslash).
// corvellePage.removed names shipped files the page starts without, as if deleted from data/.
EM_JS(void, copy_given_files, (), {
    const page = typeof window !== "undefined" ? window["corvellePage"] : undefined;
    if (!page) return;
    const plain = (name) => name && !name.includes("/") && !name.includes(String.fromCharCode(92)) &&
                            name !== "." && name !== "..";
    for (const name of page["removed"] || []) {
        if (!plain(name)) continue;
        try {
            FS.unlink("/data/" + name);
        } catch (error) {
        }
    }
    for (const [name, bytes] of page["given"] || []) {
        if (!plain(name)) continue;
        try {
            FS.writeFile("/data/" + name, bytes);
        } catch (error) {
            err("corvelle: " + name + " could not be put in data/: " + error);
        }
    }
});

// The frame drawn to its end before the next begins (a pixel read back waits for the GPU), as a
// desktop driver's swap waits for it. Otherwise the page would queue frame after frame faster than
// a software renderer draws them, and the browser's own drawing of the page (and the user's input
// seen in the picture) would fall seconds behind. The fill page of the meter waits in the same
// way, so that the two rates compare. Module.corvelleSyncEvery: wait every that many frames, or
// -1 never.
EM_JS(void, finish_frame, (), {
    const gl = Module["ctx"];
    if (!gl || typeof gl.readPixels !== "function") return;
    Module["corvelleFrameCount"] = (Module["corvelleFrameCount"] || 0) + 1;
    const every = Module["corvelleSyncEvery"] || 1;
    if (every < 0 || Module["corvelleFrameCount"] % every) return;
    if (!Module["corvellePixel"]) Module["corvellePixel"] = new Uint8Array(4);
    gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, Module["corvellePixel"]);
});

// One pass of the loop is one task of the browser's: after it the browser shows the frame and
// delivers the events that came. A message through a channel is the next task at once, where a
// timer would be held back 4 ms once timers follow each other. The page holds the program by
// returning a promise from frameShown.
//
// A hidden page (another tab, a minimized browser, a locked phone) waits here until it is shown
// again, with no task of its own meanwhile: background throttling slows timers and animation
// frames, never a message channel, so the loop would otherwise go on at full speed behind the
// user's back. Module.corvelleHiddenTime: the milliseconds spent so, which the page's clock leaves
// out (pageClock), so that the frame after the wait measures its own time, not the wait's.
EM_ASYNC_JS(void, yield_frame, (), {
    const page = typeof window !== "undefined" ? window["corvellePage"] : undefined;
    const hold = page && page["frameShown"] ? page["frameShown"]() : undefined;
    if (hold && typeof hold.then === "function") await hold;
    if (typeof document !== "undefined" && document.hidden) {
        const since = performance.now();
        if (page && page["programIdle"]) page["programIdle"](true);
        await new Promise((resolve) => {
            const shown = () => {
                if (document.hidden) return;
                document.removeEventListener("visibilitychange", shown);
                resolve();
            };
            document.addEventListener("visibilitychange", shown);
        });
        Module["corvelleHiddenTime"] = (Module["corvelleHiddenTime"] || 0) + performance.now() - since;
        if (page && page["programIdle"]) page["programIdle"](false);
        return;
    }
    if (hold && typeof hold.then === "function") return;
    if (!Module["corvelleNextTask"]) {
        const channel = new MessageChannel();
        const waiting = [];
        channel.port1.onmessage = () => waiting.shift()();
        Module["corvelleNextTask"] = () => new Promise((resolve) => {
            waiting.push(resolve);
            channel.port2.postMessage(0);
        });
    }
    await Module["corvelleNextTask"]();
});

// Milliseconds of performance.now, less the time the page spent hidden in yield_frame.
EM_JS(double, page_clock, (), {
    return (typeof performance !== "undefined" ? performance.now() : Date.now()) - (Module["corvelleHiddenTime"] || 0);
});

EM_JS(void, program_ended, (), {
    const page = typeof window !== "undefined" ? window["corvellePage"] : undefined;
    if (page && page["programEnded"]) page["programEnded"]();
});

EM_JS(void, set_title, (const char* title), { document.title = UTF8ToString(title); });

EM_JS(void, show_canvas, (), { Module["canvas"].hidden = false; });

EM_JS(int, canvas_width, (), { return Module["canvas"].width; });
EM_JS(int, canvas_height, (), { return Module["canvas"].height; });

// A hidden cursor is the program's wish for mouse look: the page says so while the pointer lock is
// not held (web/page.js). The canvas's own cursor stays the browser's: under the lock it is gone
// anyway, and without the lock a hidden cursor would only lose the user's pointer.
EM_JS(void, set_cursor_style, (int visible), {
    const page = typeof window !== "undefined" ? window["corvellePage"] : undefined;
    if (page && page["mouseLookWanted"]) page["mouseLookWanted"](!visible);
});

// The language of the program's texts, for what the page says around it.
EM_JS(void, tell_language, (int english), {
    const page = typeof window !== "undefined" ? window["corvellePage"] : undefined;
    if (page && page["programLanguage"]) page["programLanguage"](english ? "en" : "sk");
});

EM_JS(int, canvas_holds_pointer, (), {
    return typeof document !== "undefined" && document.pointerLockElement === Module["canvas"] ? 1 : 0;
});

// Refused without an input moments before, or while a box is up; asked again at the next input.
// A refusal is told to the page (corvellePage.pointerRefused), which says that mouse look is off.
EM_JS(void, request_pointer_lock, (), {
    const canvas = Module["canvas"];
    if (document.pointerLockElement === canvas) return;
    const page = typeof window !== "undefined" ? window["corvellePage"] : undefined;
    const refused = () => {
        if (page && page["pointerRefused"]) page["pointerRefused"]();
    };
    try {
        const request = canvas.requestPointerLock();
        if (request && typeof request.catch === "function") request.catch(refused);
    } catch (error) {
        refused();
    }
});

EM_JS(void, exit_pointer_lock, (), {
    if (document.pointerLockElement) document.exitPointerLock();
});

// clang-format on

} // namespace

namespace platform::web {

void takeGivenFiles() {
    copy_given_files();
}

void yieldFrame() {
    finish_frame();
    yield_frame();
}

void programEnded() {
    program_ended();
}

void setTitle(const char* title) {
    set_title(title ? title : "");
}

void showCanvas() {
    show_canvas();
}

void canvasSize(int& width, int& height) {
    width = canvas_width();
    height = canvas_height();
}

void setCursorStyle(bool visible) {
    set_cursor_style(visible ? 1 : 0);
}

bool canvasHoldsPointer() {
    return canvas_holds_pointer() != 0;
}

double pageClock() {
    return page_clock();
}

void requestPointerLock() {
    request_pointer_lock();
}

void exitPointerLock() {
    exit_pointer_lock();
}

} // namespace platform::web

namespace platform {

namespace {

int languageTold = -1; // 1 English, 0 Slovak

} // namespace

// Told every pass of the loop; the page hears of a change only.
void setTextLanguage(bool english) {
    if (languageTold == (english ? 1 : 0)) return;
    languageTold = english ? 1 : 0;
    tell_language(languageTold);
}

} // namespace platform
