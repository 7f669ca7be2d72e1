"""Plots fill rate against layer count from corvelle-bench's JSON, as a PNG drawn with matplotlib.

    corvelle-bench --json --layers 1,2,5,10,20,50,100,150,200,300,400 > fillrate.json
    python3 tools/plot_fillrate.py fillrate.json -o docs/fillrate.png

Several JSON files may be given; their runs are pooled (one point per layer count, the later file
winning). The curves are the megatexels per second drawn by the layers of the program, the ideal
loop and the minimal floor (those of them that the runs measured), each point the median of the
run's rounds with its 95 % interval as an error bar (results without intervals plot their points
alone), over a logarithmic layer axis.
"""
import argparse
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import bench_plotting  # noqa: E402
import bench_results  # noqa: E402

# Drawn in this order, so that the program's curve stays on top where they meet.
CURVES = (("minimal", "#289628", "^", "minimal floor (the layers only, no depth buffer)"),
          ("ideal", "#2850c8", "o", "ideal loop (the same GL work only)"),
          ("program", "#c82828", "s", "program (corvelle Scene::drawFrame)"))


def load_points(paths):
    """{layers: {side: figure}} pooled over the files, and the last file's header."""
    points, meta = {}, {}
    for path in paths:
        with open(path, encoding="utf-8") as f:
            report = json.load(f)
        meta = report
        for run in report.get("runs", []):
            points[run["layers"]] = {side: bench_results.per_round(run[side], "mtexel_per_s")
                                     for side, _, _, _ in CURVES if side in run}
    return sorted(points.items()), meta


def plot(plt, points, meta, out_path):
    figure, axes = plt.subplots(figsize=(9.6, 6.0))
    for side, colour, marker, label in CURVES:
        line = [(count, sides[side]) for count, sides in points if count > 0 and side in sides
                and sides[side]["median"] is not None]
        if not line:
            continue
        xs = [count for count, _ in line]
        ys = [f["median"] for _, f in line]
        low = [f["median"] - f["low"] if f["low"] is not None else 0.0 for _, f in line]
        high = [f["high"] - f["median"] if f["high"] is not None else 0.0 for _, f in line]
        axes.errorbar(xs, ys, yerr=[low, high], color=colour, marker=marker, markersize=5, linewidth=1.8,
                      capsize=3, label=label)
    axes.set_xscale("log")
    ticks = [t for t in (1, 2, 5, 10, 20, 50, 100, 200, 400) if any(t <= c for c, _ in points)]
    axes.set_xticks(ticks, [str(t) for t in ticks])
    axes.set_ylim(bottom=0)
    axes.grid(True, color="#e6e6e6")
    axes.set_axisbelow(True)
    axes.set_xlabel("layers")
    axes.set_ylabel("Mtexel/s of the layers (median of the rounds, 95 % interval)")
    size = f"{meta.get('width', '?')} x {meta.get('height', '?')}"
    axes.set_title(f"Fill rate against layer count, {size}\n{meta.get('renderer', '')}", fontsize=11)
    axes.legend(loc="lower right", fontsize=9)
    figure.tight_layout()
    figure.savefig(out_path, dpi=100)
    plt.close(figure)


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("json", nargs="+", help="corvelle-bench --json output")
    parser.add_argument("-o", "--output", default="fillrate.png")
    args = parser.parse_args(argv)
    plt = bench_plotting.pyplot()
    points, meta = load_points(args.json)
    if not points:
        print("plot_fillrate: no runs in the input", file=sys.stderr)
        return 1
    plot(plt, points, meta, args.output)
    return 0


if __name__ == "__main__":
    sys.exit(main())
