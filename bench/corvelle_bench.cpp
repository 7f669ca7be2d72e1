// corvelle-bench: runs the real Scene and its frame, and beside it its floors: the ideal loop
// that does only the same GL work in the same window and context, and the minimal floor that
// draws only the layers in a context of its own; reports how much the program itself costs.
// Runs in the folder that holds data/ (or --data DIR).
#include "bench/bench_options.h"
#include "bench/bench_report.h"
#include "bench/bench_runs.h"
#include "bench/machine_info.h"
#include "bench/minimal_floor.h"
#include "bench/process_memory.h"
#include "build_info.h"
#include "effect/scene_holder.h"
#include "media/data_folder.h"
#include "platform/platform.h"
#include "shell/program_state.h"
#include "shell/window.h"

#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

namespace {

// A Scene without its files shows message boxes, which would wait for a user; so the files are
// looked for first, in the data folders the program itself reads (media/data_folder.h).
const char* const RequiredFiles[] = {"font.bmp", "6kriz.dxf"};

bool dataPresent() {
    for (const char* name : RequiredFiles) {
        const std::string path = dataFilePath(name);
        std::FILE* file = std::fopen(path.c_str(), "rb");
        if (!file) {
            std::fprintf(stderr,
                         "corvelle-bench: cannot read %s (run in the folder that holds data/, or --data)\n",
                         path.c_str());
            return false;
        }
        std::fclose(file);
    }
    return true;
}

std::string glString(GLenum name) {
    const auto* text = reinterpret_cast<const char*>(glGetString(name));
    return text ? text : "unknown";
}

BenchEnvironment environment(const BenchOptions& options, int argc, const char* const* argv) {
    BenchEnvironment env;
    env.programVersion = CORVELLE_VERSION;
    env.commit = CORVELLE_COMMIT;
    env.date = utcDate(static_cast<long long>(std::time(nullptr)));
    env.commandLine = commandLineText(argc, argv);
    env.vendor = glString(GL_VENDOR);
    env.renderer = glString(GL_RENDERER);
    env.version = glString(GL_VERSION);
    env.programVisual = currentVisualBits();
    const char* display = std::getenv("DISPLAY");
    env.videoDriver = options.offscreen ? "offscreen" : std::string("x11 ") + (display ? display : "");
    const char* threads = std::getenv("LP_NUM_THREADS");
    env.lpNumThreads = threads ? threads : "";
    env.machine = thisMachine();
    return env;
}

void closeEverything(ProgramState& state) {
    state.scene.destroy();
    closeWindow(state);
    platform::shutdown();
}

// Text or JSON on standard output has already gone; the file is written whole or reported.
bool writeResultsFile(const std::filesystem::path& path, const std::string& text) {
    std::FILE* file = std::fopen(path.string().c_str(), "wb");
    if (!file) {
        std::fprintf(stderr, "corvelle-bench: cannot write %s\n", path.string().c_str());
        return false;
    }
    const bool written = std::fwrite(text.data(), 1, text.size(), file) == text.size();
    if (std::fclose(file) != 0 || !written) {
        std::fprintf(stderr, "corvelle-bench: writing %s failed\n", path.string().c_str());
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    BenchOptions options;
    char error[256] = {};
    switch (parseBenchOptions(argc - 1, argv + 1, options, error, sizeof error)) {
    case ParseOutcome::Help:
        std::fputs(benchUsage(), stdout);
        return 0;
    case ParseOutcome::Version:
        if (*CORVELLE_COMMIT)
            std::printf("corvelle-bench %s (commit %s)\n", CORVELLE_VERSION, CORVELLE_COMMIT);
        else
            std::printf("corvelle-bench %s\n", CORVELLE_VERSION);
        return 0;
    case ParseOutcome::Error:
        std::fprintf(stderr, "corvelle-bench: %s\n%s", error, benchUsage());
        return 2;
    case ParseOutcome::Run:
        break;
    }
    // One progress line per finished run, each whole as it is written.
    std::setvbuf(stderr, nullptr, _IOLBF, BUFSIZ);
    // A relative results file is meant from where the bench was started, not from --data.
    std::filesystem::path resultsPath;
    if (options.resultsFile) {
        std::error_code located;
        resultsPath = std::filesystem::absolute(options.resultsFile, located);
        if (located) {
            std::fprintf(stderr, "corvelle-bench: cannot place %s: the working folder cannot be read\n",
                         options.resultsFile);
            return 1;
        }
    }
    std::error_code entered;
    std::filesystem::current_path(options.dataDir, entered);
    if (entered) {
        std::fprintf(stderr, "corvelle-bench: cannot enter %s\n", options.dataDir);
        return 1;
    }
    if (!dataPresent()) return 1;
    if (options.offscreen) {
#ifdef _WIN32
        // The Windows program has the desktop's windows only.
        std::fprintf(stderr, "corvelle-bench: --offscreen needs the SDL build\n");
        return 2;
#else
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
#endif
    }

    char reason[256] = {};
    if (!platform::initialize(reason, sizeof reason)) {
        std::fprintf(stderr, "corvelle-bench: cannot open a display: %s\n", reason);
        return 1;
    }
    SceneHolder scene;
    ProgramState state(scene);
    state.settings.width = options.width;
    state.settings.height = options.height;
    state.settings.fullscreen = false;
    if (!openWindow(state, windowTitle)) {
        std::fprintf(stderr, "corvelle-bench: the window or the Scene could not be made\n");
        platform::shutdown();
        return 1;
    }

    BenchEnvironment env = environment(options, argc, argv);
    std::unique_ptr<MinimalFloor> floor;
    if (options.floors.minimal) {
        floor = std::make_unique<MinimalFloor>(state.settings.width, state.settings.height,
                                               state.settings.colorBits, options.minimalWith);
        if (!floor->ok()) {
            std::fprintf(stderr, "corvelle-bench: the minimal floor's window or context could not be made\n");
            floor.reset();
            closeEverything(state);
            return 1;
        }
        env.minimalOpen = true;
        env.minimalVisual = floor->bits();
    }

    std::vector<RunResult> results;
    const bool finished = runAll(state, *scene.held(), options, floor.get(), results,
                                 [&](int index, int total, const RunResult& run) {
                                     std::fputs(progressLine(options, index, total, run).c_str(), stderr);
                                 });
    env.peakResidentKiB = currentStatusKiB("VmHWM");
    floor.reset();
    closeEverything(state);
    if (!finished) {
        std::fprintf(stderr, "corvelle-bench: the window was closed during the runs\n");
        return 1;
    }
    const std::string report =
        options.json ? jsonReport(options, env, results) : textReport(options, env, results);
    std::fputs(report.c_str(), stdout);
    if (options.resultsFile) {
        const std::string file = wantsCsv(options.resultsFile) ? csvReport(options, env, results)
                                                               : jsonReport(options, env, results);
        if (!writeResultsFile(resultsPath, file)) return 1;
    }
    return 0;
}
