// The shell's message boxes: the failures of opening and closing the render window, numbered as
// users and testers refer to them. Every box has no owner window.
#pragma once

#include "platform/platform.h"

enum class ShellMessage {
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
};

constexpr int shellMessageCount = 19;

struct ShellMessageText {
    const char* text; // UTF-8
    const char* caption;
    platform::BoxIcon icon;
    platform::BoxButtons buttons;
};

// Row n - 1 holds message n.
extern const ShellMessageText shellMessages[shellMessageCount];

const ShellMessageText& shellMessageText(ShellMessage message);
platform::BoxAnswer showShellMessage(ShellMessage message);
