#!/usr/bin/env bash
# Installs what is missing for playing, builds the program in build/ (the one build folder of the
# program, its tests and benchmarks, in Release) and starts it in the repository root, where data/ is.
#   bash scripts/run.sh          # the desktop program
#   bash scripts/run.sh --web    # the page: builds build-web/ and serves its page/ folder on the
#                                # loopback (CORVELLE_PORT, 8080 unless given) until interrupted
set -euo pipefail
cd "$(dirname "$0")/.."
case "${1:-}" in
"") ;;
--web) web=1 ;;
*)
  echo "usage: bash scripts/run.sh [--web]" >&2
  exit 2
  ;;
esac
# Only what playing needs: the run set, and the web set for the page (scripts/install-deps.sh);
# scripts/test.sh installs the rest.
if [ -n "${web:-}" ]; then
  bash scripts/install-deps.sh run web
  cmake -S . -B build-web -DCMAKE_TOOLCHAIN_FILE=cmake/emscripten.cmake -DCMAKE_BUILD_TYPE=Release >/dev/null
  cmake --build build-web -j"$(nproc)" --target corvelle_page
  exec node scripts/serve-page.js build-web/page "${CORVELLE_PORT:-8080}"
fi
bash scripts/install-deps.sh run
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j"$(nproc)" --target corvelle
exec ./build/corvelle
