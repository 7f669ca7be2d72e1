#!/usr/bin/env bash
# Builds Corvelle in Release and runs every benchmark: corvelle-bench in fill-rate mode and at the
# start-up settings, the layer sweep with its plot, and the loader benchmarks. Results go to
# <build>/bench-results (text, JSON and the PNG plot). Without a display it starts an Xvfb of its own.
#   bash bench/run_benchmarks.sh            # build folder: build-release
#   BUILD_DIR=build bash bench/run_benchmarks.sh
set -euo pipefail
cd "$(dirname "$0")/.."
build=${BUILD_DIR:-build-release}
out="$build/bench-results"

cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build "$build" -j"$(nproc)" --target corvelle-bench corvelle-loader-bench
mkdir -p "$out"

xvfb_pid=""
cleanup() { [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true; }
trap cleanup EXIT
if [ -z "${DISPLAY:-}" ]; then
  exec 3< <(Xvfb -displayfd 1 -screen 0 1280x1024x24 -nolisten tcp 2>/dev/null)
  xvfb_pid=$!
  read -r -t 10 number <&3
  export DISPLAY=":$number"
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
