// The BMP loader as the texture operations use it: reads the file, decodes it, and on failure
// shows one message box (caption "Error", owned by the window that has the keyboard focus).
#pragma once

#include "media/rgb_image.h"

// Empty after the message box on any failure.
std::unique_ptr<RgbImage> loadDib(const char* fileName);
