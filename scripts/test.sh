#!/usr/bin/env bash
# Installs what is missing, builds everything with warnings as errors, and runs every test:
# unit and GL tests, end-to-end tests of the built program, and the fuzzers for a bounded time.
# Without a display the tests get an Xvfb of their own.
set -uo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh || exit 1

jobs=$(nproc)
[ "$jobs" -gt 8 ] && jobs=8
status=0

cmake -S . -B build-test -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCORVELLE_WERROR=ON >/dev/null || exit 1
cmake --build build-test -j"$jobs" || exit 1

xvfb_pid=""
cleanup() { [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null; }
trap cleanup EXIT
if [ -z "${DISPLAY:-}" ]; then
  for n in $(seq 70 99); do
    [ -e "/tmp/.X11-unix/X$n" ] || [ -e "/tmp/.X$n-lock" ] && continue
    Xvfb ":$n" -screen 0 1280x1024x24 -nolisten tcp >/dev/null 2>&1 &
    xvfb_pid=$!
    export DISPLAY=":$n"
    for _ in $(seq 50); do [ -e "/tmp/.X11-unix/X$n" ] && break; sleep 0.1; done
    break
  done
fi

echo "== unit, GL and end-to-end tests"
ctest --test-dir build-test --output-on-failure -j2 --timeout 600 || status=1

echo "== fuzzers"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCORVELLE_FUZZ=ON \
  -DCORVELLE_TESTS=OFF -DCORVELLE_BENCH=OFF >/dev/null || exit 1
cmake --build build-fuzz -j"$jobs" || exit 1
ctest --test-dir build-fuzz --output-on-failure -L fuzz --timeout 600 || status=1

exit $status
