"""Results of corvelle-bench and of the page's meter side by side: machine, driver (GL_RENDERER),
size, the program's and each floor's fill rate and the ratios, each the median of its rounds with
its 95 % interval; as a table on standard output and as one picture (PNG).

    python3 tools/compare_results.py a.json b.json ... [-o comparison.png] [--merged all.json]

Each file is corvelle-bench's JSON (--json or --results-file), the meter page's (bench.html's
download, bench/web_meter.js), or a collection of either (--merged writes one). A file given as
NAME=PATH is shown as NAME; otherwise by its file name. Exit code 1 when a file is not results.
"""
import argparse
import json
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import bench_plotting  # noqa: E402
import bench_results  # noqa: E402

COLOURS = {"program": "#c82828", "minimal floor": "#289628", "fill page": "#289628", "ideal loop": "#2850c8"}


def text_table(header, lines):
    widths = [max(len(cells[i]) for cells in [header] + lines) for i in range(len(header))]
    out = []
    for cells in [header, ["-" * w for w in widths]] + lines:
        out.append("  ".join(cell.ljust(w) for cell, w in zip(cells, widths)).rstrip())
    return "\n".join(out) + "\n"


def error_bar(f):
    """matplotlib's lower and upper reach of an interval about its median (0 without one)."""
    if f["low"] is None:
        return [0.0], [0.0]
    return [f["median"] - f["low"]], [f["high"] - f["median"]]


def draw(plt, rows, out_path):
    height = 1.2 + 0.55 * sum(len(r["sides"]) + 1 for r in rows)
    figure, (rates, ratios) = plt.subplots(1, 2, figsize=(13, height), gridspec_kw={"width_ratios": [3, 2]},
                                           sharey=True)
    positions, labels, y = [], [], 0.0
    for r in rows:
        for s in r["sides"]:
            f = s["mtexel"]
            if f["median"] is not None:
                low, high = error_bar(f)
                rates.barh(y, f["median"], xerr=[low, high], color=COLOURS.get(s["name"], "#888888"),
                           capsize=3, height=0.8)
            positions.append(y)
            labels.append(f"{r['name']}: {s['name']}" if s is r["sides"][0] else s["name"])
            y += 1
        main = next((q for q in r["ratios"] if q["main"]), None)
        if main and main["interval"]["median"] is not None:
            low, high = error_bar(main["interval"])
            middle = y - (len(r["sides"]) + 1) / 2
            ratios.errorbar(main["interval"]["median"], middle, xerr=[low, high], fmt="o", color="#c82828",
                            capsize=4)
            ratios.annotate(f"{bench_results.interval_text(main['interval'], 3)}\n{main['name']}",
                            (main["interval"]["median"], middle), textcoords="offset points", xytext=(0, 8),
                            ha="center", fontsize=8)
        ratios.axhline(y, color="#dddddd", linewidth=0.8)
        rates.axhline(y, color="#dddddd", linewidth=0.8)
        y += 0.6
    for axes in (rates, ratios):
        axes.set_axisbelow(True)
    rates.set_yticks(positions, labels, fontsize=8)
    rates.invert_yaxis()
    rates.set_xlabel("Mtexel/s: the median of the rounds, and its 95 % interval")
    rates.grid(axis="x", color="#eeeeee")
    ratios.axvline(1.0, color="#888888", linestyle="--", linewidth=1)
    # Room either side for the labels, 1 always in sight.
    ends = [v for r in rows for q in r["ratios"] if q["main"]
            for v in (q["interval"]["low"], q["interval"]["high"], q["interval"]["median"]) if v is not None]
    low, high = min(ends + [1.0]), max(ends + [1.0])
    margin = max(0.02, 0.25 * (high - low))
    ratios.set_xlim(low - margin, high + margin)
    ratios.set_xlabel("main ratio (program / floor), its 95 % interval")
    ratios.grid(axis="x", color="#eeeeee")
    subtitle = "; ".join(sorted({f"{r['renderer']} ({r['machine']})" for r in rows}))
    figure.suptitle("Fill rate side by side", fontsize=12)
    figure.text(0.5, 0.005, subtitle, ha="center", fontsize=7, color="#555555", wrap=True)
    figure.tight_layout(rect=(0, 0.03, 1, 1))
    figure.savefig(out_path, dpi=100)
    plt.close(figure)


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("files", nargs="+", help="results files, each PATH or NAME=PATH")
    parser.add_argument("-o", "--output", help="the picture (PNG)")
    parser.add_argument("--merged", help="also write every given result into one collection file (JSON)")
    args = parser.parse_args(argv)
    # Before anything is written: without matplotlib here, the tool may run again under another python3.
    plt = bench_plotting.pyplot() if args.output else None
    rows, collection, failed = [], [], False
    for given in args.files:
        name, path = given.split("=", 1) if "=" in given and not os.path.exists(given) else (os.path.basename(given), given)
        try:
            result = bench_results.load(path)
            rows.extend(bench_results.rows_of(result, name))
        except bench_results.NotResults as error:
            print(f"compare_results: {path}: {error}", file=sys.stderr)
            failed = True
            continue
        collection.append({"name": name, "result": result})
    if failed:
        return 1
    header, lines = bench_results.table(rows)
    sys.stdout.write(text_table(header, lines))
    if args.output:
        draw(plt, rows, args.output)
    if args.merged:
        with open(args.merged, "w", encoding="utf-8") as f:
            json.dump({"kind": bench_results.COLLECTION, "results": collection}, f, indent=1)
            f.write("\n")
    return 0


if __name__ == "__main__":
    sys.exit(main())
