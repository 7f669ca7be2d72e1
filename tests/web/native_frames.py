#!/usr/bin/env python3
"""The native program's frames of the parity shots (parity_shots.json beside this file, which says how
they are taken), made in the same test run as the page's: the built corvelle in a folder of its
own under an Xvfb of its own, the shots' keys pressed with xdotool, each frame saved with S and
kept as <out>/<name>.raw.

    python3 tests/web/native_frames.py --binary build/corvelle --data data --out build-web/native-frames

Exit codes: 0 made, 1 failed (the reason on stderr), 77 skipped (no native program or data).
"""

import argparse
import json
import os
import shutil
import signal
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(os.path.dirname(HERE), "e2e"))
from corvelle_e2e import SKIP, Failure, Program, RunFolder, Xvfb, data_complete, expect_equal, wait_until

# The shots' key names as xdotool names them.
XDOTOOL_KEYS = {"Space": "space", "Control": "ctrl"}


def xdotool_key(name):
    return "+".join(XDOTOOL_KEYS.get(part, part.lower()) for part in name.split("+"))


def xdotool(x, *arguments):
    done = subprocess.run(["xdotool", *arguments], env=x.env(), capture_output=True, text=True, timeout=10)
    if done.returncode != 0:
        raise Failure(f"xdotool {' '.join(arguments)}: exit code {done.returncode}: {done.stderr.strip()}")


class Batch:
    """Keys that one frame takes whole: the program is stopped while they go to its window (the X
    server queues them), and its next pass of the loop takes them all."""

    def __init__(self, x, program, window):
        self.x, self.program, self.window = x, program, window

    def __enter__(self):
        os.kill(self.program.process.pid, signal.SIGSTOP)
        return self

    def __exit__(self, *exc):
        os.kill(self.program.process.pid, signal.SIGCONT)
        return False

    def down(self, *keys):
        if keys:
            xdotool(self.x, "keydown", "--window", self.window, *keys)

    def up(self, *keys):
        if keys:
            xdotool(self.x, "keyup", "--window", self.window, *keys)

    def tap(self, *keys):
        for key in keys:
            xdotool(self.x, "key", "--window", self.window, key)


def make_frames(args, shots):
    size = shots["width"] * shots["height"] * 3

    # Without auto-repeat: the held keys send nothing more.
    with Xvfb(1024, 768, options=("-ardelay", "3600000")) as x, \
            RunFolder(args.binary, args.data, shots["settings"]) as run:
        with Program(run, x) as program:
            window = str(x.wait_for_window("Corvelle"))
            taken = [0]

            def screenshot(what):
                path = os.path.join(run.path, f"screen{taken[0]:02d}.raw")
                taken[0] += 1
                wait_until(lambda: os.path.isfile(path), 60, f"{os.path.basename(path)} ({what})")
                picture = open(path, "rb").read()
                expect_equal(len(picture), size, f"size of {what}'s screenshot")
                return picture

            with Batch(x, program, window) as batch:
                batch.down("w", "s", "a", "d")
                batch.tap("r")
            screenshot("the start")
            for shot in shots["shots"]:
                held = [xdotool_key(key) for key in shot.get("held", [])]
                with Batch(x, program, window) as batch:
                    batch.tap(*[xdotool_key(key) for key in shot.get("before", [])])
                    batch.down(*held)
                    batch.tap("r")
                    batch.up("s")
                    batch.down("s")
                screenshot(f"{shot['name']}, settling")
                with Batch(x, program, window) as batch:
                    batch.up("s")
                    batch.down("s")
                picture = screenshot(shot["name"])
                with Batch(x, program, window) as batch:
                    batch.up(*held)
                    batch.tap(*[xdotool_key(key) for key in shot.get("after", [])])
                with open(os.path.join(args.out, shot["name"] + ".raw"), "wb") as out:
                    out.write(picture)
            with Batch(x, program, window) as batch:
                batch.up("w", "s", "a", "d")
                batch.tap("Escape")
            expect_equal(program.wait(), 0, "exit code")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--binary", required=True, help="the native corvelle")
    parser.add_argument("--data", required=True, help="the data/ folder to copy")
    parser.add_argument("--out", required=True, help="the folder for <shot>.raw")
    args = parser.parse_args()
    if not os.path.isfile(args.binary) or not data_complete(args.data):
        print(f"skipped: no native program at {args.binary} or no complete {args.data}", file=sys.stderr)
        return SKIP
    with open(os.path.join(HERE, "parity_shots.json")) as f:
        shots = json.load(f)
    shutil.rmtree(args.out, ignore_errors=True)
    os.makedirs(args.out)
    try:
        make_frames(args, shots)
    except Failure as failure:
        shutil.rmtree(args.out, ignore_errors=True)
        print(f"failed: {failure}", file=sys.stderr)
        return 1
    print(f"native frames in {args.out}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
