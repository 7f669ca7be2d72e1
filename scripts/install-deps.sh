#!/usr/bin/env bash
# Installs the Debian 12 packages Corvelle needs, by purpose, skipping those present:
#   bash scripts/install-deps.sh run        build the program in build/ and play it
#   bash scripts/install-deps.sh run web    and build the page in build-web/ and serve it
#   bash scripts/install-deps.sh test       everything: run, web and every test's tools (the default)
#   bash scripts/install-deps.sh --list SET...   the packages of those sets, one a line; installs nothing
# As root it calls apt-get itself, otherwise through sudo; either way without questions
# (DEBIAN_FRONTEND reaches apt-get through `env`, since sudo's env_reset drops it).
set -euo pipefail

# Each set is named as apt installs it without recommends: a package that the program or a test
# uses at run time is named even when something else happens to bring it.

# Configuring build/ (the tests and benchmarks are configured there too, so their configure-time
# needs are here: GoogleTest, Google Benchmark, GLU, Python) and building and playing the program.
run=(
  build-essential cmake pkg-config git   # git: the source commit in --version
  libsdl2-dev libgl-dev libglu1-mesa-dev libgl1-mesa-dri zlib1g-dev
  libfast-float-dev                      # the decimal conversions, header-only
  libboost-math-dev                      # the benchmark's and the meter page's 95 % intervals, header-only
  libgtest-dev libbenchmark-dev python3
  xfonts-base                            # the X core fonts of SDL's message boxes
)

# The page: emscripten, GoogleTest's sources for the web build's tests, and node to serve it
# (asked for by its command below).
web=(
  emscripten googletest
)

# Every test, check and package of scripts/test.sh, on top of run and web.
test=(
  clang libclang-rt-14-dev clang-format-14 # build-asan/, build-fuzz/ and the format check
  libstb-dev                               # the loader benchmarks' reference decoder
  libfreetype-dev fonts-dejavu-core        # the font's generator, and the font's notice the tests compare
  xvfb xdotool x11-utils locales
  libxtst6 libxdamage1                     # the end-to-end tests: keys through XTEST, frames counted by Damage
  stress-ng                                # scripts/loaded-e2e.sh: the tests on a busy machine
  python3-matplotlib                       # the benchmark tools' pictures (tools/compare_results.py, plot_fillrate.py)
  dpkg-dev file                            # cpack -G DEB: dpkg-shlibdeps, and file to find the programs
  lintian appstream desktop-file-utils man-db   # the package's checks, and its manual pages read with man
  g++-mingw-w64-x86-64-posix libz-mingw-w64-dev # the Windows build (GoogleTest from googletest's sources)
  wine wine64 libgl1 libxrandr2                 # its tests: Wine, the libGL its opengl32 loads, display modes
  chromium libegl1 libegl-mesa0                 # the page's tests: headless Chromium, Mesa's EGL for llvmpipe
)

usage() {
  echo "usage: bash scripts/install-deps.sh [--list] [run] [web] [test]" >&2
  exit 2
}

list=""
sets=()
for word in "$@"; do
  case "$word" in
  --list) list=1 ;;
  run | web | test) sets+=("$word") ;;
  *) usage ;;
  esac
done
[ ${#sets[@]} -eq 0 ] && sets=(test)

packages=()
web_wanted="" test_wanted=""
for set in "${sets[@]}"; do
  case "$set" in
  run) packages+=("${run[@]}") ;;
  web)
    packages+=("${run[@]}" "${web[@]}")
    web_wanted=1
    ;;
  test)
    packages+=("${run[@]}" "${web[@]}" "${test[@]}")
    web_wanted=1 test_wanted=1
    ;;
  esac
done

# node (the page's server, emscripten's own runtime) and npm (the browser tests' driver, installed
# from tests/web/package-lock.json). A fresh Debian 12 gets Debian's nodejs (18) and Debian's npm.
# NodeSource's nodejs (20.x), found on some machines, carries its own npm and conflicts with
# Debian's npm package: so both are asked for by their commands, and a package only where its
# command is missing. A list names them as a fresh system would install them.
if [ -n "$web_wanted" ] && { [ -n "$list" ] || ! command -v node >/dev/null 2>&1; }; then
  packages+=(nodejs)
fi
if [ -n "$test_wanted" ] && { [ -n "$list" ] || ! command -v npm >/dev/null 2>&1; }; then
  packages+=(npm)
fi

# Each package once, in the order first named.
declare -A seen=()
unique=()
for p in "${packages[@]}"; do
  [ -n "${seen[$p]:-}" ] && continue
  seen[$p]=1
  unique+=("$p")
done

if [ -n "$list" ]; then
  printf '%s\n' "${unique[@]}"
  exit 0
fi

missing=()
for p in "${unique[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=()
[ "$(id -u)" -ne 0 ] && sudo=(sudo)
echo "Installing (${sets[*]}): ${missing[*]}"
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
"${sudo[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"
