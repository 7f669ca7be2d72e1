// corvelle: the streak-effect demo and fill-rate meter. Runs in the folder that holds data/; the
// command line is ignored.
#include "platform/platform.h"
#include "shell/program.h"

#include <cstdio>

int main() {
    char reason[256] = {};
    if (!platform::initialize(reason, sizeof reason)) {
        std::fprintf(stderr, "corvelle: cannot open a display: %s\n", reason);
        return 1;
    }
    const int exitCode = runProgram("data/init.txt");
    platform::shutdown();
    return exitCode;
}
