#!/usr/bin/env python3
"""Takes the README's pictures with the program's own screenshots: the three blur modes and the
help box in English and in Slovak, each an 800 x 600 frame saved with S and turned into a PNG.

usage: readme_pictures.py BUILT_CORVELLE DATA_FOLDER OUTPUT_FOLDER

Runs the program in a temporary folder under an Xvfb of its own and drives it with xdotool.
"""
import os
import sys
import time

here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, here)
sys.path.insert(0, os.path.join(here, "..", "tests", "e2e"))
from corvelle_e2e import Program, RunFolder, Xvfb, wait_until  # noqa: E402
from png import write_png  # noqa: E402

WIDTH, HEIGHT = 800, 600

# (picture, language, keys pressed before, keys held while S is pressed)
PICTURES = [
    ("blur_radial", 0, [], []),
    ("blur_vertical", 0, ["space"], []),
    ("blur_horizontal", 0, ["space", "space"], []),
    ("help_english", 0, [], ["h"]),
    ("help_slovak", 1, [], ["h"]),
]


def tap(x, window, key):
    """Held for a few frames, below the auto-repeat delay: one key-down, as a user's ordinary
    press."""
    x.run("xdotool", "keydown", "--window", str(window), key)
    time.sleep(0.3)
    x.run("xdotool", "keyup", "--window", str(window), key)


def take(binary, data, language, before, held):
    init = f"width={WIDTH}\nheight={HEIGHT}\ncolorbit=24\nfullscreen=n\nlanguage={language}\n"
    with Xvfb(1024, 768) as x, RunFolder(binary, data, init) as run, Program(run, x) as program:
        window = x.wait_for_window("Corvelle")
        time.sleep(1.5)
        for key in before:
            tap(x, window, key)
            time.sleep(0.3)
        for key in held:
            x.run("xdotool", "keydown", "--window", str(window), key)
        time.sleep(1.0)
        tap(x, window, "s")
        path = os.path.join(run.path, "screen00.raw")
        wait_until(lambda: os.path.isfile(path) and os.path.getsize(path) == WIDTH * HEIGHT * 3, 30, "the screenshot")
        for key in held:
            x.run("xdotool", "keyup", "--window", str(window), key)
        tap(x, window, "Escape")
        program.wait()
        return open(path, "rb").read()


def main(argv):
    if len(argv) != 4:
        sys.exit(__doc__.strip())
    binary, data, output = argv[1:]
    os.makedirs(output, exist_ok=True)
    stride = WIDTH * 3
    for name, language, before, held in PICTURES:
        raw = take(binary, data, language, before, held)
        target = os.path.join(output, name + ".png")
        write_png(target, WIDTH, HEIGHT, [raw[y * stride:(y + 1) * stride] for y in range(HEIGHT)])
        print(target)


if __name__ == "__main__":
    main(sys.argv)
