#!/usr/bin/env python3
"""End-to-end tests of a client area of another size than the settings: the picture keeps the
settings' size with its top row on the client area's top row, so the status rows stay in view, a
lower client area cuts off the bottom of the picture and a taller one shows black below it; a
screenshot is the picture at the settings' size as the client area shows it, black for the part
cut off.

The model is replaced by one without faces, so that the picture is black but for the status rows
(the layers of a black copy add nothing): only the frame rate and the copy time change from frame
to frame, and the rest of a screenshot must equal the window's own picture.

    python3 client_size_e2e.py sdl_window_resized --binary build/corvelle --data data
    python3 client_size_e2e.py win32_screen_of_the_settings_size --binary build-win64/corvelle.exe \\
        --data data --build build-win64 --wine-prefix build-win64/wine-prefix.txt
"""

import os
import re
import shutil
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from corvelle_e2e import (FRAME_TIMEOUT, SKIP, Program, RunFolder, Xvfb, data_complete, expect, expect_equal, main,
                          wait_until)

WIDTH, HEIGHT = 800, 600
INIT = f"width={WIDTH}\nheight={HEIGHT}\ncolorbit=24\nfullscreen=n\nlanguage=0\n"
NO_FACES = "  0\nSECTION\n  2\nENTITIES\n  0\nENDSEC\n  0\nEOF\n"
# The label "max shift:" in row 0 from column 20: x 220 to 335 and the top 16 rows of the picture.
LABEL = (220, 336, 0, 16)
# The frame rate (row 0) and the copy time (row 1) at column 0, which change from frame to frame.
MEASURED = (0, 200, 0, 32)


def needs_scene(args):
    if not data_complete(args.data):
        print(f"skipped: {args.data} has no font.bmp or 6kriz.dxf yet", file=sys.stderr)
        return False
    return True


def without_faces(run):
    with open(os.path.join(run.path, "data", "6kriz.dxf"), "w", newline="") as f:
        f.write(NO_FACES)


def bright_in(rows, box):
    """Pixels of the box (x from, x to, y from, y to; y from the top) whose channels are all lit."""
    left, right, top, bottom = box
    count = 0
    for y in range(top, min(bottom, len(rows))):
        row = rows[y]
        for x in range(left, min(right, len(row) // 3)):
            if min(row[3 * x:3 * x + 3]) > 160:
                count += 1
    return count


def on_screen(x, window):
    """What the screen shows of the window's client area, top row first, and the client area's
    size. A framed window that the desktop keeps within a screen of its own size may still reach
    past the screen's edges (Wine puts an 800 x 585 client area at (4, 23) on an 800 x 600
    screen), and X reads no window beyond them, so the screen is read and the client cut out."""
    left, top, width, height = x.geometry(window)
    root = int(re.search(r"Window id: (0x[0-9a-f]+)", x.run("xwininfo", "-root")).group(1), 16)
    screen = x.grab(root)
    rows = [row[3 * max(left, 0):3 * (left + width)] for row in screen[max(top, 0):top + height]]
    return rows, width, height


def label_at_the_top(x, window):
    """The client area as on_screen gives it, once the label of the first status row is in its
    top rows."""
    def shown():
        rows, width, height = on_screen(x, window)
        return (rows, width, height) if bright_in(rows, LABEL) > 40 else None
    return wait_until(shown, 60, "the status rows at the top of the window")


def masked(row, y):
    """A picture row with the measured numbers blanked out."""
    left, right, top, bottom = MEASURED
    if top <= y < bottom:
        row = row[:3 * left] + bytes(3 * (right - left)) + row[3 * right:]
    return row


def screenshot_matches_the_window(x, run, window, name):
    """S until `name` is written; where the screen shows the client area, the file must hold the
    window's picture, black where the client area ends, and the client area must be black below the
    picture."""
    path = os.path.join(run.path, name)
    wanted = WIDTH * HEIGHT * 3
    x.tap(window, "s")  # shorter than the auto-repeat's delay: one key-down, one file
    wait_until(lambda: os.path.exists(path) and os.path.getsize(path) == wanted, FRAME_TIMEOUT, f"{name} written")
    data = open(path, "rb").read()
    expect_equal(len(data), wanted, f"size of {name}")
    shot = [data[y * WIDTH * 3:(y + 1) * WIDTH * 3] for y in range(HEIGHT)]
    rows, width, height = label_at_the_top(x, window)
    expect(bright_in(shot, LABEL) > 40, f"{name} has no status row at its top")
    seen = min(len(rows[0]) // 3, WIDTH)  # columns of the picture the screen shows
    columns = min(width, WIDTH)            # columns of the picture in the client area
    for y in range(HEIGHT):
        if y < len(rows):
            expect(masked(shot[y][:3 * seen], y) == masked(rows[y][:3 * seen], y),
                   f"row {y} of {name} is not the window's row {y} (client area {width} x {height})")
        if y < height:
            expect(not any(shot[y][3 * columns:]), f"row {y} of {name} is not black right of column {columns}")
        else:
            expect(not any(shot[y]), f"row {y} of {name}, below the {height} rows of the window, is not black")
    for y in range(HEIGHT, len(rows)):
        expect(not any(rows[y]), f"row {y} of the window, below the picture, is not black")


def sdl_window_resized(args):
    """The window made lower and then taller than the settings by the window system."""
    if not needs_scene(args):
        return SKIP
    with Xvfb(1024, 768) as x, RunFolder(args.binary, args.data, INIT) as run:
        without_faces(run)
        with Program(run, x) as program:
            window = x.wait_for_window("Corvelle")
            for number, height in enumerate((500, 700)):
                x.run("xdotool", "windowsize", str(window), str(WIDTH), str(height))
                wait_until(lambda: x.geometry(window)[2:] == (WIDTH, height), 10, f"a client area {height} high")
                label_at_the_top(x, window)
                screenshot_matches_the_window(x, run, window, f"screen{number:02d}.raw")
            x.press(window, "Escape", until=lambda: not program.running())
            expect_equal(program.wait(), 0, "exit code after Escape")


def win32_screen_of_the_settings_size(args):
    """On a screen of the settings' size the desktop keeps the framed window within the screen,
    so its client area comes out lower than the settings."""
    if not needs_scene(args):
        return SKIP
    from win32_e2e import WinePrefix, WineProgram, first_window, quit_with_escape
    with Xvfb(WIDTH, HEIGHT) as x, RunFolder(args.binary, args.data, INIT) as run:
        without_faces(run)
        with WinePrefix(args.wine_prefix) as prefix, WineProgram(run, x, prefix) as program:
            window = first_window(x)
            _, _, width, height = x.geometry(window)
            expect(height < HEIGHT, f"the client area is {width} x {height}, not lower than the settings")
            label_at_the_top(x, window)
            screenshot_matches_the_window(x, run, window, "screen00.raw")
            quit_with_escape(x, window, program)


TESTS = {
    "sdl_window_resized": sdl_window_resized,
    "win32_screen_of_the_settings_size": win32_screen_of_the_settings_size,
}


def add_arguments(parser):
    parser.add_argument("--wine-prefix", help="for the Windows test: the file that names the test run's Wine prefix")


if __name__ == "__main__":
    if len(sys.argv) > 1 and sys.argv[1].startswith("win32_"):
        if not shutil.which("wine") or not shutil.which("wineserver"):
            print("skipped: wine is not installed", file=sys.stderr)
            sys.exit(SKIP)
    sys.exit(main(TESTS, add_arguments))
