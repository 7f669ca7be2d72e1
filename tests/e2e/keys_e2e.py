#!/usr/bin/env python3
"""End-to-end tests of the keys and the mouse as a user gives them: taps shorter than a frame,
keys held for seconds with the X server's auto-repeat, chords of Ctrl and L however the frames
fall, the mouse buttons after the window was moved, and a window resized by the window system.

A 12 ms tap lands between two frames when the frames are long: the program's fill-rate mode (F
held) makes every frame draw 100 million texels, 0.1 to 0.5 s with llvmpipe, so the taps of these
tests are given while F is held. No test waits a fixed time for the program: each waits for the
frames it needs (corvelle_e2e.Input), and A and D stay held while pictures are compared, so that
the model stands still however the frames fall between the key messages.

    python3 keys_e2e.py escape_tap --binary build/corvelle --data data
"""

import os
import re
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from corvelle_e2e import (SKIP, FRAME_TIMEOUT, Program, RunFolder, Xvfb, data_complete, difference,  # noqa: E402
                          expect, expect_equal, main, wait_until)
from frame_e2e import STOP_KEYS  # noqa: E402
from screenshot_e2e import Picture, read_bmp, text_shows  # noqa: E402

WIDTH, HEIGHT = 640, 480
TEXT_ROWS = 3 * 16  # the status rows change every frame; pictures are compared below them
SHOT_BYTES = WIDTH * HEIGHT * 3
# What a still picture may change by itself between two grabs.
DRIFT = 1.0
AUTO_REPEAT = 1.0  # seconds a key is held to be past the X server's 660 ms before auto-repeat


def init_text(width, height):
    return f"width={width}\nheight={height}\ncolorbit=24\nfullscreen=n\n"


def in_a_window(test, width=WIDTH, height=HEIGHT):
    """The test of `test(x, run, program, keys)`: the program in a width x height window of an
    Xvfb of its own, with the keys and frames of its window (keys.window), and ended with Escape
    afterwards unless the test ended it; skipped while data/ is incomplete."""
    def run_test(args):
        if not data_complete(args.data):
            return SKIP
        with Xvfb(1024, 768) as x, RunFolder(args.binary, args.data, init_text(width, height)) as run, \
                Program(run, x) as program, x.input(x.wait_for_window("Corvelle")) as keys:
            test(x, run, program, keys, args)
            if program.running():
                keys.down("Escape")
            expect_equal(program.wait(FRAME_TIMEOUT), 0, "exit code")
        return None
    return run_test


def quick_tap(keys, key, milliseconds=12):
    keys.down(key)
    time.sleep(milliseconds / 1000)
    keys.up(key)


def in_fill_rate_mode(keys):
    """F held, and the frames of its 208 layers begun (the first frame with F draws the old count)."""
    keys.down("f")
    keys.frames(2)


@in_a_window
def escape_tap(x, run, program, keys, args):
    in_fill_rate_mode(keys)
    quick_tap(keys, "Escape")
    expect_equal(program.wait(FRAME_TIMEOUT), 0, "exit code after a 12 ms tap of Escape")


@in_a_window
def space_tap(x, run, program, keys, args):
    in_fill_rate_mode(keys)
    keys.frames(1)  # a whole frame of the full count: the picture stands still from here
    before = x.grab(keys.window)
    quick_tap(keys, "space")
    keys.frames(2)
    changed = difference(before, x.grab(keys.window), TEXT_ROWS)
    expect(changed > 5 * DRIFT, f"a 12 ms tap of Space did not change the streaks ({changed:.2f})")
    keys.up("f")


def shots(run):
    return [name for name in run.files() if name.endswith(".raw")]


@in_a_window
def screenshot_per_press(x, run, program, keys, args):
    """Two seconds of S, auto-repeat and all, make one file; with every name taken, S says so on
    standard error and the frames go on."""
    first = os.path.join(run.path, "screen00.raw")
    keys.down("s")
    pressed = time.monotonic()
    wait_until(lambda: os.path.isfile(first) and time.monotonic() - pressed >= 2.0, FRAME_TIMEOUT,
               "screen00.raw, and S held for 2 s")
    keys.up("s")
    keys.frames(2)  # every screenshot of the frames with S is written before they are shown
    expect_equal(shots(run), ["screen00.raw"], "screenshot files after S held for 2 s")
    expect_equal(os.path.getsize(first), SHOT_BYTES, "screenshot size")

    for number in range(1, 99):
        open(os.path.join(run.path, f"screen{number:02d}.raw"), "wb").close()
    keys.tap("s")
    line = "no screenshot saved: screen00.raw to screen98.raw all exist"
    wait_until(lambda: line in program.stderr, FRAME_TIMEOUT, "the line about the names on standard error")
    keys.frames(2)
    expect_equal(program.stderr.count(line), 1, "lines for one press")
    expect_equal(len(shots(run)), 99, "screenshot files with every name taken")
    expect(program.running(), "the program ended")
    expect(os.path.getsize(os.path.join(run.path, "screen98.raw")) == 0, "screen98.raw was written")
    expect_equal(len(run.files()), 2 + 99, "files in the run folder: bin, data and the shots")


@in_a_window
def w_and_s_stop_x(x, run, program, keys, args):
    """W alone turns the model about x; W and S held together stop it, through the auto-repeat of
    S, and S so held writes one screenshot."""
    keys.down(*STOP_KEYS)
    keys.frames(2)
    keys.down("w")
    time.sleep(0.5)
    keys.frames(2)  # a speed about x that only the stop can take away
    keys.down("s")
    time.sleep(AUTO_REPEAT)
    keys.frames(2)
    first = x.grab(keys.window)
    time.sleep(2 * AUTO_REPEAT)
    keys.frames(5)
    second = x.grab(keys.window)
    keys.up("w", "s")
    keys.frames(2)
    turned = difference(first, second, TEXT_ROWS)
    expect(turned < DRIFT, f"the model turns about x with W and S held ({turned:.2f})")
    expect_equal(shots(run), ["screen00.raw"], "screenshot files")


def language(font, picture, width, height):
    """"en" or "sk" from the layer count's label on the status row, None when neither shows."""
    shot = Picture(width, height, picture)
    if text_shows(shot, font, "count of layers:", 50, 0, 0):
        return "en"
    if text_shows(shot, font, "pocet vrstiev:", 50, 0, 0):
        return "sk"
    return None


def switches_language_never_lighting(x, keys, font, rounds, chord):
    """`rounds` times `chord(keys)` (a Ctrl+L however given): each switches the language on the
    status row and leaves the lighting, which shows in the model, as it was."""
    keys.down(*STOP_KEYS)
    keys.frames(2)
    reference = x.grab(keys.window)
    wanted = "en"
    expect_equal(language(font, reference, 800, 600), wanted, "language at the start")
    for round in range(1, rounds + 1):
        chord(keys)
        keys.frames(2)
        picture = x.grab(keys.window)
        wanted = "sk" if wanted == "en" else "en"
        expect_equal(language(font, picture, 800, 600), wanted, f"language after Ctrl+L number {round}")
        lighting = difference(reference, picture, TEXT_ROWS)
        expect(lighting < DRIFT, f"Ctrl+L number {round} changed the lighting ({lighting:.2f})")


def quick_chord(keys):
    """Ctrl+L as `xdotool key ctrl+l` gives it, 12 ms between the messages."""
    keys.chord(["Control_L", "l"], 12)


def into_slow_frames(keys):
    """The count of 208 layers of fill-rate mode, which stays after F: every frame is slow."""
    keys.down("f")
    keys.frames(2)
    keys.up("f")


def slow_chord(keys):
    """Ctrl seen by a frame, then L pressed and Ctrl let go before the next one, in the slow
    frames of fill-rate mode."""
    keys.down("f")
    keys.frames(1)
    keys.down("Control_L")
    keys.frames(1)
    keys.down("l")
    keys.up("Control_L")
    keys.up("l")
    keys.up("f")


def ctrl_l(x, run, program, keys, args):
    font = read_bmp(os.path.join(args.data, "font.bmp"))
    switches_language_never_lighting(x, keys, font, 6, quick_chord)


def ctrl_l_slow_frames(x, run, program, keys, args):
    font = read_bmp(os.path.join(args.data, "font.bmp"))
    into_slow_frames(keys)
    switches_language_never_lighting(x, keys, font, 4, slow_chord)


def pointer(x):
    found = re.match(r"x:(-?\d+) y:(-?\d+)", x.run("xdotool", "getmouselocation"))
    expect(found, "no pointer location")
    return int(found.group(1)), int(found.group(2))


@in_a_window
def mouse_in_moved_window(x, run, program, keys, args):
    """Moved so that the screen point (width / 2, height / 2) lies outside the window: the cursor
    is held at the client area's centre, where the buttons reach the program."""
    window = keys.window
    keys.down(*STOP_KEYS)
    keys.frames(2)
    x.run("xdotool", "windowmove", str(window), "380", "280")
    wait_until(lambda: x.geometry(window)[:2] == (380, 280), 10, "the window at (380, 280)")
    keys.mark()
    keys.frames(2)
    centre = (380 + WIDTH // 2, 280 + HEIGHT // 2)
    expect_equal(pointer(x), centre, "pointer after the move")
    still = x.grab(window)
    keys.frames(3)
    before = x.grab(window)
    drift = difference(still, before, TEXT_ROWS)
    expect(drift < DRIFT, f"moving the window turned the view ({drift:.2f})")
    keys.button(1, True)
    time.sleep(0.2)
    keys.frames(2)
    keys.button(1, False)
    keys.frames(2)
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
def window_resizes(x, run, program, keys, args):
    """The window offers a window manager its resizing (no fixed maximum size), and a size set by
    the window system reaches the picture: the perspective takes the new client area's aspect,
    so a window 1.5 times as wide shows the model 2/3 as wide. The frame itself still draws the
    Settings size, in the lower left corner."""
    window = keys.window
    hints = x.run("xprop", "-id", str(window), "WM_NORMAL_HINTS")
    expect("WM_NORMAL_HINTS" in hints, f"no size hints: {hints!r}")
    expect("maximum size" not in hints, f"the window has a fixed size: {hints.strip()}")
    keys.down(*STOP_KEYS)
    keys.frames(2)
    keys.down("Down")  # about two units back, so that no side of the model is cut off
    time.sleep(0.4)
    keys.frames(1)
    keys.up("Down")
    keys.frames(2)
    before = spread(x.grab(window), WIDTH)
    x.run("xdotool", "windowsize", str(window), str(WIDTH * 3 // 2), str(HEIGHT))
    wait_until(lambda: x.geometry(window)[2:] == (WIDTH * 3 // 2, HEIGHT), 10, "the new size")
    keys.mark()
    keys.frames(2)
    wider = x.grab(window)
    expect_equal((len(wider[0]) // 3, len(wider)), (WIDTH * 3 // 2, HEIGHT), "size of the picture")
    ratio = spread(wider, WIDTH) / before
    expect(0.58 < ratio < 0.76, f"the model's width changed by {ratio:.2f}, not about 2/3")


TESTS = {
    "escape_tap": escape_tap,
    "space_tap": space_tap,
    "screenshot_per_press": screenshot_per_press,
    "w_and_s_stop_x": w_and_s_stop_x,
    "ctrl_l": in_a_window(ctrl_l, 800, 600),
    "ctrl_l_slow_frames": in_a_window(ctrl_l_slow_frames, 800, 600),
    "mouse_in_moved_window": mouse_in_moved_window,
    "window_resizes": window_resizes,
}

if __name__ == "__main__":
    sys.exit(main(TESTS))
