// PLACEHOLDER until the frame timer lands: the interface only.
#include "effect/frame_timer.h"
FrameTimer::FrameTimer() : frequency(1000), secondsPerTick(0.001f), startMs(0), highResolution(false), startTicks(0) {}
float FrameTimer::elapsed() const { return 0; }
void FrameTimer::reset() {}
