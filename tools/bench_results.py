"""Results files of corvelle-bench and of the page's meter, as rows to set side by side.

A results file is corvelle-bench's JSON (--json or --results-file), the meter page's
(window.corvelleMeter, bench/web_meter.js), or a collection of either:
{"kind": "corvelle-results", "results": [{"name": ..., "result": ...}, ...]}, as
bench/run_web_meter.sh writes. Each figure is a median with its 95 % interval,
{"median", "low", "high"}, low and high None where there were too few rounds. The meter page reads
the same files the same way (web/bench_results.js).
"""
import json
import math
import re

COLLECTION = "corvelle-results"


class NotResults(ValueError):
    pass


def _number(value):
    return value if isinstance(value, (int, float)) and not isinstance(value, bool) and math.isfinite(value) else None


def figure(interval):
    if isinstance(interval, dict):
        return {"median": _number(interval.get("median")), "low": _number(interval.get("low")),
                "high": _number(interval.get("high"))}
    return {"median": _number(interval), "low": None, "high": None}


def per_round(side, key):
    """A side's figure as the median of its rounds, or for results without rounds the figure alone."""
    return figure((side.get("per_round") or {}).get(key, side.get(key)))


def browser_name(user_agent):
    found = re.search(r"(HeadlessChrome|Chromium|Chrome|Firefox|Safari)/([\d.]+)", user_agent or "")
    return f"{found.group(1)} {found.group(2).split('.')[0]}" if found else "a browser"


def _desktop_rows(result, name):
    m = result.get("machine") or {}
    processors = f"{m['processors']} × {m.get('processor') or 'processors'}" if m.get("processors") else m.get("processor")
    machine = ", ".join(part for part in (m.get("host"), processors) if part) or "unknown machine"
    rows = []
    for run in result.get("runs", []):
        sides = [{"name": "program", "mtexel": per_round(run["program"], "mtexel_per_s")}]
        ratios = []
        for key, side, floor in (("minimal_ratio", "minimal", "minimal floor"), ("ratio", "ideal", "ideal loop")):
            if side not in run:
                continue
            sides.append({"name": floor, "mtexel": per_round(run[side], "mtexel_per_s")})
            ratio = run.get(key) or {}
            ratios.append({"name": f"program / {floor}", "interval": figure(ratio.get("interval", ratio.get("round_median"))),
                           "main": run.get("main_ratio") == key})
        stop = run.get("stop") or {}
        rows.append({"name": name or f"corvelle-bench {result.get('date', '')}".strip(), "source": "desktop",
                     "machine": machine, "renderer": result.get("renderer", "unknown"),
                     "size": f"{result.get('width')}x{result.get('height')}", "what": f"{run['mode']}, {run['layers']} layers",
                     "sides": sides, "ratios": ratios, "rounds": stop.get("rounds"), "stop": stop.get("reason", "")})
    return rows


def _meter_rows(meter, name):
    if meter.get("state") not in (None, "done"):
        raise NotResults(f"a meter run that {meter['state']}" + (f": {meter['error']}" if meter.get("error") else ""))
    m = meter.get("machine") or {}
    intervals = meter.get("intervals") or {}
    median = meter.get("median") or {}

    def side(key):
        return figure((intervals.get(key) or {}).get("mtexelsPerSecond", (median.get(key) or {}).get("mtexelsPerSecond")))
    machine = ", ".join(part for part in (f"{m['processors']} processors" if m.get("processors") else "",
                                          browser_name(m.get("userAgent"))) if part)
    return [{"name": name or f"page meter {meter.get('date', '')}".strip(), "source": "page", "machine": machine,
             "renderer": meter.get("renderer", "unknown"), "size": f"{meter.get('width')}x{meter.get('height')}",
             "what": f"fill, {meter.get('layers')} layers",
             "sides": [{"name": "program", "mtexel": side("program")}, {"name": "fill page", "mtexel": side("fill")}],
             "ratios": [{"name": "program / fill page", "interval": figure(intervals.get("ratio", median.get("ratio"))),
                         "main": True}],
             "rounds": len(meter.get("rounds") or []), "stop": (meter.get("stop") or {}).get("reason", "")}]


def rows_of(result, name=""):
    if not isinstance(result, dict):
        raise NotResults("not a results object")
    if result.get("kind") == COLLECTION and isinstance(result.get("results"), list):
        return [row for entry in result["results"] for row in rows_of(entry.get("result"), entry.get("name") or name)]
    if result.get("kind") == "corvelle-meter" or (isinstance(result.get("rounds"), list) and "renderer" in result
                                                  and "runs" not in result):
        return _meter_rows(result, name)
    if isinstance(result.get("runs"), list):
        return _desktop_rows(result, name)
    raise NotResults("neither corvelle-bench results nor the meter's")


def load(path):
    """The parsed file; NotResults with the reason when it cannot be read as JSON."""
    try:
        with open(path, encoding="utf-8") as f:
            return json.load(f)
    except (OSError, UnicodeDecodeError, json.JSONDecodeError) as error:
        raise NotResults(str(error)) from error


def interval_text(f, digits):
    if f["median"] is None:
        return "—"
    text = f"{f['median']:.{digits}f}"
    return f"{text} [too few rounds]" if f["low"] is None else f"{text} [{f['low']:.{digits}f}, {f['high']:.{digits}f}]"


def table(rows):
    header = ["results", "machine", "driver (GL_RENDERER)", "size", "run", "program Mtexel/s", "floors Mtexel/s",
              "ratios", "rounds"]
    lines = []
    for r in rows:
        rounds = "?" if r["rounds"] is None else str(r["rounds"])
        if r["stop"]:
            rounds += f" ({r['stop']})"
        lines.append([r["name"], r["machine"], r["renderer"], r["size"], r["what"],
                      interval_text(r["sides"][0]["mtexel"], 1),
                      "; ".join(f"{s['name']} {interval_text(s['mtexel'], 1)}" for s in r["sides"][1:]),
                      "; ".join(f"{q['name']} {interval_text(q['interval'], 3)}{' (main)' if q['main'] else ''}"
                                for q in r["ratios"]),
                      rounds])
    return header, lines
