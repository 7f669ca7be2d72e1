#!/usr/bin/env python3
"""End-to-end tests of screenshots and the text display: the built program under Xvfb, S pressed
with xdotool, and the files it writes read back.

    python3 screenshot_e2e.py two_presses --binary build/corvelle --data data
"""

import os
import resource
import signal
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from corvelle_e2e import (SKIP, FRAME_TIMEOUT, Program, RunFolder, Xvfb, data_complete, expect, expect_equal,
                          main, wait_until)

WIDTH, HEIGHT = 800, 600
SHOT_BYTES = WIDTH * HEIGHT * 3


def init_text(language):
    return f"width={WIDTH}\nheight={HEIGHT}\ncolorbit=24\nfullscreen=n\nlanguage={language}\n"


def needs_scene(args):
    if not data_complete(args.data):
        print(f"skipped: {args.data} has no font.bmp or 6kriz.dxf yet", file=sys.stderr)
        return False
    return True


class Picture:
    """RGB pixels, top row first, read as (red, green, blue)."""

    def __init__(self, width, height, rows):
        self.width, self.height, self.rows = width, height, rows

    def at(self, x, y):
        row = self.rows[y]
        return row[3 * x], row[3 * x + 1], row[3 * x + 2]


def read_screenshot(path):
    data = open(path, "rb").read()
    expect_equal(len(data), SHOT_BYTES, f"size of {os.path.basename(path)}")
    stride = WIDTH * 3
    return Picture(WIDTH, HEIGHT, [data[y * stride:(y + 1) * stride] for y in range(HEIGHT)])


def read_bmp(path):
    """The uncompressed BMPs a font generator writes: 8 bits through a palette, 24 or 32 bits."""
    data = open(path, "rb").read()
    expect(data[:2] == b"BM", f"{path} is not a BMP")
    offset = struct.unpack_from("<I", data, 10)[0]
    header = struct.unpack_from("<I", data, 14)[0]
    width, height, _, bits, compression = struct.unpack_from("<iiHHI", data, 18)
    expect(compression in (0, 3) and bits in (8, 24, 32), f"{path}: {bits} bits, compression {compression}")
    palette = []
    if bits == 8:
        colours = struct.unpack_from("<I", data, 46)[0] or 256
        start = 14 + header
        palette = [(data[start + 4 * i + 2], data[start + 4 * i + 1], data[start + 4 * i]) for i in range(colours)]
    stride = (width * bits // 8 + 3) & ~3
    rows = []
    for file_row in range(abs(height)):
        raw = data[offset + file_row * stride:offset + (file_row + 1) * stride]
        row = bytearray()
        for x in range(width):
            if bits == 8:
                row.extend(palette[raw[x]])
            else:
                step = bits // 8
                row.extend((raw[x * step + 2], raw[x * step + 1], raw[x * step]))
        rows.append(bytes(row))
    if height > 0:
        rows.reverse()
    return Picture(width, abs(height), rows)


def text_shows(shot, font, text, column, row, glyph_set):
    """True when the screenshot is bright wherever the font's glyphs of `text`, printed at the
    column and row of the 800 x 600 text space, are solidly bright (text only ever brightens)."""
    cell = font.width // 16
    solid = lit = 0
    for k, character in enumerate(text):
        glyph = 128 * glyph_set + ord(character) - 32
        left, top = glyph % 16 * cell, glyph // 16 * cell
        for v in range(16):
            for u in range(16):
                texel = font.at(left + (2 * u + 1) * cell // 32, top + (2 * v + 1) * cell // 32)
                if min(texel) < 200:
                    continue
                solid += 1
                pixel = shot.at(11 * (column + k) + u, 16 * row + v)
                lit += min(pixel) >= 0.8 * min(texel)
    expect(solid >= 3 * len(text.replace(" ", "")), f'the font has too few solid pixels for "{text}"')
    return lit >= 0.9 * solid


def rightmost_text(shot, row):
    """The x of the rightmost text pixel of a text row (only text is that bright over the help box,
    which leaves at most 40 % of what lies under it), or -1."""
    for x in range(shot.width - 1, -1, -1):
        if any(min(shot.at(x, y)) >= 160 for y in range(16 * row, 16 * row + 16)):
            return x
    return -1


def wait_for_shot(run, name):
    path = os.path.join(run.path, name)
    wait_until(lambda: os.path.isfile(path) and os.path.getsize(path) == SHOT_BYTES, FRAME_TIMEOUT,
               f"{name} written")
    return path


def press_s(keys, run, name, hold=()):
    """One press of S, shorter than the auto-repeat's delay (every auto-repeat would write a file
    more), with the keys of `hold` held from before it until the file is there."""
    keys.down(*hold)
    keys.burst(("s", True), 0.012, ("s", False))
    path = wait_for_shot(run, name)
    keys.up(*hold)
    return path


def escape(keys, program):
    keys.down("Escape")
    expect_equal(program.wait(FRAME_TIMEOUT), 0, "exit code")


def two_presses(args):
    if not needs_scene(args):
        return SKIP
    font = read_bmp(os.path.join(args.data, "font.bmp"))
    with Xvfb(1024, 768) as x, RunFolder(args.binary, args.data, init_text(0)) as run, Program(run, x) as program, \
            x.input(x.wait_for_window("Corvelle")) as keys:
        keys.frames(2)  # a measured frame rate on the status row
        first = press_s(keys, run, "screen00.raw")
        second = press_s(keys, run, "screen01.raw")
        escape(keys, program)
        shots = [name for name in run.files() if name.endswith(".raw")]
        expect_equal(shots, ["screen00.raw", "screen01.raw"], "screenshot files")
        for path in (first, second):
            shot = read_screenshot(path)
            expect(text_shows(shot, font, "max shift:", 20, 0, 0), f"{path}: no \"max shift:\" on row 0")
            expect(text_shows(shot, font, "count of layers:", 50, 0, 0), f"{path}: no \"count of layers:\"")
            expect(text_shows(shot, font, "10", 66, 0, 0), f"{path}: no layer count 10 at column 66")
            expect(text_shows(shot, font, "128", 0, 2, 0), f"{path}: no texture size 128 on row 2")
            # The copy time's digits vary; " ms" follows them somewhere in the first columns.
            expect(any(text_shows(shot, font, "ms", column, 1, 0) for column in range(3, 14)),
                   f"{path}: no copy time in milliseconds on row 1")


def help_box(language, controls, layer_label, layer_column, narrowed_row, edge_row):
    def test(args):
        if not needs_scene(args):
            return SKIP
        font = read_bmp(os.path.join(args.data, "font.bmp"))
        with Xvfb(1024, 768) as x, RunFolder(args.binary, args.data, init_text(language)) as run, \
                Program(run, x) as program, x.input(x.wait_for_window("Corvelle")) as keys:
            path = press_s(keys, run, "screen00.raw", hold=("h",))
            escape(keys, program)
            shot = read_screenshot(path)
            expect(text_shows(shot, font, controls, 10, 5, 0), f'no "{controls}" on row 5 of the help box')
            expect(text_shows(shot, font, "H - help", 15, 28, 1), 'no "H - help" on row 28')
            expect(text_shows(shot, font, layer_label, 50, 0, 0), f'no "{layer_label}" on the status row')
            expect(text_shows(shot, font, "10", layer_column, 0, 0), f"no layer count at column {layer_column}")
            # Every line ends inside the screen, its last letter whole: a cut one would reach
            # into the last columns. Only the Slovak row 22, printed at full width, reaches the edge.
            for row in range(6, 29):
                if row != edge_row:
                    expect(rightmost_text(shot, row) < shot.width - 4, f"row {row} runs off the screen")
            if edge_row:
                expect(rightmost_text(shot, edge_row) >= shot.width - 4, f"row {edge_row} is narrowed")
            # The longest English line, printed narrower: it ends well before the edge.
            if narrowed_row:
                expect(rightmost_text(shot, narrowed_row) < 785, f"row {narrowed_row} is not narrowed")
                expect(rightmost_text(shot, narrowed_row) > 600, f"row {narrowed_row} is missing")
            # Left of the lines the box leaves at most 40 % of whatever lay under it.
            darkest = max(max(shot.at(px, py)) for px in range(90, 160, 3) for py in range(100, 490, 3))
            expect(darkest <= 104, f"a pixel of {darkest} inside the help box, more than 40 % of 255")
    return test


def killed_while_writing(args):
    # The file-size limit kills the program (SIGXFSZ) a megabyte into the 1.44 MB screenshot: no
    # screenshot file may be left, not even a short one, and the next run's S gets screen00.raw.
    if not needs_scene(args):
        return SKIP

    def limits():
        resource.setrlimit(resource.RLIMIT_FSIZE, (1000000, 1000000))
        resource.setrlimit(resource.RLIMIT_CORE, (0, 0))

    with Xvfb(1024, 768) as x, RunFolder(args.binary, args.data, init_text(0)) as run:
        before = run.files()
        env = dict(x.env(), MESA_SHADER_CACHE_DISABLE="true")  # the only other file writer
        with Program(run, env=env, preexec=limits) as program, x.input(x.wait_for_window("Corvelle")) as keys:
            keys.down("s")
            expect_equal(program.wait(FRAME_TIMEOUT), -signal.SIGXFSZ, "end of the program")
        expect_equal(run.files(), before, "files after a screenshot cut short")
        with Program(run, x) as program, x.input(x.wait_for_window("Corvelle")) as keys:
            press_s(keys, run, "screen00.raw")
            escape(keys, program)


def gone_process_id():
    """The id of a process that has ended and been waited for."""
    child = os.fork()
    if child == 0:
        os._exit(0)
    os.waitpid(child, 0)
    return child


def temporaries_at_start(args):
    # Where files cannot be unnamed, a run killed while it wrote a screenshot leaves its hidden
    # private file; the next start removes those of programs that are gone, and nothing else.
    if not needs_scene(args):
        return SKIP
    with Xvfb(1024, 768) as x, RunFolder(args.binary, args.data, init_text(0)) as run:
        gone = gone_process_id()
        abandoned = f".corvelle-{gone}-0.tmp"
        others = [f".corvelle-{os.getpid()}-0.tmp", f".corvelle-{gone}-0.tmp.part", "notes.txt"]
        for name in [abandoned] + others:
            with open(os.path.join(run.path, name), "w") as f:
                f.write("kept")
        with Program(run, x) as program, x.input(x.wait_for_window("Corvelle")) as keys:
            expect_equal(run.files(), sorted(["bin", "data"] + others), "files in the working folder")
            escape(keys, program)
        for name in others:
            expect_equal(open(os.path.join(run.path, name)).read(), "kept", f"content of {name}")


TESTS = {
    "killed_while_writing": killed_while_writing,
    "temporaries_at_start": temporaries_at_start,
    "two_presses": two_presses,
    "help_english": help_box(0, "Controls:", "count of layers:", 66, 20, None),
    "help_slovak": help_box(1, "Pouzivane klavesy:", "pocet vrstiev:", 64, None, 22),
}

if __name__ == "__main__":
    sys.exit(main(TESTS))
