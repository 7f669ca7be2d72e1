#include "shell/window.h"

#include "messages/message_catalogue.h"
#include "platform/quit_signals.h"
#include "shell/program_state.h"

namespace {

using platform::DisplayChange;

struct DisplayChangeMessage {
    DisplayChange result;
    MessageId message;
};

// NotUpdated and BadParam have no message of their own; the question follows every failure.
const DisplayChangeMessage displayChangeMessages[] = {
    {DisplayChange::Restart, MessageId::DisplayRestart},
    {DisplayChange::BadFlags, MessageId::DisplayBadFlags},
    {DisplayChange::BadMode, MessageId::DisplayBadMode},
    {DisplayChange::Failed, MessageId::DisplayFailed},
};

void reportDisplayChange(DisplayChange result) {
    for (const DisplayChangeMessage& entry : displayChangeMessages)
        if (entry.result == result) {
            showMessage(entry.message);
            return;
        }
}

// Everything from window creation on fails the same way: release, so that the desktop's display
// mode is back before the user is told, then tell.
bool failOpening(ProgramState& state, MessageId message) {
    closeWindow(state);
    showMessage(message);
    return false;
}

// In a window the Scene's first viewport is the client area the desktop gave; in full screen it is
// the Settings size.
void firstViewport(const ProgramState& state, int& width, int& height) {
    width = state.settings.width;
    height = state.settings.height;
    if (state.settings.fullscreen) return;
    width = 0;
    height = 0;
    platform::clientSize(state.window.windowHandle, width, height);
}

} // namespace

bool openWindow(ProgramState& state, const char* title) {
    Settings& settings = state.settings;
    WindowHandles& window = state.window;

    // After a failed unregistration the layer may still hold the old class; registration then
    // fails and is reported as any failed registration.
    if (!platform::registerWindowClass(windowClassName, smallIconId)) {
        showMessage(MessageId::ClassRegistration);
        return false;
    }

    platform::WindowStyle style = platform::WindowStyle::Framed;
    if (settings.fullscreen) {
        const DisplayChange result =
            platform::changeDisplayMode(settings.width, settings.height, settings.colorBits);
        if (result == DisplayChange::Successful) {
            style = platform::WindowStyle::Popup;
        } else {
            reportDisplayChange(result);
            if (showMessage(MessageId::ContinueInWindow) != platform::BoxAnswer::Yes) {
                showMessage(MessageId::ProgramEnds);
                return false;
            }
            settings.fullscreen = false;
        }
    }

    if (!window.pixelFormatBuilt) {
        window.pixelFormat = platform::PixelFormat{settings.colorBits, 16, true, true};
        window.pixelFormatBuilt = true;
    }

    // The outer frame's top-left corner at the desktop's; the client area is width x height. What
    // the desktop says of the window while it comes up waits for the main loop's next pass, when
    // the Scene is there to take it.
    window.windowHandle = platform::createWindow(windowClassName, title, style, 0, 0, settings.width,
                                                 settings.height, window.pixelFormat);
    if (!window.windowHandle) return failOpening(state, MessageId::WindowCreation);

    window.deviceContext = platform::getDeviceContext(window.windowHandle);
    if (!window.deviceContext) return failOpening(state, MessageId::DeviceContext);

    const int formatIndex = platform::choosePixelFormat(window.deviceContext, window.pixelFormat);
    if (formatIndex == 0) return failOpening(state, MessageId::NoPixelFormat);
    if (!platform::setPixelFormat(window.deviceContext, formatIndex, window.pixelFormat))
        return failOpening(state, MessageId::SetPixelFormat);

    window.renderingContext = platform::createContext(window.deviceContext);
    if (!window.renderingContext) return failOpening(state, MessageId::CreateContext);
    if (!platform::makeCurrent(window.deviceContext, window.renderingContext))
        return failOpening(state, MessageId::ActivateContext);

    platform::showWindow(window.windowHandle);
    platform::setForegroundWindow(window.windowHandle);
    platform::setFocus(window.windowHandle);
    // The layer's cursor is a plain on/off state, not a show count: the Scene's destruction and
    // each closing show it, each opening hides it, so after every F1 switch it is hidden again.
    platform::showCursor(false);

    // A Scene that could not be made whole (not allocated, a member missing, a file failed) is
    // refused through the same path.
    int firstWidth = 0;
    int firstHeight = 0;
    firstViewport(state, firstWidth, firstHeight);
    if (state.scene.make(settings, state.keyTable, state.effectState, firstWidth, firstHeight,
                         window.windowHandle))
        return true;

    state.scene.destroy();
    // Cut short by a quit signal: the program ends as on a quit, with no box.
    if (platform::quitSignalled()) {
        closeWindow(state);
        return false;
    }
    return failOpening(state, MessageId::SceneCreation);
}

void closeWindow(ProgramState& state) {
    WindowHandles& window = state.window;
    platform::showCursor(true);
    if (state.settings.fullscreen) platform::restoreDisplayMode();

    // Each handle is cleared once its release has been tried, whether or not it succeeded.
    if (window.renderingContext) {
        if (!platform::makeCurrent(nullptr, nullptr)) showMessage(MessageId::DetachContext);
        if (!platform::deleteContext(window.renderingContext)) showMessage(MessageId::DeleteContext);
        window.renderingContext = nullptr;
    }
    if (window.deviceContext) {
        if (!platform::releaseDeviceContext(window.windowHandle, window.deviceContext))
            showMessage(MessageId::ReleaseDeviceContext);
        window.deviceContext = nullptr;
    }
    if (window.windowHandle) {
        if (!platform::destroyWindow(window.windowHandle)) showMessage(MessageId::DestroyWindow);
        window.windowHandle = nullptr;
    }
    if (!platform::unregisterWindowClass(windowClassName)) showMessage(MessageId::UnregisterClass);
}

void presentFrame(const WindowHandles& window) {
    platform::swapBuffers(window.deviceContext);
}
