// The frame-rate measurement at the end of every frame and the averaged rate that is shown.
#pragma once

// Averaging thresholds, seconds: a frame slower than SlowFramePeriod is shown at once; faster
// frames are gathered until more than AveragingWindow has passed.
constexpr float SlowFramePeriod = 0.04f;
constexpr float AveragingWindow = 0.2f;

// The measurement's values, as the Scene holds them between frames.
struct FrameRates {
    float frameRate;       // frames per second of the last frame
    float accumulatedTime; // seconds gathered in the current averaging window
    float frameCount;      // frames gathered in it
    float shownFrameRate;  // the rate the text display shows
};

// `elapsedSeconds` is the frame clock's reading for the frame just drawn. A reading of 0 makes
// `frameRate` infinite for one frame; the period added to the window is then 0.
void measureFrameRate(float elapsedSeconds, float& frameRate, float& accumulatedTime, float& frameCount,
                      float& shownFrameRate);
