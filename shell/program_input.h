// What happens to the render window, as the program state's input: keys and mouse buttons go to
// the key table, minimizing to `active`, size changes to the Scene, a close request becomes the
// quit. The main loop hands it to platform::pollEvents on every pass.
#pragma once

#include "platform/platform.h"

struct ProgramState;

class ProgramInput final : public platform::InputSink {
  public:
    explicit ProgramInput(ProgramState& state) : program(state) {}

    void key(platform::WindowHandle window, int virtualKey, bool down, bool repeat) override;
    void mouseButton(platform::WindowHandle window, platform::MouseButton button, bool down) override;
    void resized(platform::WindowHandle window, int width, int height) override;
    void activated(platform::WindowHandle window, bool minimized) override;
    void closeRequested(platform::WindowHandle window) override;
    void quit(int exitCode) override;

    // Whether the quit has come, and its exit code.
    bool quitRequested() const { return quitting; }
    int exitCode() const { return quitCode; }

  private:
    // Events of other windows (a benchmark's own, a test's) are not the program's, apart from
    // the let-go of a key or a button.
    bool fromRenderWindow(platform::WindowHandle window) const;

    ProgramState& program;
    bool quitting = false;
    int quitCode = 0;
};
