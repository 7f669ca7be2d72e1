#include "bench/bench_report.h"

#include "bench/frame_stats.h"
#include "bench/json_text.h"

#include <cstdio>

namespace {

struct SideFigures {
    FrameStats frames;
    double mtexelPerSecond = 0.0;
    double copyMedianMs = 0.0;
    double allocationsPerFrame = 0.0;
};

SideFigures figures(const SideSamples& samples, int layers, int width, int height) {
    SideFigures out;
    out.frames = summarizeFrames(samples.frameSeconds);
    out.mtexelPerSecond = layerMegatexelsPerSecond(layers, width, height, out.frames.fps);
    out.copyMedianMs = quantile(samples.copySeconds, 0.5) * 1000.0;
    out.allocationsPerFrame = ratio(static_cast<double>(samples.allocations), out.frames.frames);
    return out;
}

const char* modeName(BenchMode mode) {
    return mode == BenchMode::Fill ? "fill" : "default";
}

void appendRow(std::string& out, const char* label, const SideFigures& side) {
    char line[256];
    std::snprintf(line, sizeof line, "%-8s  %6d  %9.3f  %8.3f  %8.3f  %9.3f  %9.1f  %7.3f\n", label,
                  side.frames.frames, side.frames.medianMs, side.frames.p10Ms, side.frames.p90Ms,
                  side.frames.fps, side.mtexelPerSecond, side.copyMedianMs);
    out += line;
}

std::string sideJson(const SideFigures& side, bool program) {
    const FrameStats& f = side.frames;
    std::string out = "{";
    out += "\"frames\":" + jsonNumber(f.frames, 10);
    out += ",\"median_ms\":" + jsonNumber(f.medianMs);
    out += ",\"p10_ms\":" + jsonNumber(f.p10Ms);
    out += ",\"p90_ms\":" + jsonNumber(f.p90Ms);
    out += ",\"min_ms\":" + jsonNumber(f.minMs);
    out += ",\"max_ms\":" + jsonNumber(f.maxMs);
    out += ",\"fps\":" + jsonNumber(f.fps);
    out += ",\"mtexel_per_s\":" + jsonNumber(side.mtexelPerSecond);
    out += ",\"copy_ms\":" + jsonNumber(side.copyMedianMs);
    if (program) out += ",\"allocations_per_frame\":" + jsonNumber(side.allocationsPerFrame);
    out += "}";
    return out;
}

} // namespace

const char* frameEndName(FrameEnd end) {
    return end == FrameEnd::Finish ? "glFinish" : "swap";
}

std::string textReport(const BenchOptions& options, const BenchEnvironment& environment,
                       const std::vector<RunResult>& results) {
    std::string out;
    out += "GL_RENDERER: " + environment.renderer + "\n";
    out += "GL_VERSION:  " + environment.version + "\n";
    char line[256];
    std::snprintf(line, sizeof line,
                  "video: %s, LP_NUM_THREADS %s; %dx%d; frames end with %s; %d frames x %d rounds per side, "
                  "%d warm-up\n",
                  environment.videoDriver.c_str(),
                  environment.lpNumThreads.empty() ? "unset" : environment.lpNumThreads.c_str(),
                  options.width, options.height, frameEndName(options.frameEnd), options.frames,
                  options.rounds, options.warmup);
    out += line;
    out += options.idealText ? "ideal: the frame's GL work and the status rows' glyphs\n"
                             : "ideal: the frame's GL work without the text display\n";
    if (environment.videoDriver == "offscreen" && options.frameEnd == FrameEnd::Swap)
        out +=
            "note: the offscreen driver's swap does not wait for the frame, so the next frame's copy waits "
            "for it instead; --finish times every frame on its own\n";
    for (const RunResult& run : results) {
        const SideFigures program = figures(run.program, run.drawnLayers, options.width, options.height);
        const SideFigures ideal = figures(run.ideal, run.drawnLayers, options.width, options.height);
        std::snprintf(line, sizeof line, "\nrun: mode %s, layers %d, texture %d, blur %s\n",
                      modeName(run.config.mode), run.drawnLayers, run.textureSize,
                      blurModeName(run.blurMode));
        out += line;
        out += "          frames  median ms    p10 ms    p90 ms        fps   Mtexel/s  copy ms\n";
        appendRow(out, "program", program);
        appendRow(out, "ideal", ideal);
        std::snprintf(line, sizeof line, "program allocations per frame: %g%s\n", program.allocationsPerFrame,
                      run.program.framesNotDrawn ? " (some passes drew nothing: window inactive)" : "");
        out += line;
        std::snprintf(line, sizeof line,
                      "program/ideal: fps %.3f, Mtexel/s %.3f; per round: median %.3f, %.3f to %.3f\n",
                      ratio(program.frames.fps, ideal.frames.fps),
                      ratio(program.mtexelPerSecond, ideal.mtexelPerSecond), quantile(run.roundRatios, 0.5),
                      quantile(run.roundRatios, 0.0), quantile(run.roundRatios, 1.0));
        out += line;
    }
    std::snprintf(line, sizeof line, "\npeak resident memory (VmHWM): %ld KiB\n",
                  environment.peakResidentKiB);
    out += line;
    return out;
}

std::string jsonReport(const BenchOptions& options, const BenchEnvironment& environment,
                       const std::vector<RunResult>& results) {
    std::string out = "{";
    out += "\"renderer\":" + jsonString(environment.renderer.c_str());
    out += ",\"version\":" + jsonString(environment.version.c_str());
    out += ",\"video\":" + jsonString(environment.videoDriver.c_str());
    out += ",\"lp_num_threads\":" + (environment.lpNumThreads.empty()
                                         ? std::string("null")
                                         : jsonString(environment.lpNumThreads.c_str()));
    out += ",\"width\":" + jsonNumber(options.width, 10);
    out += ",\"height\":" + jsonNumber(options.height, 10);
    out += ",\"frame_end\":" + jsonString(frameEndName(options.frameEnd));
    out += std::string(",\"ideal_draws_text\":") + (options.idealText ? "true" : "false");
    out += ",\"frames_per_round\":" + jsonNumber(options.frames, 10);
    out += ",\"rounds\":" + jsonNumber(options.rounds, 10);
    out += ",\"warmup\":" + jsonNumber(options.warmup, 10);
    out += ",\"peak_resident_kib\":" + jsonNumber(static_cast<double>(environment.peakResidentKiB), 12);
    out += ",\"runs\":[";
    for (std::size_t i = 0; i < results.size(); ++i) {
        const RunResult& run = results[i];
        const SideFigures program = figures(run.program, run.drawnLayers, options.width, options.height);
        const SideFigures ideal = figures(run.ideal, run.drawnLayers, options.width, options.height);
        if (i) out += ",";
        out += "{\"mode\":" + jsonString(modeName(run.config.mode));
        out += ",\"layers\":" + jsonNumber(run.drawnLayers, 10);
        out += ",\"texture\":" + jsonNumber(run.textureSize, 10);
        out += ",\"blur\":" + jsonString(blurModeName(run.blurMode));
        out += ",\"program\":" + sideJson(program, true);
        out += ",\"ideal\":" + sideJson(ideal, false);
        out += ",\"ratio\":{\"fps\":" + jsonNumber(ratio(program.frames.fps, ideal.frames.fps)) +
               ",\"mtexel_per_s\":" + jsonNumber(ratio(program.mtexelPerSecond, ideal.mtexelPerSecond)) +
               ",\"round_median\":" + jsonNumber(quantile(run.roundRatios, 0.5)) +
               ",\"round_min\":" + jsonNumber(quantile(run.roundRatios, 0.0)) +
               ",\"round_max\":" + jsonNumber(quantile(run.roundRatios, 1.0)) + "}";
        out += "}";
    }
    out += "]}\n";
    return out;
}
