#!/usr/bin/env bash
# Installs what is missing, checks the formatting, builds everything in build/ (Release, warnings
# as errors) and runs every test: unit and GL tests, end-to-end tests of the built program, the
# installed tree and the .deb package (judged by lintian, appstreamcli and desktop-file-validate:
# any error or warning fails the run), the unit, GL and end-to-end tests again under the
# sanitizers with leak detection (in build-asan/), the same tests and end-to-end tests for the
# Windows program (build-win64/, under Wine; it also makes the zip), the web build (build-web/: its
# unit tests under node, the pages in headless Chromium on llvmpipe and SwiftShader), and the
# fuzzers (in build-fuzz/) for a bounded time.
# Without a display the tests get a virtual one (scripts/virtual-display.sh).
set -uo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh test || exit 1

jobs=$(nproc)
[ "$jobs" -gt 8 ] && jobs=8
status=0

echo "== formatting (clang-format 14 with .clang-format)"
# The tracked sources in a clone; every source outside the build folders in an unpacked copy.
if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
  git ls-files -z '*.cpp' '*.h'
else
  find . -path './build*' -prune -o \( -name '*.cpp' -o -name '*.h' \) -type f -print0
fi | xargs -0 clang-format-14 --dry-run -Werror || status=1

cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DCORVELLE_WERROR=ON >/dev/null || exit 1
cmake --build build -j"$jobs" || exit 1

source scripts/virtual-display.sh
if [ -z "${DISPLAY:-}" ]; then
  start_virtual_display 1280x1024 || exit 1
fi

echo "== unit, GL, end-to-end and package tests (lintian, appstreamcli, desktop-file-validate on the .deb)"
ctest --test-dir build --output-on-failure --no-tests=error -j2 --timeout 600 || status=1

echo "== unit, GL and end-to-end tests under AddressSanitizer (leaks included) and UndefinedBehaviorSanitizer"
# clang compiles this build in about two thirds of gcc's time; -O1 without debug information keeps
# it short, and the programs run one process each rather than one per case.
CC=clang CXX=clang++ cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=None -DCMAKE_C_FLAGS=-O1 -DCMAKE_CXX_FLAGS=-O1 \
  -DCORVELLE_WERROR=ON -DCORVELLE_SANITIZE=ON -DCORVELLE_BENCH=OFF >/dev/null || exit 1
cmake --build build-asan -j"$jobs" || exit 1
# The packages are the Release build's business.
ctest --test-dir build-asan --output-on-failure --no-tests=error -j2 -L 'unit|gl|e2e' -LE package --timeout 600 || status=1

echo "== Windows build: cross-built with mingw-w64, tested under Wine, packed as a zip"
cmake -S . -B build-win64 -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DCMAKE_BUILD_TYPE=Release \
  -DCORVELLE_WERROR=ON >/dev/null || exit 1
cmake --build build-win64 -j"$jobs" || exit 1
ctest --test-dir build-win64 --output-on-failure --no-tests=error -j2 --timeout 600 || status=1
(cd build-win64 && cpack -G ZIP >/dev/null) || status=1

echo "== web build: emscripten, its unit tests under node, the pages in headless Chromium"
# The page's frames are compared with the desktop build's program's, made in the same run.
cmake -S . -B build-web -DCMAKE_TOOLCHAIN_FILE=cmake/emscripten.cmake -DCMAKE_BUILD_TYPE=Release \
  -DCORVELLE_WERROR=ON -DCORVELLE_NATIVE_PROGRAM="$PWD/build/corvelle" >/dev/null || exit 1
cmake --build build-web -j"$jobs" || exit 1
# The browser driver, exactly as locked; it downloads no browser (the tests use Debian's chromium).
(cd tests/web && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error) || status=1
ctest --test-dir build-web --output-on-failure --no-tests=error -j2 --timeout 600 || status=1

echo "== fuzzers"
CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCORVELLE_FUZZ=ON \
  -DCORVELLE_TESTS=OFF -DCORVELLE_BENCH=OFF >/dev/null || exit 1
cmake --build build-fuzz -j"$jobs" || exit 1
ctest --test-dir build-fuzz --output-on-failure --no-tests=error -L fuzz --timeout 600 || status=1

exit $status
