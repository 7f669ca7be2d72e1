"""Plots fill rate against layer count from corvelle-bench --json output, as a PNG.

    corvelle-bench --json --layers 1,2,5,10,20,50,100,150,200,300,400 > fillrate.json
    python3 tools/plot_fillrate.py fillrate.json -o docs/fillrate.png

Several JSON files may be given; their runs are pooled (one point per layer count, the later file
winning). The curves are the megatexels per second drawn by the layers of the program, the ideal
loop and the minimal floor (those of them that the runs measured), over a logarithmic layer axis. Labels are drawn with the program's own glyphs from
data/font.bmp (24-bit BMP, 16 x 16 cells, characters 32-127 in cells 0-95 from the top left);
without that file the plot has no text.
"""
import argparse
import json
import math
import os
import struct
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from png import write_png  # noqa: E402

WIDTH, HEIGHT = 960, 600
LEFT, RIGHT, TOP, BOTTOM = 100, 40, 70, 80
WHITE = (255, 255, 255)
BLACK = (0, 0, 0)
GRID = (225, 225, 225)
PROGRAM = (200, 40, 40)
IDEAL = (40, 80, 200)
MINIMAL = (40, 150, 60)
# Drawn in this order, so that the program's curve stays visible where they meet.
CURVES = (("minimal", MINIMAL, "triangle", "minimal floor (the layers only, no depth buffer)"),
          ("ideal", IDEAL, "circle", "ideal loop (the same GL work only)"),
          ("program", PROGRAM, "square", "program (corvelle Scene::drawFrame)"))
GLYPH_ADVANCE = 10  # pixels between characters; the glyph cells are 16 x 16


class Canvas:
    def __init__(self, width, height):
        self.width, self.height = width, height
        self.pixels = bytearray(WHITE * (width * height))

    def put(self, x, y, colour, alpha=1.0):
        x, y = int(round(x)), int(round(y))
        if not (0 <= x < self.width and 0 <= y < self.height):
            return
        i = 3 * (y * self.width + x)
        for c in range(3):
            self.pixels[i + c] = int(self.pixels[i + c] * (1 - alpha) + colour[c] * alpha + 0.5)

    def rect(self, x0, y0, x1, y1, colour):
        for y in range(int(y0), int(y1) + 1):
            for x in range(int(x0), int(x1) + 1):
                self.put(x, y, colour)

    def line(self, x0, y0, x1, y1, colour, thickness=1):
        steps = int(max(abs(x1 - x0), abs(y1 - y0))) + 1
        half = (thickness - 1) / 2
        for s in range(steps + 1):
            t = s / steps
            x, y = x0 + (x1 - x0) * t, y0 + (y1 - y0) * t
            for dy in range(-int(half), int(math.ceil(half)) + 1):
                for dx in range(-int(half), int(math.ceil(half)) + 1):
                    self.put(x + dx, y + dy, colour)

    def rows(self):
        row = 3 * self.width
        return [self.pixels[y * row:(y + 1) * row] for y in range(self.height)]


class Font:
    """White-on-black glyph cells of data/font.bmp; a glyph's brightness is its coverage."""

    def __init__(self, path):
        data = open(path, "rb").read()
        if data[:2] != b"BM":
            raise ValueError(f"{path}: not a BMP file")
        offset = struct.unpack_from("<I", data, 10)[0]
        header, width, height, _, bits = struct.unpack_from("<IiiHH", data, 14)
        if header < 40 or bits != 24 or width <= 0 or height == 0:
            raise ValueError(f"{path}: not a 24-bit BMP")
        self.width, self.height = width, abs(height)
        stride = (width * 3 + 3) & ~3
        self.coverage = []
        for y in range(self.height):  # top row first
            stored = self.height - 1 - y if height > 0 else y
            row = data[offset + stored * stride: offset + stored * stride + width * 3]
            self.coverage.append([max(row[3 * x:3 * x + 3]) / 255 for x in range(width)])
        self.cell = self.width // 16

    def draw(self, canvas, x, y, text, colour):
        """Draws `text` with its cells' top-left corner at (x, y)."""
        for i, ch in enumerate(text):
            code = ord(ch)
            if not 32 <= code <= 127:
                code = ord("?")
            cell = code - 32
            cx, cy = (cell % 16) * self.cell, (cell // 16) * self.cell
            for gy in range(self.cell):
                for gx in range(self.cell):
                    alpha = self.coverage[cy + gy][cx + gx]
                    if alpha > 0.02:
                        canvas.put(x + i * GLYPH_ADVANCE + gx, y + gy, colour, alpha)

    @staticmethod
    def width_of(text):
        return len(text) * GLYPH_ADVANCE


class NoFont:
    def draw(self, canvas, x, y, text, colour):
        pass

    @staticmethod
    def width_of(text):
        return len(text) * GLYPH_ADVANCE


def load_points(paths):
    points, meta = {}, {}
    for path in paths:
        with open(path) as f:
            report = json.load(f)
        meta = report
        for run in report.get("runs", []):
            points[run["layers"]] = {side: run[side]["mtexel_per_s"] for side, _, _, _ in CURVES if side in run}
    return sorted(points.items()), meta


def nice_ceiling(value):
    """The smallest of 1, 2, 2.5, 5 times a power of ten that is at least `value`."""
    if value <= 0:
        return 1.0
    power = 10 ** math.floor(math.log10(value))
    for step in (1, 2, 2.5, 5, 10):
        if step * power >= value:
            return step * power
    return 10 * power


def plot(points, meta, font, out_path):
    canvas = Canvas(WIDTH, HEIGHT)
    plot_w, plot_h = WIDTH - LEFT - RIGHT, HEIGHT - TOP - BOTTOM
    layers = [p[0] for p in points if p[0] > 0]
    x_min, x_max = min(layers + [1]), max(layers + [400])
    y_max = nice_ceiling(max([v for _, sides in points for v in sides.values()] + [1]) * 1.05)

    def px(count):
        return LEFT + plot_w * (math.log(count) - math.log(x_min)) / (math.log(x_max) - math.log(x_min))

    def py(value):
        return TOP + plot_h * (1 - value / y_max)

    # Grid and ticks.
    y_step = y_max / 5
    for i in range(6):
        value = i * y_step
        y = py(value)
        canvas.line(LEFT, y, LEFT + plot_w, y, GRID)
        canvas.line(LEFT - 6, y, LEFT, y, BLACK)
        label = f"{value:g}"
        font.draw(canvas, LEFT - 10 - font.width_of(label), y - 7, label, BLACK)
    for count in (1, 2, 5, 10, 20, 50, 100, 200, 400):
        if x_min <= count <= x_max:
            x = px(count)
            canvas.line(x, TOP, x, TOP + plot_h, GRID)
            canvas.line(x, TOP + plot_h, x, TOP + plot_h + 6, BLACK)
            label = str(count)
            font.draw(canvas, x - font.width_of(label) / 2, TOP + plot_h + 10, label, BLACK)
    canvas.line(LEFT, TOP, LEFT, TOP + plot_h, BLACK, 2)
    canvas.line(LEFT, TOP + plot_h, LEFT + plot_w, TOP + plot_h, BLACK, 2)

    # The curves, the floors under the program.
    curves = [curve for curve in CURVES if any(curve[0] in sides for _, sides in points)]
    for side, colour, marker, _ in curves:
        line = [(px(count), py(sides[side])) for count, sides in points if count > 0 and side in sides]
        for previous, point in zip(line, line[1:]):
            canvas.line(previous[0], previous[1], point[0], point[1], colour, 2)
        for x, y in line:
            if marker == "square":
                canvas.rect(x - 3, y - 3, x + 3, y + 3, colour)
            elif marker == "circle":
                for dy in range(-4, 5):
                    for dx in range(-4, 5):
                        if dx * dx + dy * dy <= 16:
                            canvas.put(x + dx, y + dy, colour)
            else:
                for dy in range(-4, 5):
                    half = (dy + 4) // 2
                    for dx in range(-half, half + 1):
                        canvas.put(x + dx, y + dy, colour)

    # Texts.
    size = f"{meta.get('width', '?')}x{meta.get('height', '?')}"
    font.draw(canvas, LEFT, 14, f"Fill rate of the blur layers at {size}: program and floors", BLACK)
    driver = f"{meta.get('renderer', '?')}, {meta.get('version', '?')}"
    font.draw(canvas, LEFT, 34, driver[:(WIDTH - LEFT) // GLYPH_ADVANCE - 1], (90, 90, 90))
    font.draw(canvas, LEFT - 60, TOP - 24, "Mtexel/s", BLACK)
    x_label = "layers (logarithmic)"
    font.draw(canvas, LEFT + plot_w / 2 - font.width_of(x_label) / 2, TOP + plot_h + 36, x_label, BLACK)
    legend_x, legend_y = LEFT + 20, TOP + 14
    for i, (_, colour, _, name) in enumerate(reversed(curves)):
        y = legend_y + 22 * i
        canvas.line(legend_x, y + 7, legend_x + 30, y + 7, colour, 3)
        font.draw(canvas, legend_x + 40, y, name, BLACK)
    threads = meta.get("lp_num_threads") or "unset"
    note = f"frames end with {meta.get('frame_end', '?')}; LP_NUM_THREADS {threads}"
    font.draw(canvas, legend_x + 40, legend_y + 22 * len(curves), note, (90, 90, 90))

    write_png(out_path, WIDTH, HEIGHT, canvas.rows())


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("json", nargs="+", help="corvelle-bench --json output")
    parser.add_argument("-o", "--output", default="docs/fillrate.png")
    parser.add_argument("--font", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "data",
                                                       "font.bmp"))
    args = parser.parse_args()
    points, meta = load_points(args.json)
    if not points:
        sys.exit("no runs in the JSON input")
    try:
        font = Font(args.font)
    except (OSError, ValueError) as error:
        print(f"plot_fillrate: no labels: {error}", file=sys.stderr)
        font = NoFont()
    plot(points, meta, font, args.output)
    print(f"wrote {args.output}: {len(points)} layer counts")


if __name__ == "__main__":
    main()
