/*
 * Holds the text, caption, icon and buttons of each shell message in one table and shows a box
 * from the row a message number selects. Rows follow the order of the ShellMessage enumerators, so
 * a new message needs its enumerator, its row and the count changed together. A row too many does
 * not compile, but a row too few does and leaves null texts at the end.
 */
#include "shell/shell_messages.h"

namespace {

using platform::BoxButtons;
using platform::BoxIcon;

// Shared by the four display mode failures, messages 2 to 5.
constexpr const char* displayCaption = "Chyba pri inicializacii grafickeho rezimu";

} // namespace

// The texts with diacritics are UTF-8, which the desktop shows correctly under every locale.
const ShellMessageText shellMessages[shellMessageCount] = {
    {"Chyba pri registracii triedy okna.", "ERROR", BoxIcon::Warning, BoxButtons::Ok},
    {"The computer must be restarted in order for the graphics mode to work.", displayCaption, BoxIcon::Error,
     BoxButtons::Ok},
    {"An invalid set of flags was passed in.", displayCaption, BoxIcon::Error, BoxButtons::Ok},
    {"The graphics mode is not supported.", displayCaption, BoxIcon::Error, BoxButtons::Ok},
    {"The display driver failed the specified graphics mode.", displayCaption, BoxIcon::Error,
     BoxButtons::Ok},
    {"Chyba pri inicializacii grafickeho rezimu. Chcete pokracovat v okne?", "Chyba", BoxIcon::Warning,
     BoxButtons::YesNo},
    {"Program se uzavrie.", "ERROR", BoxIcon::Error, BoxButtons::Ok},
    {"Chyba pri tvorbe okna.", "ERROR", BoxIcon::Warning, BoxButtons::Ok},
    {"Nejde vytvorit GL Device Context.", "ERROR", BoxIcon::Warning, BoxButtons::Ok},
    {"Nejde n\xC3\xA1jst PixelFormat.", "ERROR", BoxIcon::Warning, BoxButtons::Ok},
    {"Nejde nastavit PixelFormat.", "ERROR", BoxIcon::Warning, BoxButtons::Ok},
    {"Nejde vytvorit GL Rendering Context.", "ERROR", BoxIcon::Warning, BoxButtons::Ok},
    {"Nejde aktivovat GL Rendering Context.", "ERROR", BoxIcon::Warning, BoxButtons::Ok},
    {"Chyba pri vytvarani sceny.", "ERROR", BoxIcon::Warning, BoxButtons::Ok},
    {"DC a RC chyba.", "ERROR", BoxIcon::Information, BoxButtons::Ok},
    {"Chyba: Delete Rendering Context.", "ERROR", BoxIcon::Information, BoxButtons::Ok},
    {"Chyba: Uvolnenia Device Context.", "ERROR", BoxIcon::Information, BoxButtons::Ok},
    {"Chyba: hWnd.", "ERROR", BoxIcon::Information, BoxButtons::Ok},
    {"Nejde odregistrovat okno.", "ERROR", BoxIcon::Information, BoxButtons::Ok},
};

// Messages count from 1 and rows from 0: ContinueInWindow is 6 and takes row 5. The index is not
// checked, so `message` must be one of the enumerators, 1 to 19.
const ShellMessageText& shellMessageText(ShellMessage message) {
    return shellMessages[static_cast<int>(message) - 1];
}

// The answer matters for ContinueInWindow, the only row with Yes and No; the others offer just Ok.
platform::BoxAnswer showShellMessage(ShellMessage message) {
    const ShellMessageText& row = shellMessageText(message);
    return platform::messageBox(row.text, row.caption, row.icon, row.buttons);
}
