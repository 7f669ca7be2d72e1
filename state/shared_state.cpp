/*
 * Holds the one definition of each shared global; handles start empty, active true.
 */
#include "state/shared_state.h"

Settings settings;
KeyTable keyTable;
bool active = true;
bool loadFailed = false;

int instanceHandle = 0;
platform::WindowHandle windowHandle = nullptr;
platform::DeviceContext deviceContext = nullptr;
platform::GlContext renderingContext = nullptr;
