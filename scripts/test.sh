#!/usr/bin/env bash
# Installs what is missing, then runs six phases, each to its end whatever an earlier one did
# (only the web build, which compares with the Release build's program, waits for that build):
#   sources        clang-format 14 on every tracked C++ file, and every path and code name that
#                  docs/architecture.md gives found in the tree (scripts/check-doc-names.py)
#   Release        build/ (Release, warnings as errors): unit and GL tests, end-to-end tests of the
#                  built program, the installed tree and the .deb package (judged by lintian,
#                  appstreamcli and desktop-file-validate: any error or warning fails the run)
#   sanitizers     build-asan/: the unit, GL and end-to-end tests under AddressSanitizer (leaks
#                  included) and UndefinedBehaviorSanitizer
#   Windows        build-win64/: the same tests and end-to-end tests for the Windows program under
#                  Wine; it also makes the zip
#   web            build-web/: its unit tests under node, the pages in headless Chromium on
#                  llvmpipe and SwiftShader
#   fuzzers        build-fuzz/: each fuzzer for a bounded time
# Each phase ends with a line of its outcome and its time; the run ends with the phases that
# failed, if any, and last, alone, the verdict: "phases: 6 passed, 0 failed". The exit code is 0
# only when every phase passed.
# Without a display the tests get a virtual one (scripts/virtual-display.sh).
set -uo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh test || exit 1

jobs=$(nproc)
[ "$jobs" -gt 8 ] && jobs=8

source scripts/virtual-display.sh
if [ -z "${DISPLAY:-}" ]; then
  start_virtual_display 1280x1024 || exit 1
fi

sources() {
  echo "== sources: formatting (clang-format 14 with .clang-format), the architecture notes' names"
  local status=0
  # The tracked sources in a clone; every source outside the build folders in an unpacked copy.
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -z '*.cpp' '*.h'
  else
    find . -path './build*' -prune -o \( -name '*.cpp' -o -name '*.h' \) -type f -print0
  fi | xargs -0 clang-format-14 --dry-run -Werror || status=1
  python3 scripts/check-doc-names.py docs/architecture.md || status=1
  return $status
}

release_built=false
release() {
  echo "== Release build: unit, GL, end-to-end and package tests (lintian, appstreamcli, desktop-file-validate on the .deb)"
  cmake -S . -B build -DCMAKE_BUILD_TYPE=Release -DCORVELLE_WERROR=ON >/dev/null || return 1
  cmake --build build -j"$jobs" || return 1
  release_built=true
  ctest --test-dir build --output-on-failure --no-tests=error -j2 --timeout 600
}

sanitizers() {
  echo "== unit, GL and end-to-end tests under AddressSanitizer (leaks included) and UndefinedBehaviorSanitizer"
  # clang compiles this build in about two thirds of gcc's time; -O1 without debug information keeps
  # it short, and the programs run one process each rather than one per case.
  CC=clang CXX=clang++ cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=None -DCMAKE_C_FLAGS=-O1 -DCMAKE_CXX_FLAGS=-O1 \
    -DCORVELLE_WERROR=ON -DCORVELLE_SANITIZE=ON -DCORVELLE_BENCH=OFF >/dev/null || return 1
  cmake --build build-asan -j"$jobs" || return 1
  # The packages are the Release build's business.
  ctest --test-dir build-asan --output-on-failure --no-tests=error -j2 -L 'unit|gl|e2e' -LE package --timeout 600
}

windows() {
  echo "== Windows build: cross-built with mingw-w64, tested under Wine, packed as a zip"
  local status=0
  cmake -S . -B build-win64 -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake -DCMAKE_BUILD_TYPE=Release \
    -DCORVELLE_WERROR=ON >/dev/null || return 1
  cmake --build build-win64 -j"$jobs" || return 1
  ctest --test-dir build-win64 --output-on-failure --no-tests=error -j2 --timeout 600 || status=1
  (cd build-win64 && cpack -G ZIP >/dev/null) || status=1
  return $status
}

web() {
  echo "== web build: emscripten, its unit tests under node, the pages in headless Chromium"
  if ! $release_built; then
    echo "not run: its page tests compare with the Release build's program, which did not build"
    return 1
  fi
  local status=0
  # The page's frames are compared with the desktop build's program's, made in the same run.
  cmake -S . -B build-web -DCMAKE_TOOLCHAIN_FILE=cmake/emscripten.cmake -DCMAKE_BUILD_TYPE=Release \
    -DCORVELLE_WERROR=ON -DCORVELLE_NATIVE_PROGRAM="$PWD/build/corvelle" >/dev/null || return 1
  cmake --build build-web -j"$jobs" || return 1
  # The browser driver, exactly as locked; it downloads no browser (the tests use Debian's chromium).
  (cd tests/web && npm ci --ignore-scripts --no-audit --no-fund --loglevel=error) || status=1
  ctest --test-dir build-web --output-on-failure --no-tests=error -j2 --timeout 600 || status=1
  return $status
}

fuzzers() {
  echo "== fuzzers"
  CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCORVELLE_FUZZ=ON \
    -DCORVELLE_TESTS=OFF -DCORVELLE_BENCH=OFF >/dev/null || return 1
  cmake --build build-fuzz -j"$jobs" || return 1
  # Two at a time: each fuzzes for its own fixed time, on a core of its own.
  ctest --test-dir build-fuzz --output-on-failure --no-tests=error -j2 -L fuzz --timeout 600
}

# One line a phase for the summary: outcome, minutes and seconds, name.
summary=()
failed=()
for phase in sources release sanitizers windows web fuzzers; do
  started=$SECONDS
  if "$phase"; then outcome=passed; else outcome=FAILED; failed+=("$phase"); fi
  took=$((SECONDS - started))
  line=$(printf '%-6s %3dm%02ds  %s' "$outcome" $((took / 60)) $((took % 60)) "$phase")
  echo "== $line"
  summary+=("$line")
done

echo
echo "== phases"
printf '%s\n' "${summary[@]}"
for phase in "${failed[@]}"; do
  echo "failed: $phase"
done
echo "phases: $((${#summary[@]} - ${#failed[@]})) passed, ${#failed[@]} failed"
[ ${#failed[@]} -eq 0 ]
