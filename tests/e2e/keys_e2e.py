#!/usr/bin/env python3
"""End-to-end tests of the keys and the mouse as a user gives them: taps shorter than a frame,
keys held for seconds with the X server's auto-repeat, the mouse buttons after the window was
moved, and a window resized by the window system.

A 12 ms tap lands between two frames when the frames are long: the program's fill-rate mode (F
held) makes every frame draw 100 million texels, 0.1 to 0.5 s with llvmpipe, so the taps of these
tests are given while F is held.

    python3 keys_e2e.py escape_tap --binary build/corvelle --data data
"""

import os
import re
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from corvelle_e2e import (SKIP, Program, RunFolder, Xvfb, data_complete, difference, expect, expect_equal,  # noqa: E402
                          main, wait_until)
from frame_e2e import stop_the_spin  # noqa: E402

WIDTH, HEIGHT = 640, 480
TEXT_ROWS = 3 * 16  # the status rows change every frame; pictures are compared below them
SHOT_BYTES = WIDTH * HEIGHT * 3
SETTLE = 1.0  # seconds for the frames after a key to reach the screen
# What a still picture may change by itself between two grabs (the last bits of the blur).
DRIFT = 1.0


INIT_TEXT = f"width={WIDTH}\nheight={HEIGHT}\ncolorbit=24\nfullscreen=n\n"


def shown(x):
    """The program's window, once its first frames are on the screen."""
    window = x.wait_for_window("Corvelle")
    time.sleep(SETTLE)
    return window


def in_a_window(test):
    """The test of `test(x, run, program, window)`: the program in a WIDTH x HEIGHT window of an
    Xvfb of its own, its first frames shown, and ended with Escape afterwards unless the test
    ended it; skipped while data/ is incomplete."""
    def run_test(args):
        if not data_complete(args.data):
            return SKIP
        with Xvfb(1024, 768) as x, RunFolder(args.binary, args.data, INIT_TEXT) as run, \
                Program(run, x) as program:
            window = shown(x)
            test(x, run, program, window)
            if program.running():
                x.tap(window, "Escape", 100)
            expect_equal(program.wait(), 0, "exit code")
        return None
    return run_test


def keydown(x, window, *keys):
    x.run("xdotool", "keydown", "--delay", "0", "--window", str(window), *keys)


def keyup(x, window, *keys):
    x.run("xdotool", "keyup", "--delay", "0", "--window", str(window), *keys)


def in_fill_rate_mode(x, window):
    """F held, and long enough for its frames to have begun."""
    keydown(x, window, "f")
    time.sleep(2 * SETTLE)


@in_a_window
def escape_tap(x, run, program, window):
    in_fill_rate_mode(x, window)
    x.tap(window, "Escape", 12)
    expect_equal(program.wait(20), 0, "exit code after a 12 ms tap of Escape")


def settled(x, window, timeout=30):
    """The window's picture once two grabs a second apart no longer differ below the status rows
    (fill-rate frames take up to a second each on two cores)."""
    pictures = [x.grab(window)]

    def still():
        time.sleep(SETTLE)
        pictures.append(x.grab(window))
        return difference(pictures[-2], pictures[-1], TEXT_ROWS) < DRIFT
    wait_until(still, timeout, "a still picture", interval=0)
    return pictures[-1]


@in_a_window
def space_tap(x, run, program, window):
    in_fill_rate_mode(x, window)
    before = settled(x, window)
    x.tap(window, "space", 12)
    wait_until(lambda: difference(before, x.grab(window), TEXT_ROWS) > 5 * DRIFT, 30,
               "a 12 ms tap of Space to change the streaks")
    keyup(x, window, "f")


def shots(run):
    return [name for name in run.files() if name.endswith(".raw")]


@in_a_window
def screenshot_per_press(x, run, program, window):
    """Two seconds of S, auto-repeat and all, make one file; with every name taken, S says so on
    standard error and the frames go on."""
    x.press(window, "s", hold=2.0)
    time.sleep(SETTLE)
    expect_equal(shots(run), ["screen00.raw"], "screenshot files after S held for 2 s")
    expect_equal(os.path.getsize(os.path.join(run.path, "screen00.raw")), SHOT_BYTES, "screenshot size")

    for number in range(1, 99):
        open(os.path.join(run.path, f"screen{number:02d}.raw"), "wb").close()
    x.tap(window, "s", 100)
    line = "no screenshot saved: screen00.raw to screen98.raw all exist"
    wait_until(lambda: line in program.stderr, 10, "the line about the names on standard error")
    expect_equal(program.stderr.count(line), 1, "lines for one press")
    expect_equal(len(shots(run)), 99, "screenshot files with every name taken")
    expect(program.running(), "the program ended")
    expect(os.path.getsize(os.path.join(run.path, "screen98.raw")) == 0, "screen98.raw was written")
    expect_equal(len(run.files()), 2 + 99, "files in the run folder: bin, data and the shots")


@in_a_window
def w_and_s_stop_x(x, run, program, window):
    stop_the_spin(x, window)
    keydown(x, window, "w", "s")
    try:
        time.sleep(SETTLE)  # past the 660 ms before auto-repeat starts
        first = x.grab(window)
        time.sleep(2 * SETTLE)
        second = x.grab(window)
    finally:
        keyup(x, window, "w", "s")
    turned = difference(first, second, TEXT_ROWS)
    expect(turned < DRIFT, f"the model turns about x with W and S held ({turned:.2f})")
    expect_equal(shots(run), ["screen00.raw"], "screenshot files")


def pointer(x):
    found = re.match(r"x:(-?\d+) y:(-?\d+)", x.run("xdotool", "getmouselocation"))
    expect(found, "no pointer location")
    return int(found.group(1)), int(found.group(2))


@in_a_window
def mouse_in_moved_window(x, run, program, window):
    """Moved so that the screen point (width / 2, height / 2) lies outside the window: the cursor
    is held at the client area's centre, where the buttons reach the program."""
    stop_the_spin(x, window)
    x.run("xdotool", "windowmove", str(window), "380", "280")
    wait_until(lambda: x.geometry(window)[:2] == (380, 280), 10, "the window at (380, 280)")
    time.sleep(SETTLE)
    centre = (380 + WIDTH // 2, 280 + HEIGHT // 2)
    expect_equal(pointer(x), centre, "pointer after the move")
    still = x.grab(window)
    time.sleep(SETTLE)
    before = x.grab(window)
    drift = difference(still, before, TEXT_ROWS)
    expect(drift < DRIFT, f"moving the window turned the view ({drift:.2f})")
    x.run("xdotool", "mousedown", "1")
    time.sleep(0.2)
    x.run("xdotool", "mouseup", "1")
    time.sleep(SETTLE)
    after = x.grab(window)
    moved = difference(before, after, TEXT_ROWS)
    expect(moved > 3 * drift + DRIFT, f"the left button did not move the camera ({moved:.2f})")


def spread(rows, width):
    """Standard deviation of x over the lit pixels (any channel sum above 30) of the columns
    0 ... width - 1 below the status rows: how wide the model shows."""
    counts = [0] * width
    for row in rows[TEXT_ROWS:]:
        for column in range(width):
            counts[column] += row[3 * column] + row[3 * column + 1] + row[3 * column + 2] > 30
    total = sum(counts)
    expect(total > 0, "the window shows nothing")
    mean = sum(c * n for c, n in enumerate(counts)) / total
    return (sum((c - mean) ** 2 * n for c, n in enumerate(counts)) / total) ** 0.5


@in_a_window
def window_resizes(x, run, program, window):
    """The window offers a window manager its resizing (no fixed maximum size), and a size set by
    the window system reaches the picture: the perspective takes the new client area's aspect,
    so a window 1.5 times as wide shows the model 2/3 as wide. The frame itself still draws the
    Settings size, in the lower left corner."""
    hints = x.run("xprop", "-id", str(window), "WM_NORMAL_HINTS")
    expect("WM_NORMAL_HINTS" in hints, f"no size hints: {hints!r}")
    expect("maximum size" not in hints, f"the window has a fixed size: {hints.strip()}")
    stop_the_spin(x, window)
    x.press(window, "Down", hold=0.4)  # two units back, so that no side of the model is cut off
    time.sleep(SETTLE)
    before = spread(x.grab(window), WIDTH)
    x.run("xdotool", "windowsize", str(window), str(WIDTH * 3 // 2), str(HEIGHT))
    wait_until(lambda: x.geometry(window)[2:] == (WIDTH * 3 // 2, HEIGHT), 10, "the new size")
    time.sleep(SETTLE)
    wider = x.grab(window)
    expect_equal((len(wider[0]) // 3, len(wider)), (WIDTH * 3 // 2, HEIGHT), "size of the picture")
    ratio = spread(wider, WIDTH) / before
    expect(0.58 < ratio < 0.76, f"the model's width changed by {ratio:.2f}, not about 2/3")


TESTS = {
    "escape_tap": escape_tap,
    "space_tap": space_tap,
    "screenshot_per_press": screenshot_per_press,
    "w_and_s_stop_x": w_and_s_stop_x,
    "mouse_in_moved_window": mouse_in_moved_window,
    "window_resizes": window_resizes,
}

if __name__ == "__main__":
    sys.exit(main(TESTS))
