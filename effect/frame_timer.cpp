/*
 * Measures elapsed seconds from a start reading, on a clock chosen once in the constructor. A
 * frequency of 0 selects the millisecond timer, and later calls follow that choice, so start and
 * current readings come from the same clock.
 */
#include "effect/frame_timer.h"

#include "platform/platform.h"

FrameTimer::FrameTimer()
    : frequency(0), secondsPerTick(0.0f), startMs(0), highResolution(false), startTicks(0) {
    frequency = platform::performanceFrequency();
    if (frequency != 0) {
        startTicks = platform::performanceCounter();
        highResolution = true;
        // Divided in double, then rounded once to float.
        secondsPerTick = static_cast<float>(1.0 / static_cast<double>(frequency));
    } else {
        highResolution = false;
        startMs = platform::milliseconds();
        frequency = 1000;
        secondsPerTick = 0.001f;
    }
}

float FrameTimer::elapsed() const {
    if (highResolution) {
        // Subtracted as integers first: large counter values turned into float would lose the
        // small difference between them.
        const std::int64_t ticks = platform::performanceCounter() - startTicks;
        return static_cast<float>(ticks) * secondsPerTick;
    }
    // Unsigned 32-bit difference: correct across the timer's wrap-around after 2^32 ms.
    const std::uint32_t ms = platform::milliseconds() - startMs;
    const std::uint64_t ticks = ms;
    return static_cast<float>(ticks) * secondsPerTick;
}

void FrameTimer::reset() {
    if (highResolution)
        startTicks = platform::performanceCounter();
    else
        startMs = platform::milliseconds();
}
