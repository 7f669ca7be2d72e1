#include "platform/quit_signals.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <new>
#include <pthread.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>
#ifdef __linux__
#include <sys/prctl.h>
#endif

namespace platform {

namespace {

// Signals that ask the program to end: an interrupt (Ctrl+C), a terminate, and a hang-up (the
// terminal the program was started from was closed). A hang-up that was ignored when the program
// started (nohup) stays ignored.
const int QuitSignals[] = {SIGINT, SIGTERM, SIGHUP};

bool ignoredAtStart(int number) {
    struct sigaction current {};
    return sigaction(number, nullptr, &current) == 0 && current.sa_handler == SIG_IGN;
}

// Memory shared with the box's child across the fork: the child's own copy of a global would
// never reach the program.
struct SharedWithBox {
    std::atomic<int> quit{0};   // an interrupt or terminate signal has come
    std::atomic<int> boxPid{0}; // the child showing the box, 0 while there is none
};
SharedWithBox* shared = nullptr;
volatile std::sig_atomic_t quitSignal = 0; // where no memory could be shared
volatile std::sig_atomic_t showingBox = 0; // read by the handler, and by the child after the fork
pid_t programPid = 0;

void onQuitSignal(int) {
    const int savedErrno = errno;
    quitSignal = 1;
    if (shared) {
        shared->quit.store(1);
        // Only a child of the program's that is not reaped yet: once SDL has reaped the box's
        // child, its pid may be another process's.
        const int child = shared->boxPid.load();
        siginfo_t state{};
        if (showingBox && child > 0 &&
            waitid(P_PID, static_cast<id_t>(child), &state, WEXITED | WNOHANG | WNOWAIT) == 0)
            kill(child, SIGKILL);
    }
    errno = savedErrno;
}

bool caught[sizeof QuitSignals / sizeof QuitSignals[0]] = {};

void releaseCaught() {
    for (std::size_t i = 0; i < sizeof QuitSignals / sizeof QuitSignals[0]; ++i)
        if (caught[i]) std::signal(QuitSignals[i], SIG_DFL);
}

void inForkedChild() {
    if (!showingBox || !shared) return;
    releaseCaught();
#ifdef __linux__
    prctl(PR_SET_PDEATHSIG, SIGKILL);
#endif
    if (getppid() != programPid) _exit(1); // the program died before the line above took effect
    shared->boxPid.store(static_cast<int>(getpid()));
    // The handler reads the pid after it sets the flag, the child the flag after it writes the pid:
    // a signal in between is seen by one of the two.
    if (shared->quit.load() != 0) _exit(1);
}

} // namespace

bool catchQuitSignals() {
    programPid = getpid();
    quitSignal = 0;
    if (!shared) {
        void* page =
            mmap(nullptr, sizeof(SharedWithBox), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
        if (page != MAP_FAILED) shared = new (page) SharedWithBox;
        static bool registered = false;
        if (!registered) registered = pthread_atfork(nullptr, nullptr, inForkedChild) == 0;
    }
    if (shared) shared->quit.store(0);
    struct sigaction action {};
    action.sa_handler = onQuitSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (std::size_t i = 0; i < sizeof QuitSignals / sizeof QuitSignals[0]; ++i) {
        if (QuitSignals[i] == SIGHUP && ignoredAtStart(SIGHUP)) continue;
        caught[i] = sigaction(QuitSignals[i], &action, nullptr) == 0;
    }
    return true;
}

void releaseQuitSignals() {
    releaseCaught();
    for (bool& signal : caught) signal = false;
}

bool quitSignalled() {
    return quitSignal != 0 || (shared && shared->quit.load() != 0);
}

BoxInChild::BoxInChild() {
    if (shared) shared->boxPid.store(0);
    showingBox = 1;
}

BoxInChild::~BoxInChild() {
    showingBox = 0;
    if (shared) shared->boxPid.store(0);
}

} // namespace platform
