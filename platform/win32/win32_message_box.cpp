// Message boxes on Win32: MessageBoxW with the texts converted from UTF-8.
#include "platform/box_answering.h"
#include "platform/platform.h"
#include "platform/win32/win32_layer.h"

#include <windows.h>

#include <cstdio>

namespace platform {

namespace {

struct IconFlag {
    BoxIcon icon;
    UINT flag;
};

const IconFlag iconFlags[] = {
    {BoxIcon::None, 0},
    {BoxIcon::Warning, MB_ICONWARNING},
    {BoxIcon::Error, MB_ICONERROR},
    {BoxIcon::Information, MB_ICONINFORMATION},
    {BoxIcon::Question, MB_ICONQUESTION},
};

struct ButtonAnswer {
    int pressed;
    BoxAnswer answer;
};

// A Yes/No box has no Cancel button, so Escape and the close button do nothing there; IDCANCEL
// comes only from an OK box.
const ButtonAnswer buttonAnswers[] = {
    {IDOK, BoxAnswer::Ok},
    {IDCANCEL, BoxAnswer::Ok},
    {IDYES, BoxAnswer::Yes},
    {IDNO, BoxAnswer::No},
};

} // namespace

BoxAnswer messageBox(const char* text, const char* caption, BoxIcon icon, BoxButtons buttons,
                     WindowHandle owner) {
    if (BoxAnswerer* answerer = boxAnswerer()) return answerer->answer(text, caption, icon, buttons);
    const BoxAnswer fallback = buttons == BoxButtons::YesNo ? BoxAnswer::Yes : BoxAnswer::Ok;
    UINT flags = buttons == BoxButtons::YesNo ? MB_YESNO : MB_OK;
    for (const IconFlag& entry : iconFlags)
        if (entry.icon == icon) flags |= entry.flag;
    const int pressed = MessageBoxW(reinterpret_cast<HWND>(owner), win32::widen(text).c_str(),
                                    win32::widen(caption).c_str(), flags);
    for (const ButtonAnswer& entry : buttonAnswers)
        if (entry.pressed == pressed) return entry.answer;
    // No box could be shown (0): say it where a console may see it, and take the default.
    std::fprintf(stderr, "message box not shown (MessageBoxW error %lu): %s: %s\n",
                 static_cast<unsigned long>(GetLastError()), caption ? caption : "", text ? text : "");
    return fallback;
}

} // namespace platform
