/*
 * Turns a message id into a box on the screen. Texts, captions, icons, buttons and owners sit in
 * one constant table whose row order is checked at compile time, so a lookup is plain indexing.
 * showMessage fetches the row, has the detail put into its text, settles caption and owner, and
 * passes the result to the platform layer. Nothing here changes after compilation, so calls need
 * no set-up and no order.
 */
#include "messages/message_catalogue.h"

#include <string>

namespace {

using platform::BoxButtons;
using platform::BoxIcon;

// Shared by the four Display rows, which differ only in their text.
constexpr const char* DisplayCaption = "Chyba pri inicializacii grafickeho rezimu";
constexpr BoxButtons Ok = BoxButtons::Ok;

// clang-format off
constexpr MessageText messages[] = {
    {MessageId::ClassRegistration, "Chyba pri registracii triedy okna.", "ERROR", BoxIcon::Warning, Ok, BoxOwner::None},
    {MessageId::DisplayRestart, "The computer must be restarted in order for the graphics mode to work.", DisplayCaption,
     BoxIcon::Error, Ok, BoxOwner::None},
    {MessageId::DisplayBadFlags, "An invalid set of flags was passed in.", DisplayCaption, BoxIcon::Error, Ok,
     BoxOwner::None},
    {MessageId::DisplayBadMode, "The graphics mode is not supported.", DisplayCaption, BoxIcon::Error, Ok,
     BoxOwner::None},
    {MessageId::DisplayFailed, "The display driver failed the specified graphics mode.", DisplayCaption,
     BoxIcon::Error, Ok, BoxOwner::None},
    {MessageId::ContinueInWindow, "Chyba pri inicializacii grafickeho rezimu. Chcete pokracovat v okne?", "Chyba",
     BoxIcon::Warning, BoxButtons::YesNo, BoxOwner::None},
    {MessageId::ProgramEnds, "Program se uzavrie.", "ERROR", BoxIcon::Error, Ok, BoxOwner::None},
    {MessageId::WindowCreation, "Chyba pri tvorbe okna.", "ERROR", BoxIcon::Warning, Ok, BoxOwner::None},
    {MessageId::DeviceContext, "Nejde vytvorit GL Device Context.", "ERROR", BoxIcon::Warning, Ok, BoxOwner::None},
    {MessageId::NoPixelFormat, "Nejde n\xC3\xA1jst PixelFormat.", "ERROR", BoxIcon::Warning, Ok, BoxOwner::None},
    {MessageId::SetPixelFormat, "Nejde nastavit PixelFormat.", "ERROR", BoxIcon::Warning, Ok, BoxOwner::None},
    {MessageId::CreateContext, "Nejde vytvorit GL Rendering Context.", "ERROR", BoxIcon::Warning, Ok, BoxOwner::None},
    {MessageId::ActivateContext, "Nejde aktivovat GL Rendering Context.", "ERROR", BoxIcon::Warning, Ok,
     BoxOwner::None},
    {MessageId::SceneCreation, "Chyba pri vytvarani sceny.", "ERROR", BoxIcon::Warning, Ok, BoxOwner::None},
    {MessageId::DetachContext, "DC a RC chyba.", "ERROR", BoxIcon::Information, Ok, BoxOwner::None},
    {MessageId::DeleteContext, "Chyba: Delete Rendering Context.", "ERROR", BoxIcon::Information, Ok, BoxOwner::None},
    {MessageId::ReleaseDeviceContext, "Chyba: Uvolnenia Device Context.", "ERROR", BoxIcon::Information, Ok,
     BoxOwner::None},
    {MessageId::DestroyWindow, "Chyba: hWnd.", "ERROR", BoxIcon::Information, Ok, BoxOwner::None},
    {MessageId::UnregisterClass, "Nejde odregistrovat okno.", "ERROR", BoxIcon::Information, Ok, BoxOwner::None},
    {MessageId::FullScreenQuestionEnglish, "Would You Like To Run In Fullscreen Mode?", "Start FullScreen?",
     BoxIcon::Question, BoxButtons::YesNo, BoxOwner::None},
    {MessageId::FullScreenQuestionSlovak, "Cela obrazovka?", "Nastavenie obrazovky (pocas behu pomocou F1)",
     BoxIcon::Question, BoxButtons::YesNo, BoxOwner::None},
    {MessageId::ImageCannotOpen, "Failed to open DIB file %s.\n", "Error", BoxIcon::None, Ok, BoxOwner::FocusWindow},
    {MessageId::ImageUnknownFormat, "Unknown DIB file format.", "Error", BoxIcon::None, Ok, BoxOwner::FocusWindow},
    {MessageId::ImageConversionError, "Image file conversion error.", "Error", BoxIcon::None, Ok,
     BoxOwner::FocusWindow},
    {MessageId::ImageOutOfMemory, "Out of memory.", "Error", BoxIcon::None, Ok, BoxOwner::FocusWindow},
    {MessageId::ImageNotLoaded, "Chyba na\xC4\x8D\xC3\xADtania obr\xC3\xA1zka.", nullptr, BoxIcon::Error, Ok,
     BoxOwner::None},
    {MessageId::ModelPrematureEnd, "Predcasny koniec suboru.", "Chyba", BoxIcon::None, Ok, BoxOwner::None},
    {MessageId::ModelBadStart, "Chybny zaciatok suboru", "Chyba", BoxIcon::None, Ok, BoxOwner::None},
    {MessageId::ModelNoFreeSlot, "Nie je miesto pre dalsie levely", "ERROR", BoxIcon::None, Ok, BoxOwner::None},
};
// clang-format on

constexpr bool inIdOrder() {
    // Starts at 1 because ClassRegistration is 1; messageText relies on the same offset.
    int expected = 1;
    // With the first two rows swapped, the first would carry id 2 against an expected 1, and the
    // build would stop. The walk covers the rows that exist, so a new id at the end of MessageId
    // needs its row added by hand.
    for (const MessageText& m : messages)
        if (static_cast<int>(m.id) != expected++) return false;
    return true;
}
static_assert(inIdOrder(), "one row per message, in the order of MessageId from 1");

} // namespace

// The reference points into the constant table and stays valid for the whole run.
const MessageText& messageText(MessageId id) {
    // NoPixelFormat is 10 and so reads index 9. The index is not range-checked: `id` must be a
    // listed enumerator.
    return messages[static_cast<int>(id) - 1];
}

std::string messageBoxText(MessageId id, const char* detail) {
    std::string text = messageText(id).text;
    const std::size_t at = text.find("%s");
    // Plain replacement, not printf formatting, so a percent sign in a file name comes out as it
    // is. Only the first marker is filled, a null detail leaves nothing in its place, and a text
    // without a marker ignores the detail. With "a.bmp", ImageCannotOpen gives "Failed to open DIB
    // file a.bmp." and keeps its line break.
    if (at != std::string::npos) text.replace(at, 2, detail ? detail : "");
    return text;
}

platform::BoxAnswer showMessage(MessageId id, const char* detail) {
    const MessageText& message = messageText(id);
    const std::string text = messageBoxText(id, detail);
    // ImageNotLoaded is the row without a caption, so its box is headed by the detail. The pointer
    // may be the caller's own string, which must therefore last until the box call returns.
    const char* caption = message.caption ? message.caption : (detail ? detail : "");
    // Asked for at each call, since the focus can move between messages.
    const platform::WindowHandle owner =
        message.owner == BoxOwner::FocusWindow ? platform::focusWindow() : nullptr;
    return platform::messageBox(text.c_str(), caption, message.icon, message.buttons, owner);
}
