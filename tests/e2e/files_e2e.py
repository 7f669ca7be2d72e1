#!/usr/bin/env python3
"""End-to-end tests of data files that are not what they should be, on the built program under
Xvfb: a named pipe in place of each file, and files far too large to be what they claim.

    python3 files_e2e.py pipes_in_data --binary build/corvelle --data data
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from corvelle_e2e import SKIP, Program, RunFolder, Xvfb, data_complete, expect, expect_equal, main

WINDOW_640 = "width=640\nheight=480\ncolorbit=24\nfullscreen=n\nlanguage=0\n"
QUESTION = "Start FullScreen?"
DECODER = "Error"            # the BMP decoder's box
SCENE = "ERROR"              # "Chyba pri vytvarani sceny."
BOXES = (QUESTION, DECODER, SCENE, "data/font.bmp", "data/marble.bmp")


def answer(x, program, caption):
    """Waits for the one box `caption` (the only box up) and presses Return in it."""
    box = x.wait_for_window(caption, timeout=20)
    expect(program.running(), f"the program ended with {caption!r} up")
    expect_equal([name for _, name in x.windows() if name in BOXES], [caption], f"boxes up with {caption!r}")
    x.key(box, "Escape" if caption == QUESTION else "Return")  # No to the question: a window
    return box


def play_to_the_end(x, program, captions, runs):
    """Answers each box in turn; then, when the render window runs, ends it with Escape."""
    for caption in captions:
        answer(x, program, caption)
        x.wait_for_no_window(caption)
    if runs:
        window = x.wait_for_window("Corvelle")
        x.press(window, "Escape", until=lambda: not program.running())
    expect_equal(program.wait(), 0, "exit code")
    expect(not x.windows("Corvelle"), "the render window is still open")


def pipes_in_data(args):
    # A named pipe opens at once without a writer; a reader that then waited for data would hang
    # start-up for good. Each is refused as a file that cannot be read, with that file's boxes.
    if not data_complete(args.data):
        return SKIP
    cases = [
        ("init.txt", [QUESTION], True),  # as if missing: the question, then a window
        ("font.bmp", [DECODER, "data/font.bmp", SCENE], False),
        ("marble.bmp", [DECODER, "data/marble.bmp"], True),  # that layer is drawn untextured
        ("6kriz.dxf", [SCENE], False),  # no message of the model's own, as for a missing file
    ]
    with Xvfb(1024, 768) as x:
        for name, captions, runs in cases:
            with RunFolder(args.binary, args.data, WINDOW_640) as run:
                path = os.path.join(run.path, "data", name)
                os.remove(path)
                os.mkfifo(path)
                with Program(run, x) as program:
                    try:
                        play_to_the_end(x, program, captions, runs)
                    except Exception as failure:
                        raise type(failure)(f"{name} as a named pipe: {failure}")


def oversized_files(args):
    # Sparse files of 1 and 2 GiB: refused from their size, never read, so the program stays small
    # and answers at once. A settings file that size counts as missing: the question comes.
    if not data_complete(args.data):
        return SKIP
    with Xvfb(1024, 768) as x, RunFolder(args.binary, args.data, WINDOW_640) as run:
        for name, size in (("init.txt", 1 << 30), ("font.bmp", 2 << 30)):
            with open(os.path.join(run.path, "data", name), "wb") as f:
                f.truncate(size)
        with Program(run, x) as program:
            for caption, limit_kb in ((QUESTION, 64 * 1024), (DECODER, 400 * 1024)):
                box = x.wait_for_window(caption, timeout=20)
                rss = program.rss_kb()
                print(f"VmRSS {rss} kB with {caption!r} up")
                expect(rss < limit_kb, f"{rss} kB resident with {caption!r} up: a file was read")
                x.key(box, "Escape" if caption == QUESTION else "Return")
                x.wait_for_no_window(caption)
            play_to_the_end(x, program, ["data/font.bmp", SCENE], False)


TESTS = {
    "pipes_in_data": pipes_in_data,
    "oversized_files": oversized_files,
}

if __name__ == "__main__":
    sys.exit(main(TESTS))
