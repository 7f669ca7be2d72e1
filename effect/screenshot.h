// Reading the finished frame back and saving it as a screenshot file.
#pragma once

// Reads width x height pixels of the current read buffer (the back buffer of a double-buffered
// context) from the lower-left corner, as RGBA, and writes their red, green and blue, top row first
// and tightly packed, as the first free screenNN.raw in `directory` ("" for the working
// directory). The pixel-pack alignment is restored afterwards. Returns the number used, or, when nothing was
// written, ScreenshotNoFreeName or ScreenshotFailed (effect/screenshot_file.h).
int saveFrameAsScreenshot(int width, int height, const char* directory);
