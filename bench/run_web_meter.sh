#!/usr/bin/env bash
# The browser's fill rate beside the driver's: builds the page (build-web/) and the desktop bench
# (build/), then runs the page's meter in headless Chromium on llvmpipe and on SwiftShader (the
# program in fill-rate mode and the minimal WebGL fill page, in turns, with their ratio) and the
# desktop program in fill-rate mode on the same machine. Results (text and JSON) go to
# build-web/bench-results. Without a display the desktop run gets an Xvfb of its own.
#   bash bench/run_web_meter.sh            # 800x600, 10 frames a round, 5 rounds
#   FRAMES=6 ROUNDS=3 bash bench/run_web_meter.sh
set -euo pipefail
cd "$(dirname "$0")/.."
frames=${FRAMES:-10}
rounds=${ROUNDS:-5}
out=build-web/bench-results

run() {
  echo "+ $*" >&2
  "$@"
}

echo "== building the page (build-web/) and the desktop bench (build/)" >&2
run cmake -S . -B build-web -DCMAKE_TOOLCHAIN_FILE=cmake/emscripten.cmake -DCMAKE_BUILD_TYPE=Release >/dev/null
run cmake --build build-web -j"$(nproc)" --target corvelle_page
run cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
run cmake --build build -j"$(nproc)" --target corvelle-bench
(cd tests/web && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error)
mkdir -p "$out"

for renderer in llvmpipe swiftshader; do
  echo "== the page's meter in headless Chromium on $renderer" >&2
  run node bench/web_meter.js build-web/page "$renderer" "$out/web-$renderer.json" \
    "frames=$frames&rounds=$rounds&warmup=3&width=800&height=600" | tee "$out/web-$renderer.txt"
done

source scripts/virtual-display.sh
if [ -z "${DISPLAY:-}" ]; then
  start_virtual_display 1280x1024
fi
echo "== the desktop program in fill-rate mode on the same machine" >&2
run build/corvelle-bench --mode fill --frames "$frames" --rounds "$rounds" --results-file "$out/native-fill.json" \
  | tee "$out/native-fill.txt"
