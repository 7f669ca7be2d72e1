#include "tests/memory_xvfb.h"

#include <csignal>
#include <cstdio>
#include <cstring>
#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const char* const VirtualDisplayScript = CORVELLE_SOURCE_DIR "/scripts/virtual-display.sh";

} // namespace

PrivateXvfb::PrivateXvfb(int width, int height) {
    int ends[2];
    if (pipe(ends) != 0) return;
    char screen[32];
    std::snprintf(screen, sizeof screen, "%dx%dx24", width, height);
    server = fork();
    if (server == 0) {
        // The script becomes the server and writes the display number on its standard output.
        close(ends[0]);
        if (ends[1] != STDOUT_FILENO) {
            dup2(ends[1], STDOUT_FILENO);
            close(ends[1]);
        }
        execlp("bash", "bash", VirtualDisplayScript, screen, static_cast<char*>(nullptr));
        _exit(127);
    }
    close(ends[1]);
    if (server < 0) {
        close(ends[0]);
        return;
    }
    // The server writes its display number and a line feed once it accepts clients.
    char number[8] = {};
    std::size_t length = 0;
    pollfd ready{ends[0], POLLIN, 0};
    while (length + 1 < sizeof number && poll(&ready, 1, 10000) == 1) {
        const ssize_t got = read(ends[0], number + length, 1);
        if (got != 1 || number[length] == '\n') break;
        ++length;
    }
    close(ends[0]);
    number[length] = '\0';
    if (length > 0) std::snprintf(display, sizeof display, ":%s", number);
}

PrivateXvfb::~PrivateXvfb() {
    if (server <= 0) return;
    kill(server, SIGTERM);
    waitpid(server, nullptr, 0);
}
