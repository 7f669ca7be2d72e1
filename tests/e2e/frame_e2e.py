#!/usr/bin/env python3
"""End-to-end tests of the frame: keys sent to the running program change what the X server shows.

The pictures are read from the X server itself (XGetImage of the program's window), not from the
program's own screenshots, and saved as PNG beside the test for a look by eye.
"""

import os
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
from corvelle_e2e import SKIP, Program, RunFolder, Xvfb, data_complete, expect, main  # noqa: E402
from corvelle_e2e import difference as picture_difference  # noqa: E402
from png import write_png  # noqa: E402

WIDTH, HEIGHT = 800, 600
TEXT_ROWS = 3 * 16  # the status rows at the top change every frame; pictures are compared below them
SETTLE = 1.0  # seconds for the frames after a key to reach the screen


def save(rows, name):
    path = os.path.join(os.getcwd(), f"e2e_frame_{name}.png")
    write_png(path, WIDTH, len(rows), rows)
    return path


def difference(a, b):
    """Mean absolute difference per colour byte below the status rows."""
    return picture_difference(a, b, TEXT_ROWS)


def brightness(rows):
    return sum(sum(row) for row in rows[TEXT_ROWS:]) / ((HEIGHT - TEXT_ROWS) * WIDTH * 3)


def streak_direction(rows):
    """Vertical over horizontal change of the green channel: smaller when streaks run up and down."""
    vertical = horizontal = 0
    for y in range(TEXT_ROWS, HEIGHT - 1, 2):
        row, below = rows[y], rows[y + 1]
        for x in range(1, 3 * (WIDTH - 1), 6):
            vertical += abs(row[x] - below[x])
            horizontal += abs(row[x] - row[x + 3])
    return vertical / max(horizontal, 1)


def stop_the_spin(xvfb, window):
    """A and D held together stop the spin, so that only the keys under test change the picture.
    Both go down and up without xdotool's default 12 ms between keys, so that no frame sees one
    of them alone and turns the speed again."""
    xvfb.run("xdotool", "keydown", "--delay", "0", "--window", str(window), "a", "d")
    time.sleep(0.5)
    xvfb.run("xdotool", "keyup", "--delay", "0", "--window", str(window), "a", "d")
    time.sleep(SETTLE)


def tap(xvfb, window, key):
    """One key-down lasting a few frames, well below the X server's auto-repeat delay."""
    xvfb.press(window, key, hold=0.3)
    time.sleep(SETTLE)


def keys_change_the_picture(args):
    if not data_complete(args.data):
        return SKIP
    with Xvfb(1024, 768) as xvfb, RunFolder(args.binary, args.data,
                                            f"width={WIDTH}\nheight={HEIGHT}\nfullscreen=n\n") as run:
        with Program(run, xvfb) as program:
            window = xvfb.wait_for_window("Corvelle")
            stop_the_spin(xvfb, window)
            still = xvfb.grab(window)
            save(still, "still")
            time.sleep(SETTLE)
            radial = xvfb.grab(window)
            save(radial, "radial")
            # What a second of residual spin changes by itself; the keys must change far more.
            drift = difference(still, radial)
            expect(drift < 1.0, f"the stopped model still spins ({drift:.2f})")
            expect(brightness(radial) > 5, "the window shows nothing")

            tap(xvfb, window, "space")
            vertical = xvfb.grab(window)
            save(vertical, "vertical")
            tap(xvfb, window, "space")
            horizontal = xvfb.grab(window)
            save(horizontal, "horizontal")
            expect(difference(radial, vertical) > 3 * drift + 1.0, f"Space did not change the streaks ({difference(radial, vertical):.2f}, drift {drift:.2f})")
            expect(streak_direction(vertical) < streak_direction(horizontal) * 0.8,
                   f"vertical streaks should smooth the picture up and down "
                   f"({streak_direction(vertical):.3f} vs {streak_direction(horizontal):.3f})")

            before = horizontal
            tap(xvfb, window, "KP_Add")
            more = xvfb.grab(window)
            expect(difference(before, more) > 0.05, "keypad + did not add a layer")
            expect(brightness(more) > brightness(before) * 0.98, "one more layer should not darken the picture")

            # F: the layers of a fill-rate frame over the texture's old content; no model passes.
            fill = xvfb.press(window, "f", until=lambda: time.sleep(3.0) or xvfb.grab(window))
            save(fill, "fill")
            expect(difference(more, fill) > 3 * drift + 1.0, f"F did not change the picture ({difference(more, fill):.2f}, drift {drift:.2f})")
            expect(program.running(), "the program ended")


if __name__ == "__main__":
    sys.exit(main({"keys_change_the_picture": keys_change_the_picture}))
