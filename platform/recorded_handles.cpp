// platform.h's window classes, device contexts and pixel formats on the layers that keep them as
// records (platform/recorded_handles.h).
#include "platform/recorded_handles.h"

#include <cstdio>
#include <cstring>

namespace platform {

namespace {

constexpr int MaxClasses = 4;

struct WindowClass {
    // Holds at most 63 characters and the terminating zero; registerWindowClass refuses a longer
    // name, so the copy is never cut short.
    char name[64];
    int iconId;
    bool used;
};

WindowClass classes[MaxClasses] = {};

// Reads the window out of the record before asking whether it is live, so the record itself must
// still be readable. A cleared record holds a null window, for which no live record is found.
bool isLive(DeviceContext device) {
    return device && recorded::liveDevice(device->window) == device;
}

} // namespace

int recorded::findClass(const char* name) {
    for (int i = 0; name && i < MaxClasses; ++i)
        if (classes[i].used && std::strcmp(classes[i].name, name) == 0) return i;
    return -1;
}

int recorded::classIcon(int index) {
    return index >= 0 && index < MaxClasses ? classes[index].iconId : 0;
}

bool recorded::plausibleFormat(const PixelFormat& format) {
    return format.rgba && format.colorBits > 0 && format.colorBits <= 32 && format.depthBits >= 0 &&
           format.depthBits <= 32;
}

// ---- window class ----------------------------------------------------------------------------

bool registerWindowClass(const char* className, int smallIconId) {
    // A null, overlong or already registered name is refused before a slot is taken, so a name
    // stands in the table at most once.
    if (!className || std::strlen(className) >= sizeof classes[0].name || recorded::findClass(className) >= 0)
        return false;
    for (WindowClass& entry : classes) {
        if (entry.used) continue;
        std::snprintf(entry.name, sizeof entry.name, "%s", className);
        entry.iconId = smallIconId;
        entry.used = true;
        return true;
    }
    return false;
}

bool unregisterWindowClass(const char* className) {
    const int index = recorded::findClass(className);
    // Live windows keep the index of their class, and a freed slot can be given to another class,
    // so a class in use stays registered.
    if (index < 0 || recorded::classHasWindows(index)) return false;
    classes[index] = WindowClass{};
    return true;
}

// ---- device context and pixel format ---------------------------------------------------------

DeviceContext getDeviceContext(WindowHandle window) {
    return recorded::liveDevice(window);
}

bool releaseDeviceContext(WindowHandle window, DeviceContext device) {
    // Nothing is freed here. The null test matters: a window that is gone has a null record too,
    // and two nulls would otherwise compare as a match.
    return device && recorded::liveDevice(window) == device;
}

int choosePixelFormat(DeviceContext device, const PixelFormat& format) {
    return isLive(device) && recorded::plausibleFormat(format) ? 1 : 0;
}

bool setPixelFormat(DeviceContext device, int index, const PixelFormat& format) {
    // The format is checked but not stored; 1 is the one index choosePixelFormat gives on success,
    // its 0 meaning failure.
    return isLive(device) && index == 1 && recorded::plausibleFormat(format);
}

} // namespace platform
