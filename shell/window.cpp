#include "shell/window.h"

#include "effect/scene.h"
#include "shell/shell_messages.h"
#include "shell/window_proc.h"
#include "state/shared_state.h"

#include <new>

namespace {

using platform::DisplayChange;

// One per run: the colour depth of the first opening, 16 depth bits, double-buffered RGBA. It goes
// in at window creation, where the X11 GL visual is fixed; as the colour depth never changes
// after start-up, every opening asks for the same format.
platform::PixelFormat pixelFormat{};
bool pixelFormatBuilt = false;

struct DisplayChangeMessage {
    DisplayChange result;
    ShellMessage message;
};

// NotUpdated and BadParam have no message of their own; the question follows every failure.
const DisplayChangeMessage displayChangeMessages[] = {
    {DisplayChange::Restart, ShellMessage::DisplayRestart},
    {DisplayChange::BadFlags, ShellMessage::DisplayBadFlags},
    {DisplayChange::BadMode, ShellMessage::DisplayBadMode},
    {DisplayChange::Failed, ShellMessage::DisplayFailed},
};

void reportDisplayChange(DisplayChange result) {
    for (const DisplayChangeMessage& entry : displayChangeMessages)
        if (entry.result == result) {
            showShellMessage(entry.message);
            return;
        }
}

// Everything from window creation on fails the same way: release, so that the desktop's display
// mode is back before the user is told, then tell.
bool failOpening(ShellMessage message) {
    closeWindow();
    showShellMessage(message);
    return false;
}

// The frame uses the font, the camera and the model without testing them, so a Scene that lacks
// one (its allocation failed) is refused just like one whose files failed to load.
bool sceneUsable(const Scene* candidate) {
    return candidate && candidate->font && candidate->camera && candidate->model && !loadFailed;
}

} // namespace

void forgetPixelFormat() {
    pixelFormat = platform::PixelFormat{};
    pixelFormatBuilt = false;
}

bool openWindow(const char* title, std::int32_t width, std::int32_t height, std::int32_t colorBits,
                bool fullscreen) {
    settings.fullscreen = fullscreen;

    // After a failed unregistration closing cleared instanceHandle. The layer's classes do not
    // hang on it, so such an opening registers and goes on like any other; should the layer still
    // hold the old class, registration fails and is reported as any failed registration.
    if (!platform::registerWindowClass(windowClassName, windowProc, smallIconId)) {
        showShellMessage(ShellMessage::ClassRegistration);
        return false;
    }

    platform::WindowStyle style = platform::WindowStyle::Framed;
    if (fullscreen) {
        const DisplayChange result = platform::changeDisplayMode(width, height, colorBits);
        if (result == DisplayChange::Successful) {
            style = platform::WindowStyle::Popup;
        } else {
            reportDisplayChange(result);
            if (showShellMessage(ShellMessage::ContinueInWindow) != platform::BoxAnswer::Yes) {
                showShellMessage(ShellMessage::ProgramEnds);
                return false;
            }
            settings.fullscreen = false;
        }
    }

    if (!pixelFormatBuilt) {
        pixelFormat = platform::PixelFormat{colorBits, 16, true, true};
        pixelFormatBuilt = true;
    }

    // The outer frame's top-left corner at the desktop's; the client area is width x height.
    windowHandle = platform::createWindow(windowClassName, title, style, 0, 0, width, height, pixelFormat);
    if (!windowHandle) return failOpening(ShellMessage::WindowCreation);

    deviceContext = platform::getDeviceContext(windowHandle);
    if (!deviceContext) return failOpening(ShellMessage::DeviceContext);

    const int formatIndex = platform::choosePixelFormat(deviceContext, pixelFormat);
    if (formatIndex == 0) return failOpening(ShellMessage::NoPixelFormat);
    if (!platform::setPixelFormat(deviceContext, formatIndex, pixelFormat))
        return failOpening(ShellMessage::SetPixelFormat);

    renderingContext = platform::createContext(deviceContext);
    if (!renderingContext) return failOpening(ShellMessage::CreateContext);
    if (!platform::makeCurrent(deviceContext, renderingContext))
        return failOpening(ShellMessage::ActivateContext);

    platform::showWindow(windowHandle);
    platform::setForegroundWindow(windowHandle);
    platform::setFocus(windowHandle);
    // The layer's cursor is a plain on/off state, not a show count: the Scene's destruction and
    // each closing show it, each opening hides it, so after every F1 switch it is hidden again.
    platform::showCursor(false);

    // Plain new aborts when memory runs out (exceptions are off); nothrow new gives the empty
    // result that the failure path below reports.
    scene = new (std::nothrow) Scene;
    if (sceneUsable(scene)) return true;

    delete scene;
    scene = nullptr;
    return failOpening(ShellMessage::SceneCreation);
}

void closeWindow() {
    platform::showCursor(true);
    if (settings.fullscreen) platform::restoreDisplayMode();

    // Each handle is cleared once its release has been tried, whether or not it succeeded.
    if (renderingContext) {
        if (!platform::makeCurrent(nullptr, nullptr)) showShellMessage(ShellMessage::DetachContext);
        if (!platform::deleteContext(renderingContext)) showShellMessage(ShellMessage::DeleteContext);
        renderingContext = nullptr;
    }
    if (deviceContext) {
        if (!platform::releaseDeviceContext(windowHandle, deviceContext))
            showShellMessage(ShellMessage::ReleaseDeviceContext);
        deviceContext = nullptr;
    }
    if (windowHandle) {
        if (!platform::destroyWindow(windowHandle)) showShellMessage(ShellMessage::DestroyWindow);
        windowHandle = nullptr;
    }
    if (!platform::unregisterWindowClass(windowClassName)) {
        showShellMessage(ShellMessage::UnregisterClass);
        instanceHandle = 0;
    }
}
