// Reading the finished frame back and saving it as a screenshot file.
#pragma once

#include "effect/frame_layout.h"

// Saves the frame's picture, pictureWidth x pictureHeight pixels (the Settings size) standing in the
// client area as `layout` says, from the current read buffer (the back buffer of a
// double-buffered context), as the first free screenNN.raw in `directory` ("" for the working
// directory): red, green and blue, top row first, rows tightly packed. The part of the picture
// inside the client area is read as RGBA (the page's WebGL reads no other format); what a client
// smaller than the picture cuts off is black. The pixel-pack alignment is restored afterwards.
// Returns the number used, or, when nothing was written, ScreenshotNoFreeName or ScreenshotFailed
// (effect/screenshot_file.h).
int saveFrameAsScreenshot(const FrameLayout& layout, const char* directory);

// The same for a client area of exactly width x height.
int saveFrameAsScreenshot(int width, int height, const char* directory);
