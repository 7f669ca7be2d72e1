// A quit signal for the tests of what the program does once one has come: the program's own
// handler installed (platform/quit_signals.h) and a real SIGTERM raised at it, forgotten and the
// handler removed again when the object goes. Where the system has no such signals nothing is
// installed or raised, and the test skips.
#pragma once

#include "platform/quit_signals.h"

#include <csignal>

class QuitSignal {
  public:
    QuitSignal() : caught(platform::catchQuitSignals()) {}
    ~QuitSignal() {
        if (!caught) return;
        platform::catchQuitSignals(); // forgets the signal
        platform::releaseQuitSignals();
    }

    bool available() const { return caught; }
    void raise() const {
        if (caught) std::raise(SIGTERM);
    }

    QuitSignal(const QuitSignal&) = delete;
    QuitSignal& operator=(const QuitSignal&) = delete;

  private:
    bool caught;
};
