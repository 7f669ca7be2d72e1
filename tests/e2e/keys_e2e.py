#!/usr/bin/env python3
"""End-to-end tests of the keys and the mouse as a user gives them: taps shorter than a frame,
keys held for seconds with the X server's auto-repeat, keys let go between two slow frames, chords
of Ctrl and L however the frames fall, a key held through F1, the mouse buttons after the window
was moved, and a window resized by the window system.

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
from corvelle_e2e import (SKIP, FRAME_TIMEOUT, Failure, Program, RunFolder, Xvfb, data_complete,  # noqa: E402
                          difference, expect, expect_equal, main, switch_with_f1, wait_until)
from frame_e2e import STOP_KEYS  # noqa: E402
from screenshot_e2e import Picture, press_s, read_bmp, read_screenshot, text_shows  # noqa: E402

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


def key_downs_at_most(keys, held):
    """How many key-downs the X server's auto-repeat can have sent for a key held `held` seconds:
    the press, one every interval after the delay, and one for the rounding."""
    delay, interval = keys.auto_repeat()
    return 1 + (int(max(0.0, held - delay) / interval) + 1 if interval > 0 else 0)


def screenshots_per_key_down(x, run, keys):
    """Two seconds of S with the X server's auto-repeat: a file for every frame after a key-down,
    so more than one (the auto-repeat reaches the program) and no more than the key-downs sent; then
    a tap shorter than the auto-repeat's delay: one file more."""
    keys.frames(2)
    keys.down("s")
    pressed = time.monotonic()
    wait_until(lambda: time.monotonic() - pressed >= 2.0, FRAME_TIMEOUT, "S held for 2 s")
    keys.up("s")
    held = time.monotonic() - pressed
    keys.frames(2)  # every screenshot of the frames with S is written before they are shown
    written = len(shots(run))
    most = key_downs_at_most(keys, held)
    expect(1 < written <= most, f"{written} screenshot files after S held for {held:.2f} s "
                                f"(auto-repeat: at most {most} key-downs)")
    sizes = {os.path.getsize(os.path.join(run.path, name)) for name in shots(run)}
    expect_equal(sizes, {SHOT_BYTES}, "screenshot sizes")
    quick_tap(keys, "s")
    keys.frames(2)
    expect_equal(len(shots(run)), written + 1, "screenshot files after one more tap of S")


@in_a_window
def screenshot_per_key_down(x, run, program, keys, args):
    """Held and tapped, S writes a file per frame after a key-down; with every name taken, S says
    so on standard error and the frames go on."""
    screenshots_per_key_down(x, run, keys)
    for name in shots(run):
        os.remove(os.path.join(run.path, name))
    for number in range(0, 99):
        open(os.path.join(run.path, f"screen{number:02d}.raw"), "wb").close()
    quick_tap(keys, "s")
    line = "no screenshot saved: screen00.raw to screen98.raw all exist"
    wait_until(lambda: line in program.stderr, FRAME_TIMEOUT, "the line about the names on standard error")
    keys.frames(2)
    expect_equal(program.stderr.count(line), 1, "lines for one tap")
    expect_equal(len(shots(run)), 99, "screenshot files with every name taken")
    expect(program.running(), "the program ended")
    expect(os.path.getsize(os.path.join(run.path, "screen98.raw")) == 0, "screen98.raw was written")
    expect_equal(len(run.files()), 2 + 99, "files in the run folder: bin, data and the shots")


@in_a_window
def w_and_s_stop_x(x, run, program, keys, args):
    """W alone turns the model about x; W and S held together stop it, through the auto-repeat of
    S, whose key-downs also write screenshots."""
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
    expect(len(shots(run)) > 1, f"screenshot files: {shots(run)}")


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


def ctrl_l_then_l_alone(x, keys, font):
    """Between two slow frames Ctrl+L, then Ctrl let go and L pressed again 20 ms later: each
    key-down of L is judged by Ctrl at that moment, so the language switches once and the lighting
    goes off, which shows in the model."""
    into_slow_frames(keys)
    keys.down(*STOP_KEYS)
    keys.frames(2)
    lit = x.grab(keys.window)
    expect_equal(language(font, lit, 800, 600), "en", "language at the start")
    keys.next_present()  # a frame has just been shown: the next one takes a slow frame's time
    keys.burst(("Control_L", True), ("l", True), 0.002, ("l", False), ("Control_L", False), 0.02, ("l", True),
               0.002, ("l", False))
    keys.frames(2)
    picture = x.grab(keys.window)
    expect_equal(language(font, picture, 800, 600), "sk", "language after Ctrl+L and L")
    unlit = difference(lit, picture, TEXT_ROWS)
    expect(unlit > 5 * DRIFT, f"the lighting stayed on after L alone ({unlit:.2f})")


def a_let_go_d_pressed(x, keys):
    """A held, then let go and D tapped between two slow frames: that frame holds D alone, a step
    against A's speed, not the A+D stop; the model turns on about y."""
    into_slow_frames(keys)
    keys.down(*STOP_KEYS)
    keys.frames(2)
    keys.up(*STOP_KEYS)  # no speed about y
    keys.frames(1)
    keys.down("a")
    keys.watch(1.0)  # about -30 degrees per second about y, which only the stop can take away
    keys.frames(2)
    keys.next_present()  # a frame has just been shown: the next one takes a slow frame's time
    keys.burst(("a", False), ("d", True), 0.002, ("d", False))
    keys.frames(1)
    first = x.grab(keys.window)
    keys.watch(0.5)
    keys.frames(2)
    turned = difference(first, x.grab(keys.window), TEXT_ROWS)
    expect(turned > 5 * DRIFT, f"the model stopped: A let go and D pressed made the A+D stop ({turned:.2f})")


def help_shown(font, shot):
    return text_shows(shot, font, "Program: Corvelle", 15, 3, 0)


def help_let_go_after_f1(x, run, window, font):
    """H held through F1 and let go in the new window: the help box goes, though the window H went
    down in is gone. Judged by screenshots, the frame as drawn at the settings' 800 x 600, which a
    framed window on a screen of that size does not show whole."""
    with x.input(window) as keys:
        keys.down("h")
        keys.frames(2)
        expect(help_shown(font, read_screenshot(press_s(keys, run, "screen00.raw"))), "no help box with H held")
        window = switch_with_f1(x, window)
        with x.input(window) as again:
            again.frames(2)
            again.up("h")
            again.frames(2)
            shot = read_screenshot(press_s(again, run, "screen01.raw"))
            expect(not help_shown(font, shot), "the help box stays after H was let go")
    return window


# The maximum shift on the status row, as the text display prints it (four significant digits).
NUMBER_GLYPHS = "0123456789.-e+"


def glyph(font, character):
    """The solid pixels of a character of glyph set 0, in the 11 columns its advance covers."""
    cell = font.width // 16
    index = ord(character) - 32
    left, top = index % 16 * cell, index // 16 * cell
    return [[min(font.at(left + (2 * u + 1) * cell // 32, top + (2 * v + 1) * cell // 32)) >= 128
             for u in range(11)] for v in range(16)]


def read_text(font, picture, width, height, column, row, alphabet):
    """The text printed from `column` of `row` (800 x 600 text space, 1:1) up to the first blank
    cell: each cell read as the character of `alphabet` (or a blank) whose glyph its bright pixels
    match best. Text over dark ground only: a glyph's pixels are white whatever lies under them."""
    shot = Picture(width, height, picture)
    glyphs = {c: glyph(font, c) for c in alphabet + " "}
    text = ""
    for k in range(width // 11 - column):
        left, top = 11 * (column + k), 16 * row
        seen = [[min(shot.at(left + u, top + v)) >= 128 for u in range(11)] for v in range(16)]
        best = min(glyphs, key=lambda c: sum(a != b for gr, sr in zip(glyphs[c], seen) for a, b in zip(gr, sr)))
        if best == " ":
            break
        text += best
    return text


def max_shift(font, picture):
    text = read_text(font, picture, 800, 600, 30, 0, NUMBER_GLYPHS)
    try:
        return float(text)  # "0.6021", "5.e-002"
    except ValueError:
        raise Failure(f"no maximum shift on the status row: {text!r}")


def dark_below_text(picture):
    return all(max(row) < 40 for row in picture[TEXT_ROWS:])


# Reports of one frame's picture that come less than this apart (the server may report a frame's
# damage in two parts) are one frame; frames take 70 ms and more.
SAME_FRAME = 0.015


def frame_times(reports):
    """The times of the frames among the reports' times, each frame's first report."""
    times = []
    for t in reports:
        if not times or t - times[-1] >= SAME_FRAME:
            times.append(t)
    return times


def max_shift_over_held_frames(x, keys, font, attempts=10):
    """M held 2 s in fill-rate frames of 0.1 to 0.5 s: the maximum shift grows by 0.1 per second of
    the frames that held M, each adding its previous frame's period, so by 0.1 times the time from
    the last frame shown before M went down to the last shown before it was let go; the frame after
    that adds nothing. The frames are those the X server presented, at the server's time. M goes down
    and up half a frame after one was shown, so that the frame in progress is the one that meets
    the key; a key that met a frame's start all the same is measured again. So is a change that
    stands more than a third of a frame from the frames due, while attempts are left: the presented
    frames stand for the frames' starts, where the program reads its keys, and on a busy machine a
    program may start its next frame more than half a frame after it showed the last one, so that a
    key meets another frame than the one the test placed it in. A program that always acts a frame
    more (or less) fails every attempt."""
    keys.down("Home")  # the model out of sight: the status row's text on black
    keys.shown("the model out of sight", lambda: dark_below_text(x.grab(keys.window)))
    keys.up("Home")
    keys.down("f")
    keys.frames(3)
    unclear = []
    for attempt in range(attempts):
        before = max_shift(font, x.grab(keys.window))
        keys.watch(0)  # the reports that waited while the picture was read tell no frame's time
        start = len(keys.presented)
        first = keys.next_present()
        keys.watch(SAME_FRAME)
        period = keys.next_present() - first
        keys.watch(period / 2)
        keys.down("m")
        pressed = time.monotonic()
        keys.watch(2.0)
        shown = keys.next_present()
        keys.watch(max(0.0, shown + period / 2 - time.monotonic()))
        keys.up("m")
        released = time.monotonic()
        keys.watch(until=lambda: keys.presented[-1] > released + SAME_FRAME)
        times = frame_times(keys.presented_at()[start:])
        keys.frames(2)
        after = max_shift(font, x.grab(keys.window))

        last_before_press = max(t for t in times if t <= pressed)
        last_before_release = max(t for t in times if t <= released)
        next_frame = min(t for t in times if t > released) - last_before_release
        margin = max(0.01, next_frame / 4)
        if any(abs(t - pressed) < margin or abs(t - released) < margin for t in times):
            unclear.append(f"a frame came within {margin:.3f} s of M's press or let-go")
            print(f"attempt {attempt + 1}: {unclear[-1]}")
            continue
        due = 0.1 * (last_before_release - last_before_press)
        extra = 0.1 * next_frame
        change = after - before
        report = (f"M held {released - pressed:.2f} s changed the maximum shift by {change:.4f} ({before} -> "
                  f"{after}): {due:.4f} is due, a frame more gives {due + extra:.4f}")
        print(report)
        # In frames of the test's clock: the program's own frame clock, read before the text and the
        # buffer swap, may stand apart from the presented frames by some milliseconds each time.
        frames_off = (change - due) / extra
        if abs(frames_off) <= 0.35:
            return
        unclear.append(f"{report}; {frames_off:+.2f} frames off")
        print(f"attempt {attempt + 1}: {frames_off:+.2f} frames off")
    raise Failure(f"in {attempts} attempts M's change never stood within 0.35 frames of the frames due: "
                  + "; ".join(unclear))


@in_a_window
def a_then_d(x, run, program, keys, args):
    a_let_go_d_pressed(x, keys)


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


def ctrl_l_then_l(x, run, program, keys, args):
    ctrl_l_then_l_alone(x, keys, read_bmp(os.path.join(args.data, "font.bmp")))


def max_shift_held(x, run, program, keys, args):
    max_shift_over_held_frames(x, keys, read_bmp(os.path.join(args.data, "font.bmp")))


def help_through_f1(args):
    """The help box through a switch to full screen (the screen has the settings' size)."""
    if not data_complete(args.data):
        return SKIP
    font = read_bmp(os.path.join(args.data, "font.bmp"))
    with Xvfb(800, 600) as x, RunFolder(args.binary, args.data, init_text(800, 600)) as run, \
            Program(run, x) as program:
        window = help_let_go_after_f1(x, run, x.wait_for_window("Corvelle"), font)
        with x.input(window) as keys:
            keys.down("Escape")
            expect_equal(program.wait(FRAME_TIMEOUT), 0, "exit code")
    return None


TESTS = {
    "escape_tap": escape_tap,
    "space_tap": space_tap,
    "screenshot_per_key_down": screenshot_per_key_down,
    "a_then_d": a_then_d,
    "ctrl_l_then_l": in_a_window(ctrl_l_then_l, 800, 600),
    "max_shift_held": in_a_window(max_shift_held, 800, 600),
    "help_through_f1": help_through_f1,
    "w_and_s_stop_x": w_and_s_stop_x,
    "ctrl_l": in_a_window(ctrl_l, 800, 600),
    "ctrl_l_slow_frames": in_a_window(ctrl_l_slow_frames, 800, 600),
    "mouse_in_moved_window": mouse_in_moved_window,
    "window_resizes": window_resizes,
}

if __name__ == "__main__":
    sys.exit(main(TESTS))
