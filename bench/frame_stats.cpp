/*
 * Reduces frame times in seconds to a summary in milliseconds and frames per second. The
 * percentiles come from sorted copies of the samples, the rate from their sum, and empty input
 * gives zeros throughout.
 */
#include "bench/frame_stats.h"

#include <algorithm>

double quantile(std::vector<double> samples, double q) {
    if (samples.empty()) return 0.0;
    std::sort(samples.begin(), samples.end());
    if (q <= 0.0) return samples.front();
    if (q >= 1.0) return samples.back();
    // For 10, 20, 30, 40 and q = 0.9 the position is 2.7: 0.7 of the way from 30 to 40, so 37.
    const double position = q * static_cast<double>(samples.size() - 1);
    const auto below = static_cast<std::size_t>(position);
    const double fraction = position - static_cast<double>(below);
    if (below + 1 >= samples.size()) return samples.back();
    return samples[below] + (samples[below + 1] - samples[below]) * fraction;
}

FrameStats summarizeFrames(const std::vector<double>& frameSeconds) {
    FrameStats stats;
    if (frameSeconds.empty()) return stats;
    stats.frames = static_cast<int>(frameSeconds.size());
    for (double seconds : frameSeconds) stats.totalSeconds += seconds;
    stats.medianMs = quantile(frameSeconds, 0.5) * 1000.0;
    stats.p10Ms = quantile(frameSeconds, 0.1) * 1000.0;
    stats.p90Ms = quantile(frameSeconds, 0.9) * 1000.0;
    stats.minMs = *std::min_element(frameSeconds.begin(), frameSeconds.end()) * 1000.0;
    stats.maxMs = *std::max_element(frameSeconds.begin(), frameSeconds.end()) * 1000.0;
    // Frames of 10 ms and 30 ms give 2 / 0.04 = 50, not the 66.7 that averaging their separate
    // rates would give.
    stats.fps = ratio(static_cast<double>(stats.frames), stats.totalSeconds);
    return stats;
}

double layerMegatexelsPerSecond(int layers, int width, int height, double fps) {
    return static_cast<double>(layers) * static_cast<double>(width) * static_cast<double>(height) * fps / 1e6;
}

double ratio(double a, double b) {
    return b == 0.0 ? 0.0 : a / b;
}
