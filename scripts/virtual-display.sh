#!/usr/bin/env bash
# The project's one way to a virtual X display: a private Xvfb on a display number that the
# server itself finds free (-displayfd), so runs side by side never race for a number.
#
# Run, it becomes the server and writes the display number and a line feed on standard output
# once the server accepts clients; it runs until terminated (SIGTERM stops the server):
#   bash scripts/virtual-display.sh [WIDTHxHEIGHT[xDEPTH]] [Xvfb options...]   # default 1280x1024x24
# Sourced, it offers a function for scripts that want a display for the rest of their run:
#   source scripts/virtual-display.sh
#   start_virtual_display 1280x1024   # exports DISPLAY; the server stops when the script exits
# The end-to-end harness (tests/e2e/corvelle_e2e.py) and the memory test (tests/memory_xvfb.cpp)
# run it; scripts/test.sh and bench/run_benchmarks.sh source it.

virtual_display_server() {
  local screen=${1:-1280x1024x24}
  [[ $screen =~ ^[0-9]+x[0-9]+$ ]] && screen="${screen}x24"
  if ! [[ $screen =~ ^[0-9]+x[0-9]+x[0-9]+$ ]]; then
    echo "virtual-display.sh: screen size $screen is not WIDTHxHEIGHT[xDEPTH]" >&2
    return 2
  fi
  shift
  # -noreset: the server stays as it is when its last client leaves, as test runs expect.
  exec Xvfb -displayfd 1 -screen 0 "$screen" -nolisten tcp -noreset "$@" 2>/dev/null
}

# start_virtual_display [WIDTHxHEIGHT[xDEPTH]]: starts the server in the background, waits up to
# 10 s for its number, exports DISPLAY=:N and stops the server when the calling shell exits.
start_virtual_display() {
  local number_file number="" i
  number_file=$(mktemp)
  (virtual_display_server "${1:-1280x1024x24}") >"$number_file" &
  VIRTUAL_DISPLAY_PID=$!
  for i in $(seq 100); do
    number=$(head -n 1 "$number_file")
    [ -n "$number" ] && break
    kill -0 "$VIRTUAL_DISPLAY_PID" 2>/dev/null || break
    sleep 0.1
  done
  rm -f "$number_file"
  if [ -z "$number" ]; then
    echo "virtual-display.sh: Xvfb did not start" >&2
    return 1
  fi
  export DISPLAY=":$number"
  trap 'kill "$VIRTUAL_DISPLAY_PID" 2>/dev/null || true' EXIT
}

if [[ "${BASH_SOURCE[0]}" == "$0" ]]; then
  virtual_display_server "$@"
fi
