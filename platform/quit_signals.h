// Interrupt, terminate and hang-up signals (POSIX; quit_signals_none.cpp where the system has none
// of them: Windows, the page). In the loop the SDL layer turns a signal into the quit; before the
// loop, every loader asks quitSignalled() between its blocks and stops, so that a signal during a
// long read ends the program at once, as a quit does. A message box is another matter: SDL shows it from a
// forked child and waits for that child, retrying the wait after every signal, so the program could not end
// before someone answered. The handler therefore kills the box's child, and the box's caller ends the program
// at once; the child also dies with the program whenever the program dies, so that a killed program leaves no
// box (and, through the X connection the child shares, no dead window) behind.
#pragma once

namespace platform {

// Installs the handler of SIGINT, SIGTERM and SIGHUP (unless a hang-up was ignored when the
// program started, as under nohup), and once per process what makes a box's child die with the
// program; forgets a signal that an earlier use of the layer saw. False where the system has no
// such signals, and nothing is installed.
bool catchQuitSignals();
// Gives the signals it caught back their default action.
void releaseQuitSignals();
// True once an interrupt, terminate or hang-up signal has come: the program is ending. A plain
// read of a flag, cheap enough to ask between any two blocks of a file.
bool quitSignalled();

// While one lives, a child forked by the program is the message box's: a signal kills it, and it
// dies with the program.
class BoxInChild {
  public:
    BoxInChild();
    ~BoxInChild();
    BoxInChild(const BoxInChild&) = delete;
    BoxInChild& operator=(const BoxInChild&) = delete;
};

} // namespace platform
