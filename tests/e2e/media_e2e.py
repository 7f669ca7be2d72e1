#!/usr/bin/env python3
"""End-to-end tests of the font bitmap's load failures on the built program under Xvfb: the boxes
in their order, then the end of start-up with exit code 0.

    python3 media_e2e.py missing_font --binary build/corvelle --data data
"""

import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from corvelle_e2e import SKIP, Program, RunFolder, Xvfb, expect, expect_equal, main

WINDOW_640 = "width=640\nheight=480\ncolorbit=24\nfullscreen=n\nlanguage=0\n"
FONT_CAPTION = "data/font.bmp"   # the program's own box: "Chyba načítania obrázka."
DECODER_CAPTION = "Error"        # the decoder's box
SCENE_CAPTION = "ERROR"          # "Chyba pri vytvarani sceny."


def needs_model(args):
    # Without the model its own box would come between the font's and the scene's.
    if not os.path.isfile(os.path.join(args.data, "6kriz.dxf")):
        print(f"skipped: {args.data} has no 6kriz.dxf yet", file=sys.stderr)
        return False
    return True


def boxes_then_end(run, x, captions):
    """Answers each box in turn, checking that it is the only box up; then start-up ends with 0."""
    with Program(run, x) as program:
        for caption in captions:
            box = x.wait_for_window(caption)
            others = [name for _, name in x.windows() if name in (FONT_CAPTION, DECODER_CAPTION, SCENE_CAPTION)]
            expect_equal(others, [caption], f"boxes up while {caption!r} is shown")
            x.key(box, "Return")
            if caption != captions[-1]:
                x.wait_for_no_window(caption)
        expect_equal(program.wait(), 0, "exit code")
        expect(not x.windows("Corvelle"), "the render window is still open")


# Wider than the largest texture side of any OpenGL driver (llvmpipe's is 16384).
BEYOND_TEXTURE_LIMIT = 65536


def one_bit_bmp(width, height):
    """A black 1-bit BMP: rows of whole 32-bit words, so a 65536-pixel row is 8 KB."""
    stride = (width + 31) // 32 * 4
    palette = bytes([0, 0, 0, 0, 255, 255, 255, 0])
    offset = 14 + 40 + len(palette)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 1, 0, stride * height, 2835, 2835, 2, 0)
    header = b"BM" + struct.pack("<IHHI", offset + stride * height, 0, 0, offset)
    return header + info + palette + bytes(stride * height)


def font_beyond_texture_limit(args):
    # A picture the driver cannot hold as one texture fails as any font that cannot be used.
    if not needs_model(args):
        return SKIP
    with Xvfb(1024, 768) as x, RunFolder(args.binary, args.data, WINDOW_640) as run:
        with open(os.path.join(run.path, "data", "font.bmp"), "wb") as f:
            f.write(one_bit_bmp(BEYOND_TEXTURE_LIMIT, 16))
        boxes_then_end(run, x, [FONT_CAPTION, SCENE_CAPTION])


def missing_font(args):
    if not needs_model(args):
        return SKIP
    with Xvfb(1024, 768) as x, RunFolder(args.binary, args.data, WINDOW_640) as run:
        os.remove(os.path.join(run.path, "data", "font.bmp"))
        boxes_then_end(run, x, [FONT_CAPTION, SCENE_CAPTION])


def empty_font(args):
    if not needs_model(args):
        return SKIP
    with Xvfb(1024, 768) as x, RunFolder(args.binary, args.data, WINDOW_640) as run:
        open(os.path.join(run.path, "data", "font.bmp"), "wb").close()
        boxes_then_end(run, x, [DECODER_CAPTION, FONT_CAPTION, SCENE_CAPTION])


if __name__ == "__main__":
    sys.exit(main({"missing_font": missing_font, "empty_font": empty_font,
                   "font_beyond_texture_limit": font_beyond_texture_limit}))
