#!/usr/bin/env bash
# The Wine prefix of one test run of the Windows build: a fresh temporary folder, never one in a
# home folder, whose path is kept in STATE (a file in the build tree).
#   wine_prefix.sh create STATE                 set it up (wineboot) and keep its wineserver up
#   wine_prefix.sh run STATE PROGRAM [ARGS...]  run a Windows program in it (the tests' emulator)
#   wine_prefix.sh remove STATE                 end its wineserver and remove it
# Wine's own notes (the missing 32-bit loader, fixme lines) are silenced with WINEDEBUG=-all.
set -uo pipefail
export WINEDEBUG=-all
[ $# -ge 2 ] || { echo "usage: $0 create|run|remove STATE [PROGRAM ARGS...]" >&2; exit 2; }
command=$1
state=$2
shift 2

# The folder named in STATE, only if it is one this script made (so a stale or edited STATE can
# never point the removal elsewhere).
prefix_of() {
  [ -s "$state" ] || return 1
  local prefix
  prefix=$(head -n 1 "$state")
  case "$prefix" in
  /*/corvelle-wine.??????????) ;;
  *) return 1 ;;
  esac
  [ -d "$prefix" ] && [ -O "$prefix" ] && [ ! -L "$prefix" ] || return 1
  printf '%s\n' "$prefix"
}

# The folder of the servers' sockets that Debian's Wine makes for a prefix (named in its file
# "wineserver", in TMPDIR or /tmp), only if it is one of Wine's names and ours. The copies of the
# prefix that the end-to-end tests make share it.
socket_folder_of() {
  local name
  name=$(head -c 64 "$1/wineserver" 2>/dev/null) || return 1
  [[ $name =~ ^wine-[A-Za-z0-9]{6}$ ]] || return 1
  local folder="${TMPDIR:-/tmp}/$name"
  [ -d "$folder" ] && [ -O "$folder" ] && [ ! -L "$folder" ] || return 1
  printf '%s\n' "$folder"
}

# Ends the prefix's server and removes the prefix with its sockets.
remove_prefix() {
  local sockets
  WINEPREFIX=$1 wineserver -k >/dev/null 2>&1
  WINEPREFIX=$1 wineserver -w >/dev/null 2>&1
  if sockets=$(socket_folder_of "$1"); then rm -rf -- "$sockets"; fi
  rm -rf -- "$1"
}

remove() {
  local prefix
  if prefix=$(prefix_of); then remove_prefix "$prefix"; fi
  rm -f -- "$state"
}

case "$command" in
create)
  remove
  prefix=$(mktemp -d "${TMPDIR:-/tmp}/corvelle-wine.XXXXXXXXXX") || exit 1
  if ! WINEPREFIX=$prefix wineboot -i >/dev/null 2>&1; then
    echo "wineboot failed in $prefix" >&2
    remove_prefix "$prefix"
    exit 1
  fi
  # One persistent server for the whole run, so that no test program meets a server that is
  # shutting down after the one before (its client then fails with "recvmsg: Connection reset by
  # peer"). It is started once wineboot's own server has ended, since `wineserver -p` leaves a
  # running server as it is (it goes 3 s after its last client). Wine's services, which live as
  # long as the server, are started here too, so that they hold no test's output open.
  WINEPREFIX=$prefix wineserver -w >/dev/null 2>&1
  if ! WINEPREFIX=$prefix wineserver -p >/dev/null 2>&1 ||
    ! WINEPREFIX=$prefix wine cmd /c exit </dev/null >/dev/null 2>&1; then
    echo "no persistent wineserver with Wine's services in $prefix" >&2
    remove_prefix "$prefix"
    exit 1
  fi
  printf '%s\n' "$prefix" >"$state"
  echo "Wine prefix $prefix"
  ;;
run)
  prefix=$(prefix_of) || { echo "no Wine prefix in $state: run the test wine_prefix_create first" >&2; exit 1; }
  WINEPREFIX=$prefix exec wine "$@"
  ;;
remove)
  remove
  ;;
*)
  echo "unknown command $command" >&2
  exit 2
  ;;
esac
