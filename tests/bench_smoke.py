"""corvelle-bench end to end: a few frames in each mode, and the JSON report checked for its shape,
its arithmetic and for frames that allocate nothing. No speed is asserted.

usage: bench_smoke.py --binary corvelle-bench --data REPO_ROOT [--offscreen]
Exit codes: 0 passed, 1 failed (the reason on stderr), 77 skipped (no display or no data/).
"""
import argparse
import json
import os
import subprocess
import sys

SKIP = 77
WIDTH, HEIGHT = 160, 120
FRAMES, ROUNDS = 2, 2
# Frames before the counted ones: llvmpipe compiles a shader variant (with LLVM, in C++, so through
# operator new) the first time it meets a state, and the warm-up lets it do so before counting.
WARMUP = 2


def fail(message):
    print(f"bench_smoke: {message}", file=sys.stderr)
    sys.exit(1)


def run(binary, data, offscreen, extra):
    command = [binary, "--json", "--data", data, "--size", f"{WIDTH}x{HEIGHT}", "--frames", str(FRAMES),
               "--rounds", str(ROUNDS), "--warmup", str(WARMUP)] + (["--offscreen"] if offscreen else []) + extra
    env = dict(os.environ)
    if offscreen:
        env.pop("DISPLAY", None)  # message boxes, if any, go to standard error instead of waiting
    result = subprocess.run(command, env=env, capture_output=True, text=True, timeout=240)
    if result.returncode != 0:
        fail(f"{' '.join(command)} exited with {result.returncode}: {result.stderr.strip()}")
    try:
        return json.loads(result.stdout)
    except json.JSONDecodeError as error:
        fail(f"not JSON ({error}): {result.stdout[:200]!r}")


def close(a, b):
    return abs(a - b) <= 1e-4 * max(abs(a), abs(b), 1e-9)


def check_report(report, offscreen, mode, layer_counts):
    if not report.get("renderer") or not report.get("version"):
        fail("GL_RENDERER or GL_VERSION missing")
    if (report["width"], report["height"]) != (WIDTH, HEIGHT):
        fail(f"size {report['width']}x{report['height']}")
    if report["frame_end"] != "swap":
        fail(f"frame_end {report['frame_end']}")
    if offscreen and report["video"] != "offscreen":
        fail(f"video {report['video']}")
    if not report["peak_resident_kib"] > 0:
        fail("no peak resident memory")
    runs = report["runs"]
    if [r["layers"] for r in runs] != layer_counts:
        fail(f"layers {[r['layers'] for r in runs]}, wanted {layer_counts}")
    for r in runs:
        if r["mode"] != mode:
            fail(f"mode {r['mode']}")
        for side in ("program", "ideal"):
            figures = r[side]
            if figures["frames"] != FRAMES * ROUNDS:
                fail(f"{side}: {figures['frames']} frames, wanted {FRAMES * ROUNDS}")
            if not figures["fps"] > 0 or not figures["min_ms"] <= figures["median_ms"] <= figures["max_ms"]:
                fail(f"{side}: implausible frame times {figures}")
            wanted = r["layers"] * WIDTH * HEIGHT * figures["fps"] / 1e6
            if not close(figures["mtexel_per_s"], wanted):
                fail(f"{side}: {figures['mtexel_per_s']} Mtexel/s, wanted {wanted}")
        if r["program"]["allocations_per_frame"] != 0:
            fail(f"the program's frames allocated: {r['program']['allocations_per_frame']} per frame")
        if not close(r["ratio"]["fps"], r["program"]["fps"] / r["ideal"]["fps"]):
            fail(f"ratio {r['ratio']['fps']}")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--binary", required=True)
    parser.add_argument("--data", required=True)
    parser.add_argument("--offscreen", action="store_true")
    args = parser.parse_args()
    if not all(os.path.isfile(os.path.join(args.data, "data", name)) for name in ("font.bmp", "6kriz.dxf")):
        print("bench_smoke: data/ lacks the font or the model", file=sys.stderr)
        return SKIP
    if not args.offscreen and not os.environ.get("DISPLAY"):
        print("bench_smoke: no DISPLAY", file=sys.stderr)
        return SKIP
    check_report(run(args.binary, args.data, args.offscreen, ["--layers", "0,3"]), args.offscreen, "default", [0, 3])
    # The fill-rate rule's count for 160 x 120: 100,000,000 / 19,200.
    check_report(run(args.binary, args.data, args.offscreen, ["--mode", "fill", "--blur", "horizontal"]),
                 args.offscreen, "fill", [5208])
    return 0


if __name__ == "__main__":
    sys.exit(main())
