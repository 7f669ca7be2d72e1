// Summaries of measured frame times: the median and spread, throughput, and the fill rate the
// layers reach at that throughput.
#pragma once

#include <vector>

struct FrameStats {
    int frames = 0;
    double totalSeconds = 0.0;
    double medianMs = 0.0;
    double p10Ms = 0.0; // 10th and 90th percentiles, linearly interpolated between samples
    double p90Ms = 0.0;
    double minMs = 0.0;
    double maxMs = 0.0;
    double fps = 0.0; // frames / totalSeconds, so one slow frame counts with its whole length
};

// Zero stats for no samples.
FrameStats summarizeFrames(const std::vector<double>& frameSeconds);

// The q-quantile (0..1) of the samples, linearly interpolated; 0 for none.
double quantile(std::vector<double> samples, double q);

// Megatexels per second drawn by `layers` full-screen layers of width x height at `fps`.
double layerMegatexelsPerSecond(int layers, int width, int height, double fps);

// a / b, or 0 when b is 0.
double ratio(double a, double b);
