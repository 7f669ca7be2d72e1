#!/usr/bin/env bash
# Builds Corvelle in Release and runs every benchmark: corvelle-bench in fill-rate mode and at the
# start-up settings against both floors (at the machine's threads and pinned to two cores), each
# until its main ratio's 95 % interval is within 2 % or its time limit, the parts of the program's
# frame one at a time on the minimal floor, the layer sweep with its plot, the runs side by side,
# and the loader benchmarks. Results go to <build>/bench-results (text, JSON, CSV and the PNG
# pictures). Without a display it starts an Xvfb of its own. Each step says what it runs.
#   bash bench/run_benchmarks.sh            # build folder: build (the project's one, in Release)
#   BUILD_DIR=other bash bench/run_benchmarks.sh
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
out="$build/bench-results"

# Prints a command, then runs it.
run() {
  echo "+ $*" >&2
  "$@"
}

echo "== building $build (Release)" >&2
run cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
run cmake --build "$build" -j"$(nproc)" --target corvelle-bench corvelle-loader-bench
mkdir -p "$out"

source scripts/virtual-display.sh
if [ -z "${DISPLAY:-}" ]; then
  start_virtual_display 1280x1024
  echo "== started Xvfb on $DISPLAY" >&2
fi
bench="$build/corvelle-bench"
echo "== $("$bench" --version), $(nproc) processors, results in $out" >&2

echo "== fill-rate mode, 800x600, all threads, then pinned to cores 0 and 1" >&2
run "$bench" --mode fill --results-file "$out/fill.json" | tee "$out/fill.txt"
# A fill-rate frame on two cores is about half a second: two minutes for enough rounds.
run taskset -c 0,1 "$bench" --mode fill --time-limit 120 --results-file "$out/fill-2cores.json" \
  | tee "$out/fill-2cores.txt"
echo "== start-up settings, 800x600, all threads, then pinned to cores 0 and 1" >&2
run "$bench" --results-file "$out/startup.json" | tee "$out/startup.txt"
run taskset -c 0,1 "$bench" --results-file "$out/startup-2cores.json" | tee "$out/startup-2cores.txt"
echo "== fill-rate mode against the minimal floor doing one part of the program's frame" >&2
for part in depth clears text matrices; do
  run "$bench" --mode fill --ideal minimal --minimal-with "$part" \
    --results-file "$out/fill-with-$part.json" | tee "$out/fill-with-$part.txt"
done
echo "== layer sweep 1..400, a fixed 8 rounds a count" >&2
run "$bench" --json --layers 1,2,5,10,20,50,100,150,200,300,400 --frames 8 --rounds 8 \
  --results-file "$out/fillrate.csv" > "$out/fillrate.json"
run python3 tools/plot_fillrate.py "$out/fillrate.json" -o "$out/fillrate.png"
echo "== the runs side by side" >&2
run python3 tools/compare_results.py "fill=$out/fill.json" "fill, 2 cores=$out/fill-2cores.json" \
  "start-up=$out/startup.json" "start-up, 2 cores=$out/startup-2cores.json" -o "$out/comparison.png" \
  | tee "$out/comparison.txt"
echo "== loaders" >&2
run "$build/corvelle-loader-bench" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true \
  | tee "$out/loaders.txt"
echo "== results in $out" >&2
