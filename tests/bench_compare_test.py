"""tools/compare_results.py and tools/plot_fillrate.py on small fixture results files
(tests/bench_results/): the table names every run with its machine, driver, size and figures with
their intervals, the picture is a PNG that decodes to the size drawn with the figures' colours in
it, a collection file holds what it was given, and files that are not results are refused by name.

usage: bench_compare_test.py
Exit codes: 0 passed, 1 failed (the reason on stderr).
"""
import json
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
TOOLS = os.path.join(HERE, "..", "tools")
FIXTURES = os.path.join(HERE, "bench_results")
sys.path.insert(0, TOOLS)
import bench_plotting  # noqa: E402  (runs this test under Debian's python3 when that is where matplotlib is)

plt = bench_plotting.pyplot()


def fail(message):
    print(f"bench_compare_test: {message}", file=sys.stderr)
    sys.exit(1)


def tool(name, *args, status=0):
    result = subprocess.run([sys.executable, os.path.join(TOOLS, name), *args], capture_output=True, text=True,
                            timeout=300)
    if result.returncode != status:
        fail(f"{name} {' '.join(args)} exited with {result.returncode}: {result.stderr}")
    return result


def fixture(name):
    return os.path.join(FIXTURES, name)


def picture(path):
    """The PNG decoded: (height, width) and the set of its colours as 8-bit RGB."""
    with open(path, "rb") as f:
        if f.read(8) != b"\x89PNG\r\n\x1a\n":
            fail(f"{path} is not a PNG")
    pixels = plt.imread(path)
    colours = {tuple(int(round(c * 255)) for c in pixel[:3]) for row in pixels[::2] for pixel in row[::2]}
    return pixels.shape[:2], colours


def near(colours, wanted, within=12):
    return any(all(abs(a - b) <= within for a, b in zip(colour, wanted)) for colour in colours)


def check_table_and_picture(folder):
    out = os.path.join(folder, "side-by-side.png")
    merged = os.path.join(folder, "all.json")
    table = tool("compare_results.py", fixture("desktop-llvmpipe.json"), f"both={fixture('collection.json')}",
                 fixture("page-swiftshader.json"), "-o", out, "--merged", merged).stdout
    lines = table.splitlines()
    header = lines[0].split()
    if header[:3] != ["results", "machine", "driver"] or not set(lines[1]) <= {"-", " "}:
        fail(f"table header {lines[:2]}")
    rows = lines[2:]
    names = [row.split("  ")[0] for row in rows]
    if names != ["desktop-llvmpipe.json", "page, llvmpipe", "desktop, llvmpipe", "page-swiftshader.json"]:
        fail(f"rows {names}")
    for part in ("vm, 15 × AMD EPYC", "llvmpipe (LLVM 15.0.6, 256 bits)", "800x600", "fill, 208 layers",
                 "1974.3 [1905.1, 2039.3]", "minimal floor 2060.2 [1936.1, 2104.0]",
                 "program / minimal floor 0.976 [0.909, 1.031] (main)", "8 (rounds)"):
        if part not in rows[0]:
            fail(f"{part!r} not in the desktop row {rows[0]!r}")
    if "SwiftShader" not in rows[3] or "program / fill page 0.961 [0.911, 1.046] (main)" not in rows[3]:
        fail(f"the page's row {rows[3]!r}")
    (height, width), colours = picture(out)
    if width != 1300 or height < 300:
        fail(f"picture of {width} x {height}")
    # The program's red, the floors' green and blue, and the whiskers' black.
    for colour in ((200, 40, 40), (40, 150, 40), (40, 80, 200), (0, 0, 0)):
        if not near(colours, colour):
            fail(f"no {colour} in the picture")
    with open(merged, encoding="utf-8") as f:
        collection = json.load(f)
    if collection["kind"] != "corvelle-results" or [e["name"] for e in collection["results"]] != \
            ["desktop-llvmpipe.json", "both", "page-swiftshader.json"]:
        fail(f"collection {[(e['name']) for e in collection.get('results', [])]}")
    with open(fixture("page-swiftshader.json"), encoding="utf-8") as f:
        if collection["results"][2]["result"] != json.load(f):
            fail("the collection changed a result")
    # The collection reads back as the same rows.
    again = tool("compare_results.py", merged).stdout.splitlines()[2:]
    if [row.split("  ")[0] for row in again] != ["desktop-llvmpipe.json", "page, llvmpipe", "desktop, llvmpipe",
                                                  "page-swiftshader.json"] or again[0] != rows[0]:
        fail(f"the collection's rows {again}")


def check_refusals(folder):
    cases = {"notes.json": '{"some": "notes"}', "broken.json": "{", "failed.json":
             json.dumps({"kind": "corvelle-meter", "state": "failed", "error": "no WebGL context", "rounds": [],
                         "renderer": ""})}
    for name, text in cases.items():
        path = os.path.join(folder, name)
        with open(path, "w", encoding="utf-8") as f:
            f.write(text)
        out = os.path.join(folder, f"{name}.png")
        result = tool("compare_results.py", fixture("desktop-llvmpipe.json"), path, "-o", out, status=1)
        if path not in result.stderr or os.path.exists(out):
            fail(f"{name}: {result.stderr!r}, picture written: {os.path.exists(out)}")
    if "no WebGL context" not in tool("compare_results.py", os.path.join(folder, "failed.json"), status=1).stderr:
        fail("a failed meter run's reason is not given")
    missing = tool("compare_results.py", os.path.join(folder, "absent.json"), status=1).stderr
    if "absent.json" not in missing:
        fail(f"a missing file: {missing!r}")


def check_fill_rate_plot(folder):
    out = os.path.join(folder, "fillrate.png")
    tool("plot_fillrate.py", fixture("desktop-llvmpipe.json"), fixture("layer-sweep.json"), "-o", out)
    (height, width), colours = picture(out)
    if (width, height) != (960, 600):
        fail(f"fill-rate plot of {width} x {height}")
    for colour in ((200, 40, 40), (40, 150, 40), (40, 80, 200)):
        if not near(colours, colour):
            fail(f"no {colour} curve in the fill-rate plot")
    empty = os.path.join(folder, "empty.json")
    with open(empty, "w", encoding="utf-8") as f:
        json.dump({"runs": []}, f)
    if "no runs" not in tool("plot_fillrate.py", empty, "-o", os.path.join(folder, "none.png"), status=1).stderr:
        fail("a file without runs is not refused")


def main():
    with tempfile.TemporaryDirectory() as folder:
        check_table_and_picture(folder)
        check_refusals(folder)
        check_fill_rate_plot(folder)
    return 0


if __name__ == "__main__":
    sys.exit(main())
