#!/usr/bin/env bash
# The browser's fill rate beside the driver's, in one results file and one picture: builds the page
# (build-web/) and the desktop bench (build/), then runs the page's meter in headless Chromium on
# llvmpipe and on SwiftShader (the program in fill-rate mode and the minimal WebGL fill page, in
# turns, with their ratio) and the desktop program in fill-rate mode on the same machine, each
# until its main ratio's 95 % interval is within 2 % or its time limit; then sets them side by side.
# Results in build-web/bench-results: meter.json (all three), meter.png (the picture), meter.txt
# (the table), and each run's own report. Without a display the desktop run gets an Xvfb of its own.
#   bash bench/run_web_meter.sh                    # until precise, at most 60 s a run
#   ROUNDS=8 bash bench/run_web_meter.sh           # a fixed count of rounds instead
#   TIME_LIMIT=120 PRECISION=1 bash bench/run_web_meter.sh
set -euo pipefail
cd "$(dirname "$0")/.."
out=build-web/bench-results
parts="$out/parts"

run() {
  echo "+ $*" >&2
  "$@"
}

query="width=800&height=600"
desktop=(--mode fill -s 800x600)
if [ -n "${ROUNDS:-}" ]; then
  query+="&rounds=$ROUNDS"
  desktop+=(--rounds "$ROUNDS")
fi
if [ -n "${TIME_LIMIT:-}" ]; then
  query+="&timeLimit=$TIME_LIMIT"
  desktop+=(--time-limit "$TIME_LIMIT")
fi
if [ -n "${PRECISION:-}" ]; then
  query+="&precision=$PRECISION"
  desktop+=(--precision "$PRECISION")
fi

echo "== building the page (build-web/) and the desktop bench (build/)" >&2
run cmake -S . -B build-web -DCMAKE_TOOLCHAIN_FILE=cmake/emscripten.cmake -DCMAKE_BUILD_TYPE=Release >/dev/null
run cmake --build build-web -j"$(nproc)" --target corvelle_page
run cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
run cmake --build build -j"$(nproc)" --target corvelle-bench
(cd tests/web && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
mkdir -p "$parts"

for renderer in llvmpipe swiftshader; do
  echo "== the page's meter in headless Chromium on $renderer" >&2
  run node bench/web_meter.js build-web/page "$renderer" "$parts/page-$renderer.json" "$query" \
    | tee "$out/page-$renderer.txt"
done

source scripts/virtual-display.sh
if [ -z "${DISPLAY:-}" ]; then
  start_virtual_display 1280x1024
fi
echo "== the desktop program in fill-rate mode on the same machine" >&2
run build/corvelle-bench "${desktop[@]}" --results-file "$parts/desktop.json" | tee "$out/desktop.txt"

echo "== side by side: $out/meter.json, $out/meter.png" >&2
run python3 tools/compare_results.py "page, llvmpipe=$parts/page-llvmpipe.json" \
  "page, SwiftShader=$parts/page-swiftshader.json" "desktop=$parts/desktop.json" \
  -o "$out/meter.png" --merged "$out/meter.json" | tee "$out/meter.txt"
rm -r "$parts"
