#!/usr/bin/env bash
# Installs what is missing, builds everything in build/ (Release, warnings as errors) and runs
# every test: unit and GL tests, end-to-end tests of the built program, the installed tree and
# the .deb package, and the fuzzers (in build-fuzz/) for a bounded time.
# Without a display the tests get a virtual one (scripts/virtual-display.sh).
set -uo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh || exit 1

jobs=$(nproc)
[ "$jobs" -gt 8 ] && jobs=8
status=0

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DCORVELLE_WERROR=ON >/dev/null || exit 1
cmake --build build -j"$jobs" || exit 1

source scripts/virtual-display.sh
if [ -z "${DISPLAY:-}" ]; then
  start_virtual_display 1280x1024 || exit 1
fi

echo "== unit, GL, end-to-end and package tests"
ctest --test-dir build --output-on-failure --no-tests=error -j2 --timeout 600 || status=1

echo "== fuzzers"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCORVELLE_FUZZ=ON \
  -DCORVELLE_TESTS=OFF -DCORVELLE_BENCH=OFF >/dev/null || exit 1
cmake --build build-fuzz -j"$jobs" || exit 1
ctest --test-dir build-fuzz --output-on-failure --no-tests=error -L fuzz --timeout 600 || status=1

exit $status
