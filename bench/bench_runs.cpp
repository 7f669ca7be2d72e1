#include "bench/bench_runs.h"

#include "bench/allocation_counter.h"
#include "bench/ideal_frame.h"
#include "camera/camera.h"
#include "effect/effect_state.h"
#include "effect/scene.h"
#include "platform/platform.h"
#include "shell/program_state.h"
#include "shell/window.h"

#include <GL/gl.h>

#include <chrono>
#include <cstddef>

namespace {

using Clock = std::chrono::steady_clock;

// The main loop's message handling: everything pending, then a frame. False on the quit message.
bool pumpMessages() {
    platform::Message message;
    while (platform::peekMessage(message)) {
        if (message.kind == platform::MessageKind::Quit) return false;
        platform::dispatchMessage(message);
    }
    return true;
}

void endFrame(const ProgramState& state, FrameEnd end) {
    if (end == FrameEnd::Finish)
        glFinish();
    else
        presentFrame(state.window);
}

class ProgramSide {
  public:
    ProgramSide(ProgramState& program, bool fillRate, SideSamples& samples)
        : state(program), fill(fillRate), out(samples) {}

    // One pass of the main loop without its Escape and F1 handling: messages, then the frame.
    bool frame() {
        if (!pumpMessages()) return false;
        if (fill)
            state.keyTable.keyDown('F');
        else
            state.keyTable.keyUp('F');
        state.keyTable.beginFrame();
        if (!state.active) {
            ++out.framesNotDrawn;
            return true;
        }
        const std::uint64_t before = allocationCount();
        state.scene->drawFrame();
        out.allocations += allocationCount() - before;
        lastCopy = state.effectState.copyTime;
        return true;
    }
    double copySeconds() const { return lastCopy; }

  private:
    ProgramState& state;
    bool fill;
    SideSamples& out;
    double lastCopy = 0.0;
};

IdealSetup idealSetup(ProgramState& state, bool fillRate, bool drawText) {
    Scene& scene = *state.scene;
    const EffectState& effect = state.effectState;
    IdealSetup setup;
    setup.model = scene.model.get();
    if (drawText) setup.font = scene.font.get();
    setup.texture = scene.blurTexture;
    setup.width = state.settings.width;
    setup.height = state.settings.height;
    setup.textureSize = effect.textureSize;
    setup.layers = effect.layerCount;
    setup.maxShift = effect.maxShift;
    setup.blurMode = effect.blurMode;
    setup.drawModel = !fillRate;
    scene.perspectiveMode();
    captureMatrix(GL_PROJECTION_MATRIX, setup.projection);
    glLoadIdentity();
    scene.camera->lookAt();
    captureMatrix(GL_MODELVIEW_MATRIX, setup.view);
    scene.overlayMode();
    captureMatrix(GL_PROJECTION_MATRIX, setup.overlay);
    setup.angles[0] = effect.angleX;
    setup.angles[1] = effect.angleY;
    setup.angles[2] = effect.angleZ;
    setup.speeds[0] = effect.speedX;
    setup.speeds[1] = effect.speedY;
    setup.speeds[2] = effect.speedZ;
    return setup;
}

// `frames` frames of the program, measured into `samples` when `record` is set.
bool runProgram(ProgramState& state, const BenchOptions& options, bool fillRate, int frames, bool record,
                SideSamples& samples) {
    SideSamples scratch;
    SideSamples& out = record ? samples : scratch;
    ProgramSide side(state, fillRate, out);
    Clock::time_point start = Clock::now();
    for (int i = 0; i < frames; ++i) {
        if (!side.frame()) return false;
        endFrame(state, options.frameEnd);
        const Clock::time_point end = Clock::now();
        out.frameSeconds.push_back(std::chrono::duration<double>(end - start).count());
        out.copySeconds.push_back(side.copySeconds());
        start = end;
    }
    return true;
}

// The ideal's messages are handled too, outside the measured frame, so that the queue never
// grows while it runs.
bool runIdeal(ProgramState& state, const BenchOptions& options, bool fillRate, int frames, bool record,
              SideSamples& samples) {
    SideSamples scratch;
    SideSamples& out = record ? samples : scratch;
    IdealFrame ideal(idealSetup(state, fillRate, options.idealText));
    double previous = 0.0;
    Clock::time_point start = Clock::now();
    for (int i = 0; i < frames; ++i) {
        const double copy = ideal.draw(previous);
        endFrame(state, options.frameEnd);
        const Clock::time_point end = Clock::now();
        previous = std::chrono::duration<double>(end - start).count();
        out.frameSeconds.push_back(previous);
        out.copySeconds.push_back(copy);
        if (!pumpMessages()) return false;
        start = Clock::now();
    }
    return true;
}

// Frames per second of the samples from `first` on.
double fpsSince(const std::vector<double>& frameSeconds, std::size_t first) {
    double total = 0.0;
    for (std::size_t i = first; i < frameSeconds.size(); ++i) total += frameSeconds[i];
    return total > 0.0 ? static_cast<double>(frameSeconds.size() - first) / total : 0.0;
}

void applyConfig(ProgramState& state, const RunConfig& config, const EffectState& startUp) {
    EffectState& effect = state.effectState;
    effect = startUp;
    if (config.textureSize > 0) effect.textureSize = config.textureSize;
    if (config.blurMode >= 0) effect.blurMode = config.blurMode;
    if (config.layers >= 0) effect.layerCount = config.layers;
    state.keyTable.clear();
}

} // namespace

std::vector<RunConfig> runConfigs(const BenchOptions& options) {
    std::vector<RunConfig> configs;
    RunConfig base;
    base.mode = options.mode;
    base.textureSize = options.textureSize;
    base.blurMode = options.blurMode;
    if (options.layers.empty()) {
        configs.push_back(base);
        return configs;
    }
    for (int count : options.layers) {
        RunConfig config = base;
        config.layers = count;
        configs.push_back(config);
    }
    return configs;
}

bool runAll(ProgramState& state, const BenchOptions& options, std::vector<RunResult>& results) {
    const EffectState startUp = state.effectState;
    results.clear();
    for (const RunConfig& config : runConfigs(options)) {
        RunResult result;
        result.config = config;
        applyConfig(state, config, startUp);
        const bool fill = config.mode == BenchMode::Fill;
        // The program's warm-up comes first: with F held its first frame still draws the old
        // count, and the ideal takes the count the program's frames settled on.
        if (!runProgram(state, options, fill, options.warmup + (fill ? 2 : 0), false, result.program))
            return false;
        result.drawnLayers = state.effectState.layerCount;
        result.textureSize = state.effectState.textureSize;
        result.blurMode = state.effectState.blurMode;
        if (!runIdeal(state, options, fill, options.warmup, false, result.ideal)) return false;
        for (int round = 0; round < options.rounds; ++round) {
            // A B B A ...: a steady drift of the machine's speed favours neither side.
            const bool programFirst = round % 2 == 0;
            const std::size_t programFrom = result.program.frameSeconds.size();
            const std::size_t idealFrom = result.ideal.frameSeconds.size();
            for (int turn = 0; turn < 2; ++turn) {
                const bool program = (turn == 0) == programFirst;
                const bool ok = program
                                    ? runProgram(state, options, fill, options.frames, true, result.program)
                                    : runIdeal(state, options, fill, options.frames, true, result.ideal);
                if (!ok) return false;
            }
            const double idealFps = fpsSince(result.ideal.frameSeconds, idealFrom);
            result.roundRatios.push_back(
                idealFps > 0.0 ? fpsSince(result.program.frameSeconds, programFrom) / idealFps : 0.0);
        }
        state.keyTable.clear();
        results.push_back(result);
    }
    state.effectState = startUp;
    return true;
}
