// A stopwatch in seconds: the high-resolution counter when the desktop has one, otherwise the
// millisecond timer (whole milliseconds, correct across its 2^32 ms wrap-around).
#pragma once

#include <cstdint>

class FrameTimer {
  public:
    FrameTimer();
    float elapsed() const; // seconds since construction or the last reset()
    void reset();

    bool usesHighResolution() const { return highResolution; }

  private:
    std::int64_t frequency; // ticks per second: the counter's, or 1000
    float secondsPerTick;   // single-precision 1 / frequency, or 0.001
    std::uint32_t startMs;  // millisecond reading at the last start (millisecond clock only)
    bool highResolution;
    std::int64_t startTicks; // counter reading at the last start (high-resolution clock only)
};
