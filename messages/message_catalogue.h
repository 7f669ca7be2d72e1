// Every message box of the program in one catalogue: its text, caption, icon and buttons under a
// stable id. Loaders only say what failed; the shell and the Scene show the box of the failure
// from here. Texts are UTF-8 (the diacritics of "Chyba načítania obrázka." and "Nejde nájst
// PixelFormat." show correctly under every locale).
#pragma once

#include "platform/platform.h"

#include <string>

enum class MessageId {
    // The render window's: opening and closing, numbered as users and testers refer to them.
    ClassRegistration = 1,
    DisplayRestart,
    DisplayBadFlags,
    DisplayBadMode,
    DisplayFailed,
    ContinueInWindow,
    ProgramEnds,
    WindowCreation,
    DeviceContext,
    NoPixelFormat,
    SetPixelFormat,
    CreateContext,
    ActivateContext,
    SceneCreation,
    DetachContext,
    DeleteContext,
    ReleaseDeviceContext,
    DestroyWindow,
    UnregisterClass,
    // The start-up question, in each language.
    FullScreenQuestionEnglish,
    FullScreenQuestionSlovak,
    // A BMP file that the decoder refuses ("%s": the file name), under "Error"; then, for every
    // image that gives no texture, the program's own box under the file name.
    ImageCannotOpen,
    ImageUnknownFormat,
    ImageConversionError,
    ImageOutOfMemory,
    ImageNotLoaded,
    // The model reader's.
    ModelPrematureEnd,
    ModelBadStart,
    ModelNoFreeSlot,
};

// Who owns the box: nobody, or the window that has the keyboard focus (the decoder's boxes).
enum class BoxOwner { None, FocusWindow };

struct MessageText {
    MessageId id;
    const char* text;    // "%s" stands for the detail
    const char* caption; // nullptr: the detail is the caption
    platform::BoxIcon icon;
    platform::BoxButtons buttons;
    BoxOwner owner;
};

const MessageText& messageText(MessageId id);
// The box's text with the detail in place of "%s".
std::string messageBoxText(MessageId id, const char* detail = "");
// Shows the box, with `detail` (a file name) in its text or as its caption where it has one.
platform::BoxAnswer showMessage(MessageId id, const char* detail = "");
