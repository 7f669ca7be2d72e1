// corvelle: the streak-effect demo and fill-rate meter. Reads its files from data/ in the working
// folder, or from the installed data folder (media/data_folder.h). The command line is ignored
// but for --version and --help on their own.
#include "effect/scene_holder.h"
#include "media/data_folder.h"
#include "platform/platform.h"
#include "shell/command_line.h"
#include "shell/program.h"

#include <cstdio>

int main(int argc, char** argv) {
    // The answers go where the user who asked reads them (on Windows, a desktop program has no
    // console of its own: platform.h).
    switch (readCommandLine(argc, argv)) {
    case CommandLine::Version:
        return platform::showAnswer(versionText().c_str(), "Corvelle") ? 0 : 1;
    case CommandLine::Help:
        return platform::showAnswer(helpText().c_str(), "Corvelle") ? 0 : 1;
    case CommandLine::Run:
        break;
    }
    char reason[256] = {};
    if (!platform::initialize(reason, sizeof reason)) {
        std::fprintf(stderr, "corvelle: cannot open a display: %s\n", reason);
        return 1;
    }
    SceneHolder scene;
    const int exitCode = runProgram(dataFilePath("init.txt").c_str(), scene);
    platform::shutdown();
    return exitCode;
}
