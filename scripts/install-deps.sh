#!/usr/bin/env bash
# Installs the Debian 12 packages Corvelle needs to build, run and test, skipping those present.
set -euo pipefail

# Counted as apt installs them here, without recommends: a package that the program or a test
# uses at run time is named even when something else happens to bring it.
packages=(
  build-essential cmake pkg-config git    # git: the source commit in --version, the format check's file list
  libsdl2-dev libgl-dev libglu1-mesa-dev libgl1-mesa-dri
  googletest libgtest-dev libbenchmark-dev libstb-dev zlib1g-dev
  libboost-math-dev      # the benchmarks' and the meter page's 95 % intervals (Boost.Math, header-only)
  python3-matplotlib     # the benchmark tools' pictures: tools/compare_results.py, tools/plot_fillrate.py
  libfreetype-dev fonts-dejavu-core
  clang libclang-rt-14-dev clang-format-14
  xvfb xdotool x11-utils python3 locales
  libxtst6 libxdamage1   # the end-to-end tests: keys through XTEST, frames counted by Damage
  stress-ng              # scripts/loaded-e2e.sh: the tests on a busy machine
  xfonts-base            # the X core fonts of SDL's message boxes
  dpkg-dev file          # cpack -G DEB: dpkg-shlibdeps, and file to find the programs
  lintian appstream desktop-file-utils man-db   # the package's checks, and its manual pages read with man
  g++-mingw-w64-x86-64-posix libz-mingw-w64-dev  # the Windows build (GoogleTest from googletest's sources)
  wine wine64 libgl1 libxrandr2                  # its tests: Wine, the libGL its opengl32 loads, display modes
  emscripten                                     # the web build (build-web/), its tests under node
  chromium libegl1 libegl-mesa0                  # the page's tests: headless Chromium, Mesa's EGL for llvmpipe
)

# node and npm (the browser tests' driver, installed from tests/web/package-lock.json). A fresh
# Debian 12 gets Debian's nodejs (18) and Debian's npm. NodeSource's nodejs (20.x), found on some
# machines, carries its own npm and conflicts with Debian's npm package: so both are asked for by
# their commands, and a package only where its command is missing.
command -v node >/dev/null 2>&1 || packages+=(nodejs)
command -v npm >/dev/null 2>&1 || packages+=(npm)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
