#!/usr/bin/env python3
"""Turns a Corvelle screenshot (headerless RGB, top row first) into a PNG.

usage: raw_to_png.py screen00.raw WIDTH HEIGHT [out.png]
"""
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from png import write_png  # noqa: E402


def main(argv):
    if len(argv) not in (4, 5):
        sys.exit(__doc__.strip())
    source, width, height = argv[1], int(argv[2]), int(argv[3])
    target = argv[4] if len(argv) == 5 else os.path.splitext(source)[0] + ".png"
    data = open(source, "rb").read()
    stride = width * 3
    if len(data) != stride * height:
        sys.exit(f"{source}: {len(data)} bytes, expected {stride * height} for {width} x {height}")
    write_png(target, width, height, [data[y * stride:(y + 1) * stride] for y in range(height)])
    print(target)


if __name__ == "__main__":
    main(sys.argv)
