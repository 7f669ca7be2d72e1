#!/usr/bin/env python3
"""End-to-end tests of the frame: keys sent to the running program change what the X server shows.

The pictures are read from the X server itself (XGetImage of the program's window), not from the
program's own screenshots, and saved as PNG beside the test for a look by eye.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tools"))
from corvelle_e2e import SKIP, Program, RunFolder, Xvfb, data_complete, expect, main  # noqa: E402
from corvelle_e2e import difference as picture_difference  # noqa: E402
from png import write_png  # noqa: E402

WIDTH, HEIGHT = 800, 600
TEXT_ROWS = 3 * 16  # the status rows at the top change every frame; pictures are compared below them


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


# Held by every test that compares pictures, for as long as it reads them: with A and D held every
# frame sets the y speed to 0, so the model stands still however the frames fall between the key
# messages (the x and z speeds are 0 from the start).
STOP_KEYS = ("a", "d")


def lit(xvfb, window):
    """The window's picture once it shows the model, else None."""
    picture = xvfb.grab(window)
    return picture if brightness(picture) > 5 else None


def keys_change_the_picture(args):
    if not data_complete(args.data):
        return SKIP
    with Xvfb(1024, 768) as xvfb, RunFolder(args.binary, args.data,
                                            f"width={WIDTH}\nheight={HEIGHT}\nfullscreen=n\n") as run:
        with Program(run, xvfb) as program, xvfb.input(xvfb.wait_for_window("Corvelle")) as keys:
            window = keys.window
            keys.down(*STOP_KEYS)
            keys.frames(2)
            still = keys.shown("the window to show the model", lambda: lit(xvfb, window))
            save(still, "still")
            keys.frames(3)
            radial = xvfb.grab(window)
            save(radial, "radial")
            # What frames change by themselves; the keys must change far more.
            drift = difference(still, radial)
            expect(drift < 1.0, f"the stopped model still spins ({drift:.2f})")

            def after(key):
                keys.tap(key)
                keys.frames(2)  # whole frames drawn after the press
                return xvfb.grab(window)

            vertical = after("space")
            save(vertical, "vertical")
            horizontal = after("space")
            save(horizontal, "horizontal")
            expect(difference(radial, vertical) > 3 * drift + 1.0,
                   f"Space did not change the streaks ({difference(radial, vertical):.2f}, drift {drift:.2f})")
            expect(streak_direction(vertical) < streak_direction(horizontal) * 0.8,
                   f"vertical streaks should smooth the picture up and down "
                   f"({streak_direction(vertical):.3f} vs {streak_direction(horizontal):.3f})")

            before = horizontal
            more = after("KP_Add")
            expect(difference(before, more) > 0.05, "keypad + did not add a layer")
            expect(brightness(more) > brightness(before) * 0.98, "one more layer should not darken the picture")

            # F: the layers of a fill-rate frame over the texture's old content; no model passes.
            # The first frame with F still draws the old count.
            keys.down("f")
            keys.frames(3)
            fill = xvfb.grab(window)
            keys.up("f")
            save(fill, "fill")
            expect(difference(more, fill) > 3 * drift + 1.0,
                   f"F did not change the picture ({difference(more, fill):.2f}, drift {drift:.2f})")
            expect(program.running(), "the program ended")


if __name__ == "__main__":
    sys.exit(main({"keys_change_the_picture": keys_change_the_picture}))
