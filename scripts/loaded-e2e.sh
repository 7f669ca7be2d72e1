#!/usr/bin/env bash
# The tests on a busy machine with a cold shader cache, as on a fresh machine that is also doing
# other work: Mesa compiles every shader again (MESA_SHADER_CACHE_DISABLE=true, so the first
# frames of every GL program take seconds) while stress-ng keeps the processors, memory and disk
# busy. Each round's time is printed, and the script ends with 1 when any round failed.
#
#   bash scripts/loaded-e2e.sh              # five rounds of `ctest -L e2e -j$(nproc)` on build/
#   bash scripts/loaded-e2e.sh --rounds 2
#   bash scripts/loaded-e2e.sh --full       # the whole `bash scripts/test.sh` once, under the load
#   bash scripts/loaded-e2e.sh --no-load    # the same with the cold cache alone
#   taskset -c 0,1 bash scripts/loaded-e2e.sh --full --no-load    # on two cores
#
# The end-to-end rounds need build/ as scripts/test.sh makes it. The load is stress-ng with one
# processor worker per core this script may use, two memory workers and two disk workers; it is
# stopped when the script ends.
set -uo pipefail
cd "$(dirname "$0")/.."

rounds=5
full=0
load=1
while [ $# -gt 0 ]; do
  case "$1" in
    --rounds) rounds=$2; shift 2 ;;
    --full) full=1; shift ;;
    --no-load) load=0; shift ;;
    *) echo "usage: $0 [--rounds N] [--full] [--no-load]" >&2; exit 2 ;;
  esac
done

bash scripts/install-deps.sh || exit 1
cores=$(nproc)
export MESA_SHADER_CACHE_DISABLE=true

# One exit trap for both the load and the virtual display (start_virtual_display sets its own,
# which would replace an earlier one).
load_pid=""
stop_all() {
  [ -n "$load_pid" ] && kill "$load_pid" 2>/dev/null && wait "$load_pid" 2>/dev/null
  [ -n "${VIRTUAL_DISPLAY_PID:-}" ] && kill "$VIRTUAL_DISPLAY_PID" 2>/dev/null
  return 0
}
trap stop_all EXIT
if [ "$load" = 1 ]; then
  stress-ng --cpu "$cores" --vm 2 --io 2 --timeout 0 --quiet &
  load_pid=$!
  echo "== load: stress-ng --cpu $cores --vm 2 --io 2 (pid $load_pid); shader cache off"
else
  echo "== no load; shader cache off"
fi

status=0
if [ "$full" = 1 ]; then
  start=$SECONDS
  bash scripts/test.sh || status=1
  echo "== scripts/test.sh: $([ $status = 0 ] && echo passed || echo FAILED) in $((SECONDS - start)) s on $cores cores"
  exit $status
fi

if [ ! -x build/corvelle ]; then
  echo "loaded-e2e.sh: no build/corvelle; run bash scripts/test.sh first" >&2
  exit 1
fi
source scripts/virtual-display.sh
if [ -z "${DISPLAY:-}" ]; then
  start_virtual_display 1280x1024 || exit 1
  trap stop_all EXIT
fi
for round in $(seq "$rounds"); do
  start=$SECONDS
  if ctest --test-dir build -L e2e -j"$cores" --output-on-failure --timeout 600 >"${TMPDIR:-/tmp}/loaded-e2e.$$.log" 2>&1; then
    result=passed
  else
    result=FAILED
    status=1
    grep -E "FAILED|\(Failed\)|\(Timeout\)" "${TMPDIR:-/tmp}/loaded-e2e.$$.log"
  fi
  echo "== round $round of $rounds: $(grep -E 'tests passed' "${TMPDIR:-/tmp}/loaded-e2e.$$.log") ($result) in $((SECONDS - start)) s"
done
rm -f "${TMPDIR:-/tmp}/loaded-e2e.$$.log"
exit $status
