#include "bench/bench_runs.h"

#include "bench/allocation_counter.h"
#include "bench/cpu_time.h"
#include "bench/frame_stats.h"
#include "bench/ideal_frame.h"
#include "bench/minimal_floor.h"
#include "camera/camera.h"
#include "effect/effect_state.h"
#include "effect/scene.h"
#include "platform/platform.h"
#include "shell/program_input.h"
#include "shell/program_state.h"
#include "shell/window.h"

#include <GL/gl.h>

#include <algorithm>
#include <chrono>
#include <cstddef>

namespace {

using Clock = std::chrono::steady_clock;

enum class Side { Program, Ideal, Minimal };

// The main loop's event handling: everything pending, then a frame. False on the quit. Events of
// the floor's own window are not the program's and go nowhere.
bool pumpEvents(ProgramState& state) {
    ProgramInput input(state);
    platform::pollEvents(input);
    return !input.quitRequested();
}

void endFrame(FrameEnd end, platform::DeviceContext device) {
    // glFinish returns only when the GL work issued so far is complete, so the frame time includes
    // the drawing; nothing is swapped in that case.
    if (end == FrameEnd::Finish)
        glFinish();
    else
        platform::swapBuffers(device);
}

// The processor time since `before`, the frames' own and their message handling's, and the turn
// of the frames from `first` on as one round.
void endTurn(const CpuTimes& before, std::size_t first, SideSamples& out) {
    const CpuTimes after = cpuTimesNow();
    RoundSample round;
    round.frames = static_cast<int>(out.frameSeconds.size() - first);
    for (std::size_t i = first; i < out.frameSeconds.size(); ++i) round.seconds += out.frameSeconds[i];
    round.cpuSeconds = after.process - before.process;
    round.mainThreadCpuSeconds = after.thread - before.thread;
    round.copySeconds = quantile(
        std::vector<double>(out.copySeconds.begin() + static_cast<long>(first), out.copySeconds.end()), 0.5);
    out.cpuSeconds += round.cpuSeconds;
    out.mainThreadCpuSeconds += round.mainThreadCpuSeconds;
    out.rounds.push_back(round);
}

// The program's window on top and its context current, for the program and the ideal loop.
void selectProgram(const ProgramState& state) {
    // Needed before each turn in the program's window, since a turn of the minimal floor leaves
    // its own context current.
    platform::makeCurrent(state.window.deviceContext, state.window.renderingContext);
    platform::setForegroundWindow(state.window.windowHandle);
}

// Keeps references to the state and the samples, so both must outlive it. runProgram makes a new
// one for each turn.
class ProgramSide {
  public:
    ProgramSide(ProgramState& program, bool fillRate, SideSamples& samples)
        : state(program), fill(fillRate), out(samples) {}

    // One pass of the main loop without its Escape and F1 handling: messages, then the frame.
    bool frame() {
        if (!pumpEvents(state)) return false;
        // Set on each pass after the events, so a real press or release of F in the queue cannot
        // change the mode in the middle of a run.
        if (fill)
            state.keyTable.keyDown('F');
        else
            state.keyTable.keyUp('F');
        state.keyTable.beginFrame();
        // An undrawn pass still counts as a frame: runProgram ends it and stores a time for it,
        // and framesNotDrawn tells how many such samples there are.
        if (!state.active) {
            ++out.framesNotDrawn;
            return true;
        }
        // The counter is read right around drawFrame, which keeps allocations made by the event
        // handling out of the sum.
        const std::uint64_t before = allocationCount();
        state.scene.drawFrame();
        out.allocations += allocationCount() - before;
        lastCopy = state.effectState.copyTime;
        return true;
    }
    double copySeconds() const { return lastCopy; }

  private:
    ProgramState& state;
    bool fill;
    SideSamples& out;
    // Copy time of the last drawn frame; a pass that draws nothing reports it again, which keeps
    // copySeconds as long as frameSeconds.
    double lastCopy = 0.0;
};

// Lets the scene set up its own matrices and reads them back from GL, so the floors need no second
// version of that arithmetic. The program's context must be current, and its matrices are left
// changed.
IdealSetup idealSetup(ProgramState& state, Scene& scene, bool fillRate, bool drawText) {
    const EffectState& effect = state.effectState;
    IdealSetup setup;
    setup.model = scene.faceModel();
    if (drawText) setup.font = scene.textFont();
    setup.texture = scene.blurTextureName();
    setup.width = state.settings.width;
    setup.height = state.settings.height;
    setup.textureSize = effect.textureSize;
    setup.layers = effect.layerCount;
    setup.maxShift = effect.maxShift;
    setup.blurMode = effect.blurMode;
    setup.drawModel = !fillRate;
    scene.perspectiveMode();
    // Read before overlayMode below, which sets up the same projection matrix anew for the
    // overlay.
    captureMatrix(GL_PROJECTION_MATRIX, setup.projection);
    glLoadIdentity();
    scene.flyCamera()->lookAt();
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
    selectProgram(state);
    const std::size_t first = out.frameSeconds.size();
    const CpuTimes cpuBefore = cpuTimesNow();
    Clock::time_point start = Clock::now();
    for (int i = 0; i < frames; ++i) {
        if (!side.frame()) return false;
        endFrame(options.frameEnd, state.window.deviceContext);
        const Clock::time_point end = Clock::now();
        out.frameSeconds.push_back(std::chrono::duration<double>(end - start).count());
        out.copySeconds.push_back(side.copySeconds());
        start = end;
    }
    endTurn(cpuBefore, first, out);
    return true;
}

// A floor's frames: `draw` returns the seconds its copy took (0 without one). The events are
// taken too, outside the measured frame, so that the queue never grows while it runs.
template <typename Draw>
bool runFloor(ProgramState& state, const BenchOptions& options, platform::DeviceContext device, int frames,
              bool record, SideSamples& samples, Draw draw) {
    SideSamples scratch;
    SideSamples& out = record ? samples : scratch;
    double previous = 0.0;
    const std::size_t first = out.frameSeconds.size();
    const CpuTimes cpuBefore = cpuTimesNow();
    Clock::time_point start = Clock::now();
    for (int i = 0; i < frames; ++i) {
        const double copy = draw(previous);
        endFrame(options.frameEnd, device);
        const Clock::time_point end = Clock::now();
        previous = std::chrono::duration<double>(end - start).count();
        out.frameSeconds.push_back(previous);
        out.copySeconds.push_back(copy);
        if (!pumpEvents(state)) return false;
        start = Clock::now();
    }
    endTurn(cpuBefore, first, out);
    return true;
}

bool runIdeal(ProgramState& state, Scene& scene, const BenchOptions& options, bool fillRate, int frames,
              bool record, SideSamples& samples) {
    selectProgram(state);
    // Built anew for each turn from the current effect state, and before runFloor reads its
    // clocks, so the set-up is not measured.
    IdealFrame ideal(idealSetup(state, scene, fillRate, options.idealText));
    return runFloor(state, options, state.window.deviceContext, frames, record, samples,
                    [&](double previous) { return ideal.draw(previous); });
}

bool runMinimal(ProgramState& state, const BenchOptions& options, MinimalFloor& floor, int frames,
                bool record, SideSamples& samples) {
    // Only the context changes here; the floor's contents come from prepareMinimal, which runs
    // once per configuration.
    floor.makeCurrent();
    return runFloor(state, options, floor.device(), frames, record, samples, [&](double) {
        floor.draw();
        return 0.0;
    });
}

double roundFps(const RoundSample& round) {
    return ratio(static_cast<double>(round.frames), round.seconds);
}

void applyConfig(ProgramState& state, const RunConfig& config, const EffectState& startUp) {
    EffectState& effect = state.effectState;
    // The whole start-up state goes in first, so nothing the last run changed carries over; then
    // only the values the configuration gives replace it. A layer count of 0 is a real value,
    // which is why -1 stands for not given.
    effect = startUp;
    if (config.textureSize > 0) effect.textureSize = config.textureSize;
    if (config.blurMode >= 0) effect.blurMode = config.blurMode;
    if (config.layers >= 0) effect.layerCount = config.layers;
    state.keyTable.clear();
}

// The floor gets the layers the program settled on, a copy of the blur texture as the program's
// frames left it, and for its parts the program's matrices and status values.
void prepareMinimal(ProgramState& state, Scene& scene, MinimalFloor& floor) {
    // The texture and the matrices can only be read in the program's context, while prepare needs
    // the floor's. The texels therefore cross over in ordinary memory, and the order of the two
    // context switches matters.
    selectProgram(state);
    const EffectState& effect = state.effectState;
    FloorRun run;
    run.layers = layerQuads(effect.blurMode, effect.layerCount, effect.maxShift);
    glBindTexture(GL_TEXTURE_2D, scene.blurTextureName());
    run.texels = boundTextureTexels(run.textureSide);
    // Only the matrices and angles of this setup are used, so the fill-rate and text arguments
    // have no effect on the floor.
    const IdealSetup matrices = idealSetup(state, scene, false, false);
    std::copy(matrices.projection, matrices.projection + 16, run.projection);
    std::copy(matrices.view, matrices.view + 16, run.view);
    std::copy(matrices.overlay, matrices.overlay + 16, run.overlay);
    std::copy(matrices.angles, matrices.angles + 3, run.angles);
    run.copySide = effect.textureSize;
    run.status = {scene.frameRates().shownFrameRate, effect.maxShift, effect.layerCount, effect.copyTime,
                  effect.textureSize};
    run.english = state.settings.english != 0;
    floor.makeCurrent();
    floor.prepare(run);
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
    // Order and repeats are kept: counts 10, 20, 10 give three runs.
    for (int count : options.layers) {
        RunConfig config = base;
        config.layers = count;
        configs.push_back(config);
    }
    return configs;
}

bool runAll(ProgramState& state, Scene& scene, const BenchOptions& options, MinimalFloor* floor,
            std::vector<RunResult>& results, const RunDone& done) {
    const EffectState startUp = state.effectState;
    const std::vector<RunConfig> configs = runConfigs(options);
    results.clear();
    // The main floor's turn next to the program's in every round (P M I, then I M P in fill mode),
    // so that the pair the run is judged by meets the machine at the nearest moments.
    std::vector<Side> sides{Side::Program};
    const bool minimalFirst = options.mode == BenchMode::Fill;
    for (const Side side : minimalFirst ? std::vector<Side>{Side::Minimal, Side::Ideal}
                                        : std::vector<Side>{Side::Ideal, Side::Minimal}) {
        if (side == Side::Ideal && options.floors.idealLoop) sides.push_back(side);
        if (side == Side::Minimal && options.floors.minimal && floor) sides.push_back(side);
    }
    const StoppingRule rule = stoppingRule(options);
    const int frames = framesPerRound(options);
    for (const RunConfig& config : configs) {
        const Clock::time_point runStart = Clock::now();
        RunResult result;
        result.config = config;
        result.ideal.measured = options.floors.idealLoop;
        result.minimal.measured = options.floors.minimal && floor;
        applyConfig(state, config, startUp);
        const bool fill = config.mode == BenchMode::Fill;
        // A user comes to fill-rate mode from the effect, so the blur texture holds a copied
        // square, not the 1 x 1 texture of a new Scene. With F held the first frame still draws
        // the old count; the floors take the count the program's frames settled on.
        if (fill && !runProgram(state, options, false, 1, false, result.program)) return false;
        if (!runProgram(state, options, fill, options.warmup + (fill ? 2 : 0), false, result.program))
            return false;
        result.drawnLayers = state.effectState.layerCount;
        result.textureSize = state.effectState.textureSize;
        result.blurMode = state.effectState.blurMode;
        if (result.minimal.measured) prepareMinimal(state, scene, *floor);
        const auto turn = [&](Side side, int frames, bool record) {
            switch (side) {
            case Side::Program:
                return runProgram(state, options, fill, frames, record, result.program);
            case Side::Ideal:
                return runIdeal(state, scene, options, fill, frames, record, result.ideal.samples);
            case Side::Minimal:
                return runMinimal(state, options, *floor, frames, record, result.minimal.samples);
            }
            return false;
        };
        for (std::size_t i = 1; i < sides.size(); ++i)
            if (!turn(sides[i], options.warmup, false)) return false;
        const FloorSamples* decisive = mainFloor(result);
        double longestRound = 0.0;
        for (int round = 0; result.stop == StopReason::Continue; ++round) {
            // A B C, C B A, ...: a steady drift of the machine's speed favours no side.
            const Clock::time_point roundStart = Clock::now();
            for (std::size_t i = 0; i < sides.size(); ++i) {
                const Side side = round % 2 == 0 ? sides[i] : sides[sides.size() - 1 - i];
                if (!turn(side, frames, true)) return false;
            }
            const double programFps = roundFps(result.program.rounds.back());
            for (FloorSamples* floorSamples : {&result.ideal, &result.minimal})
                if (floorSamples->measured)
                    floorSamples->roundRatios.push_back(
                        ratio(programFps, roundFps(floorSamples->samples.rounds.back())));
            const Clock::time_point now = Clock::now();
            longestRound = std::max(longestRound, std::chrono::duration<double>(now - roundStart).count());
            result.seconds = std::chrono::duration<double>(now - runStart).count();
            result.stop = nextStep(rule, round + 1, result.seconds, longestRound,
                                   decisive ? medianInterval(decisive->roundRatios) : RoundInterval{});
        }
        state.keyTable.clear();
        results.push_back(result);
        if (done) done(static_cast<int>(results.size()), static_cast<int>(configs.size()), results.back());
    }
    selectProgram(state);
    state.effectState = startUp;
    return true;
}
