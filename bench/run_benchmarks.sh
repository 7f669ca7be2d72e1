#!/usr/bin/env bash
# Builds Corvelle in Release and runs every benchmark: corvelle-bench in fill-rate mode and at the
# start-up settings, the layer sweep with its plot, and the loader benchmarks. Results go to
# <build>/bench-results (text, JSON and the PNG plot). Without a display it starts an Xvfb of its own.
#   bash bench/run_benchmarks.sh            # build folder: build (the project's one, in Release)
#   BUILD_DIR=other bash bench/run_benchmarks.sh
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build}
out="$build/bench-results"

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j"$(nproc)" --target corvelle-bench corvelle-loader-bench
mkdir -p "$out"

source scripts/virtual-display.sh
if [ -z "${DISPLAY:-}" ]; then
  start_virtual_display 1280x1024
fi

echo "== fill-rate mode, 800x600"
"$build/corvelle-bench" --mode fill --frames 6 --rounds 12 | tee "$out/fill.txt"
echo "== start-up settings, 800x600"
"$build/corvelle-bench" --frames 40 --rounds 8 | tee "$out/startup.txt"
echo "== layer sweep 1..400"
"$build/corvelle-bench" --json --layers 1,2,5,10,20,50,100,150,200,300,400 --frames 8 --rounds 6 \
  > "$out/fillrate.json"
python3 tools/plot_fillrate.py "$out/fillrate.json" -o "$out/fillrate.png"
echo "== loaders"
"$build/corvelle-loader-bench" --benchmark_repetitions=3 --benchmark_report_aggregates_only=true \
  | tee "$out/loaders.txt"
echo "results in $out"
