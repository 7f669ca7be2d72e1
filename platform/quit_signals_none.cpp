// Where the system sends the program no interrupt, terminate or hang-up signal (Windows, the
// page), none is ever pending: the desktop's own requests to end come as the quit message.
#include "platform/quit_signals.h"

namespace platform {

bool catchQuitSignals() {
    return false;
}

void releaseQuitSignals() {}

bool quitSignalled() {
    return false;
}

BoxInChild::BoxInChild() = default;

BoxInChild::~BoxInChild() = default;

} // namespace platform
