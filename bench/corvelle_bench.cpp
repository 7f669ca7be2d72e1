// corvelle-bench: runs the real Scene and its frame, and beside it the ideal loop that does only
// the same GL work, in one window and context, and reports how much the program itself costs.
// Runs in the folder that holds data/ (or --data DIR).
#include "bench/bench_options.h"
#include "bench/bench_report.h"
#include "bench/bench_runs.h"
#include "bench/process_memory.h"
#include "media/data_folder.h"
#include "platform/platform.h"
#include "shell/program_state.h"
#include "shell/window.h"

#include <GL/gl.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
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

BenchEnvironment environment(const BenchOptions& options) {
    BenchEnvironment env;
    env.renderer = glString(GL_RENDERER);
    env.version = glString(GL_VERSION);
    const char* display = std::getenv("DISPLAY");
    env.videoDriver = options.offscreen ? "offscreen" : std::string("x11 ") + (display ? display : "");
    const char* threads = std::getenv("LP_NUM_THREADS");
    env.lpNumThreads = threads ? threads : "";
    return env;
}

void closeEverything(ProgramState& state) {
    state.scene.reset();
    closeWindow(state);
    platform::shutdown();
}

} // namespace

int main(int argc, char** argv) {
    BenchOptions options;
    char error[160] = {};
    switch (parseBenchOptions(argc - 1, argv + 1, options, error, sizeof error)) {
    case ParseOutcome::Help:
        std::fputs(benchUsage(), stdout);
        return 0;
    case ParseOutcome::Error:
        std::fprintf(stderr, "corvelle-bench: %s\n%s", error, benchUsage());
        return 2;
    case ParseOutcome::Run:
        break;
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
    ProgramState state;
    state.settings.width = options.width;
    state.settings.height = options.height;
    state.settings.fullscreen = false;
    if (!openWindow(state, windowTitle)) {
        std::fprintf(stderr, "corvelle-bench: the window or the Scene could not be made\n");
        platform::shutdown();
        return 1;
    }

    BenchEnvironment env = environment(options);

    std::vector<RunResult> results;
    const bool finished = runAll(state, options, results);
    env.peakResidentKiB = currentStatusKiB("VmHWM");
    closeEverything(state);
    if (!finished) {
        std::fprintf(stderr, "corvelle-bench: the window was closed during the runs\n");
        return 1;
    }
    const std::string report =
        options.json ? jsonReport(options, env, results) : textReport(options, env, results);
    std::fputs(report.c_str(), stdout);
    return 0;
}
