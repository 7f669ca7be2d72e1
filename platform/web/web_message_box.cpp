// Message boxes in the page: the browser's modal dialogs, confirm() where the desktop asks Yes or
// No (OK is Yes, Cancel and Escape No) and alert() for OK, each with the box's caption as its
// first line and its text below. The dialogs have no icons.
#include "platform/box_answering.h"
#include "platform/platform.h"

#include <emscripten/emscripten.h>

#include <cstdio>

namespace {

// clang-format off

// 1 Yes or OK, 0 No; -1 where the page has no dialogs.
EM_JS(int, show_dialog, (const char* caption, const char* text, int yesNo), {
    if (typeof window === "undefined" || typeof window.alert !== "function") return -1;
    const message = UTF8ToString(caption) + "\n\n" + UTF8ToString(text);
    if (yesNo) return window.confirm(message) ? 1 : 0;
    window.alert(message);
    return 1;
});

// clang-format on

} // namespace

namespace platform {

BoxAnswer messageBox(const char* text, const char* caption, BoxIcon icon, BoxButtons buttons, WindowHandle) {
    if (BoxAnswerer* answerer = boxAnswerer()) return answerer->answer(text, caption, icon, buttons);
    const bool yesNo = buttons == BoxButtons::YesNo;
    const int answer = show_dialog(caption ? caption : "", text ? text : "", yesNo ? 1 : 0);
    if (answer < 0) {
        std::fprintf(stderr, "message box not shown (no page): %s: %s\n", caption ? caption : "",
                     text ? text : "");
        return yesNo ? BoxAnswer::Yes : BoxAnswer::Ok;
    }
    if (!yesNo) return BoxAnswer::Ok;
    return answer == 1 ? BoxAnswer::Yes : BoxAnswer::No;
}

} // namespace platform
