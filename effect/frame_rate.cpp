/*
 * Turns each frame's elapsed time into an instant rate and a steadier shown rate, carrying the
 * window's sums between calls in the caller's variables.
 */
#include "effect/frame_rate.h"

void measureFrameRate(float elapsedSeconds, float& frameRate, float& accumulatedTime, float& frameCount,
                      float& shownFrameRate) {
    frameRate = 1.0f / elapsedSeconds;
    const float period = 1.0f / frameRate;
    if (period > SlowFramePeriod) {
        accumulatedTime = 0.0f;
        frameCount = 0.0f;
        shownFrameRate = 1.0f / period;
        return;
    }
    accumulatedTime += period;
    frameCount += 1.0f;
    // Seven frames of 0.03 s gather 0.21 s, so about 33.3 is shown and a new window starts.
    if (accumulatedTime > AveragingWindow) {
        shownFrameRate = frameCount / accumulatedTime;
        accumulatedTime = 0.0f;
        frameCount = 0.0f;
    }
}
