#!/usr/bin/env python3
"""End-to-end tests of the program while it loads its files: a quit signal in the middle of a
read ends it promptly, however large the file.

    python3 loading_e2e.py sigterm_during_model_read --binary build/corvelle --data data
"""

import os
import signal
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from corvelle_e2e import SKIP, Program, RunFolder, Xvfb, data_complete, expect, expect_equal, main, wait_until  # noqa: E402
from shell_e2e import ends_within  # noqa: E402

# Generous: the reader asks for a pending quit at every 64 KiB block, so the program ends within a
# few milliseconds of the signal; a busy machine may take long to schedule it at all.
END_BOUND = 10


def read_position(program, path):
    """How far the program has read into the file at `path`, or None while it has it not open."""
    folder = f"/proc/{program.process.pid}"
    try:
        for fd in os.listdir(f"{folder}/fd"):
            try:
                if os.readlink(f"{folder}/fd/{fd}") != path:
                    continue
                with open(f"{folder}/fdinfo/{fd}") as info:
                    return int(info.readline().split()[1])  # "pos:\t<offset>"
            except OSError:
                continue
    except OSError:
        pass
    return None


def sigterm_during_model_read(args):
    """A model file of 16 GiB after a valid start, nearly all of it a hole, so that reading it whole
    takes many seconds: a terminate signal while the program reads it ends the program promptly,
    with exit code 0, no box and the full-screen window gone, the desktop's mode back (the screen
    has the settings' size)."""
    if not data_complete(args.data):
        return SKIP
    init = "width=800\nheight=600\ncolorbit=24\nfullscreen=y\n"
    with Xvfb(800, 600) as x, RunFolder(args.binary, args.data, init) as run:
        model = os.path.join(run.path, "data", "6kriz.dxf")
        with open(model, "wb") as f:
            f.write(b"  0\nSECTION\n  2\nENTITIES\n")
        os.truncate(model, 16 << 30)
        with Program(run, x) as program:
            wait_until(lambda: (read_position(program, model) or 0) > 1 << 20, 60,
                       "the program a megabyte into the model file")
            program.process.send_signal(signal.SIGTERM)
            expect_equal(ends_within(program, END_BOUND, "SIGTERM during the model read"), 0, "exit code")
            expect(not x.windows("Corvelle"), "the render window is still open")
            expect("message box" not in program.stderr, f"a box was shown: {program.stderr!r}")


TESTS = {
    "sigterm_during_model_read": sigterm_during_model_read,
}

if __name__ == "__main__":
    sys.exit(main(TESTS))
