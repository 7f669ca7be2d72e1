"""corvelle-bench end to end: a few frames in each mode against both floors, the JSON report checked
for its header, its shape, its arithmetic, its intervals and for frames that allocate nothing, a
run that goes on until its time limit, the results file in JSON and CSV, the progress lines and
--version. With the offscreen driver, whose swap does not wait, the frame rates are left out. No
speed is asserted.

usage: bench_smoke.py --binary corvelle-bench --data REPO_ROOT [--offscreen]
Exit codes: 0 passed, 1 failed (the reason on stderr), 77 skipped (no display or no data/).
"""
import argparse
import csv
import json
import os
import re
import subprocess
import sys
import tempfile

SKIP = 77
WIDTH, HEIGHT = 160, 120
# Six rounds: the fewest with a 95 % interval of the median.
FRAMES, ROUNDS = 2, 6
# Frames before the counted ones: llvmpipe compiles a shader variant (with LLVM, in C++, so through
# operator new) the first time it meets a state, and the warm-up lets it do so before counting.
WARMUP = 2


def fail(message):
    print(f"bench_smoke: {message}", file=sys.stderr)
    sys.exit(1)


def run(binary, data, offscreen, extra, rounds=ROUNDS, status=0):
    command = [binary, "--json", "--data", data, "-s", f"{WIDTH}x{HEIGHT}", "--frames", str(FRAMES),
               "--warmup", str(WARMUP)] + (["--rounds", str(rounds)] if rounds else []) + \
        (["--offscreen"] if offscreen else []) + extra
    env = dict(os.environ)
    if offscreen:
        env.pop("DISPLAY", None)  # message boxes, if any, go to standard error instead of waiting
    result = subprocess.run(command, env=env, capture_output=True, text=True, timeout=240)
    if result.returncode != status:
        fail(f"{' '.join(command)} exited with {result.returncode}: {result.stderr.strip()}")
    if status != 0:
        return None, result.stderr
    try:
        report = json.loads(result.stdout)
    except json.JSONDecodeError as error:
        fail(f"not JSON ({error}): {result.stdout[:200]!r}")
    return report, result.stderr


def close(a, b):
    return abs(a - b) <= 1e-4 * max(abs(a), abs(b), 1e-9)


def check_interval(what, interval, values=None):
    """A median with its interval over the rounds: the ends two of the values, around the median."""
    if interval["rounds"] < 6:
        if interval["low"] is not None or interval["high"] is not None:
            fail(f"{what}: an interval of {interval['rounds']} rounds: {interval}")
        return
    if not (interval["low"] <= interval["median"] <= interval["high"]) or not interval["coverage"] >= 0.95:
        fail(f"{what}: {interval}")
    if values is not None:
        ordered = sorted(values)
        if len(values) != interval["rounds"] or interval["low"] not in ordered or interval["high"] not in ordered:
            fail(f"{what}: {interval} is not drawn from the rounds {values}")
        middle = len(ordered) // 2
        median = ordered[middle] if len(ordered) % 2 else (ordered[middle - 1] + ordered[middle]) / 2
        if not close(interval["median"], median):
            fail(f"{what}: median {interval['median']} of {values}")


def check_header(report, offscreen, frame_end):
    for field in ("vendor", "renderer", "version", "program_version", "date", "command_line"):
        if not report.get(field):
            fail(f"{field} missing")
    if not re.fullmatch(r"\d{4}-\d\d-\d\dT\d\d:\d\d:\d\dZ", report["date"]):
        fail(f"date {report['date']}")
    if "--json" not in report["command_line"]:
        fail(f"command line {report['command_line']}")
    for window in ("program", "minimal"):
        bits = report["visual"][window]
        if not bits or min(bits["red"], bits["green"], bits["blue"]) <= 0:
            fail(f"visual of the {window} window: {bits}")
    if report["visual"]["minimal"]["depth"] != 0:
        fail(f"the minimal floor has a depth buffer: {report['visual']['minimal']}")
    if report["visual"]["program"]["depth"] < 16:
        fail(f"the program's depth buffer: {report['visual']['program']}")
    if (report["width"], report["height"]) != (WIDTH, HEIGHT):
        fail(f"size {report['width']}x{report['height']}")
    if report["frame_end"] != frame_end:
        fail(f"frame_end {report['frame_end']}")
    if offscreen and report["video"] != "offscreen":
        fail(f"video {report['video']}")
    if not report["peak_resident_kib"] > 0:
        fail("no peak resident memory")


def check_report(report, offscreen, mode, layer_counts, rounds=ROUNDS, stop="rounds", frame_end="swap"):
    check_header(report, offscreen, frame_end)
    rates = report["frame_rates_measured"]
    if rates != (not offscreen or frame_end != "swap"):
        fail(f"frame_rates_measured {rates} with the {'offscreen' if offscreen else 'X'} driver's {frame_end}")
    runs = report["runs"]
    if [r["layers"] for r in runs] != layer_counts:
        fail(f"layers {[r['layers'] for r in runs]}, wanted {layer_counts}")
    for r in runs:
        if r["mode"] != mode:
            fail(f"mode {r['mode']}")
        taken = r["stop"]["rounds"]
        if r["stop"]["reason"] != stop or (rounds and taken != rounds) or taken < 1:
            fail(f"stop {r['stop']}, wanted {stop} after {rounds or 'some'} rounds")
        if r["main_ratio"] != ("minimal_ratio" if mode == "fill" else "ratio"):
            fail(f"main ratio {r['main_ratio']} in mode {mode}")
        for side in ("program", "ideal", "minimal"):
            figures = r[side]
            if figures["frames"] != FRAMES * taken:
                fail(f"{side}: {figures['frames']} frames, wanted {FRAMES * taken}")
            if not figures["cpu_ms"] > 0:
                fail(f"{side}: no processor time {figures}")
            per_round = figures["per_round"]
            for name in ("cpu_ms", "main_thread_cpu_ms"):
                check_interval(f"{side} {name}", per_round[name])
            if not rates:
                if any(figures[k] is not None for k in ("fps", "mtexel_per_s", "median_ms", "copy_ms")) or \
                        per_round["fps"]["median"] is not None:
                    fail(f"{side}: frame rates of a swap that does not wait: {figures}")
                continue
            if not figures["fps"] > 0 or not figures["min_ms"] <= figures["median_ms"] <= figures["max_ms"]:
                fail(f"{side}: implausible frame times {figures}")
            wanted = r["layers"] * WIDTH * HEIGHT * figures["fps"] / 1e6
            if not close(figures["mtexel_per_s"], wanted):
                fail(f"{side}: {figures['mtexel_per_s']} Mtexel/s, wanted {wanted}")
            for name in ("fps", "mtexel_per_s", "copy_ms"):
                check_interval(f"{side} {name}", per_round[name])
            if not close(per_round["mtexel_per_s"]["median"],
                         r["layers"] * WIDTH * HEIGHT * per_round["fps"]["median"] / 1e6):
                fail(f"{side}: the rounds' fill rate {per_round['mtexel_per_s']} is not their frame rate's")
        if r["program"]["allocations_per_frame"] != 0:
            fail(f"the program's frames allocated: {r['program']['allocations_per_frame']} per frame")
        for floor, key in (("ideal", "ratio"), ("minimal", "minimal_ratio")):
            ratio = r[key]
            if len(ratio["rounds"]) != taken:
                fail(f"{key}: {len(ratio['rounds'])} rounds' ratios, wanted {taken}")
            if not rates:
                if ratio["fps"] is not None or ratio["interval"]["median"] is not None:
                    fail(f"{key}: a ratio of frame rates that measure nothing: {ratio}")
                continue
            if not close(ratio["fps"], r["program"]["fps"] / r[floor]["fps"]):
                fail(f"{key} {ratio['fps']}")
            check_interval(key, ratio["interval"], ratio["rounds"])


def check_progress(stderr, count):
    lines = [line for line in stderr.splitlines() if line.startswith("corvelle-bench: run ")]
    wanted = [f"corvelle-bench: run {i}/{count} done" for i in range(1, count + 1)]
    if [line[:len(w)] for line, w in zip(lines, wanted)] != wanted or len(lines) != count:
        fail(f"progress lines {lines}")


def check_results_files(binary, data, offscreen):
    with tempfile.TemporaryDirectory() as folder:
        for name in ("results.json", "results.CSV"):
            path = os.path.join(folder, name)
            report, _ = run(binary, data, offscreen, ["--layers", "2", "--ideal", "minimal", "--results-file", path])
            if not os.path.isfile(path):
                fail(f"no {name}")
            if name.endswith(".json"):
                with open(path) as f:
                    written = json.load(f)
                if written != report:
                    fail("the JSON results file differs from the report")
                if "ideal" in written["runs"][0]:
                    fail("--ideal minimal measured the ideal loop too")
            else:
                with open(path, newline="") as f:
                    rows = list(csv.DictReader(f))
                if [row["side"] for row in rows] != ["program", "minimal"] or rows[0]["layers"] != "2":
                    fail(f"CSV rows {rows}")
                ratio = report["runs"][0]["minimal_ratio"]
                fields = (("program_ratio", ratio["fps"]), ("ratio_low", ratio["interval"]["low"]),
                          ("ratio_high", ratio["interval"]["high"]), ("rounds", ROUNDS))
                for field, wanted in fields:
                    got = rows[1][field]
                    if (wanted is None) != (got == "") or (wanted is not None and not close(float(got), wanted)):
                        fail(f"CSV {field} {got!r}, the report's {wanted}")
                if rows[1]["main_ratio"] != "yes" or rows[1]["stop"] != "rounds":
                    fail(f"CSV row {rows[1]}")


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
    version = subprocess.run([args.binary, "--version"], capture_output=True, text=True, timeout=30)
    if version.returncode != 0 or not re.fullmatch(r"corvelle-bench \d+\.\d+\.\d+( \(commit \S+\))?\n", version.stdout):
        fail(f"--version: {version.returncode} {version.stdout!r}")
    report, stderr = run(args.binary, args.data, args.offscreen, ["--layers", "0,3"])
    check_report(report, args.offscreen, "default", [0, 3])
    check_progress(stderr, 2)
    # Until precise, with a precision no run meets: it goes on until its time limit, and says so.
    finish = ["--finish"] if args.offscreen else []
    report, stderr = run(args.binary, args.data, args.offscreen,
                         ["--precision", "0.000001", "--time-limit", "2", "--layers", "1"] + finish, rounds=0)
    check_report(report, args.offscreen, "default", [1], rounds=0, stop="time-limit",
                 frame_end="glFinish" if args.offscreen else "swap")
    if report["rounds"] is not None or report["time_limit_s"] != 2:
        fail(f"rounds {report['rounds']}, time limit {report['time_limit_s']}")
    if "(time-limit)" not in stderr:
        fail(f"the progress line does not say what ended the run: {stderr}")
    if args.offscreen:
        _, stderr = run(args.binary, args.data, True, [], rounds=0, status=2)
        if "swap does not wait for the frame" not in stderr:
            fail(f"--offscreen without --rounds or --finish: {stderr}")
    # The fill-rate rule's count for 160 x 120: 100,000,000 / 19,200.
    report, stderr = run(args.binary, args.data, args.offscreen, ["--mode", "fill", "--blur", "horizontal"])
    check_report(report, args.offscreen, "fill", [5208])
    check_progress(stderr, 1)
    check_results_files(args.binary, args.data, args.offscreen)
    return 0


if __name__ == "__main__":
    sys.exit(main())
