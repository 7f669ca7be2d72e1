// An X server of its own for a test that needs a display of an exact size (Xvfb offers exactly
// one display mode, its screen size, so a full-screen window needs a screen of the Settings
// size), started through scripts/virtual-display.sh, which picks a free display number and
// reports it.
#pragma once

#include <sys/types.h>

class PrivateXvfb {
  public:
    PrivateXvfb(int width, int height);
    ~PrivateXvfb(); // stops the server

    bool ok() const { return display[0] != '\0'; }
    const char* name() const { return display; } // ":123"

    PrivateXvfb(const PrivateXvfb&) = delete;
    PrivateXvfb& operator=(const PrivateXvfb&) = delete;

  private:
    pid_t server = -1;
    char display[16] = {};
};
