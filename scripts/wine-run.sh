#!/usr/bin/env bash
# Runs a Windows program under Wine, for CTest (the cross builds' emulator) and the
# scenario runner. The Wine prefix lives in the build folder of the program (the
# first folder above it that holds CMakeCache.txt), so builds never share state
# with the user's own ~/.wine; it is made on first use (wineboot -i).
# "wine-run.sh --boot FOLDER" only makes the prefix of the build folder FOLDER (the
# tests' first step, so that no test's time limit covers it).
set -euo pipefail
boot_only=""
if [ "${1:-}" = "--boot" ]; then
  boot_only=1
  shift
fi
program="$1"
shift
if [ -n "$boot_only" ]; then
  dir="$(cd "$program" && pwd)"
else
  dir="$(cd "$(dirname "$program")" && pwd)"
fi
build="$dir"
while [ "$build" != "/" ] && [ ! -f "$build/CMakeCache.txt" ]; do
  build="$(dirname "$build")"
done
[ "$build" != "/" ] || build="$dir"
export WINEPREFIX="${WINEPREFIX:-$build/wineprefix}"
export WINEDEBUG="${WINEDEBUG:--all}"
export WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
if [ ! -f "$WINEPREFIX/system.reg" ]; then
  mkdir -p "$WINEPREFIX"
  # Two first runs at once (parallel tests) would both build the prefix.
  exec 9>"$WINEPREFIX.lock"
  flock 9
  if [ ! -f "$WINEPREFIX/system.reg" ]; then
    wineboot -i >/dev/null 2>&1 || true
    wineserver -w || true
  fi
  flock -u 9
fi
# Wine's server ends the moment its last program ends, and a program that starts at
# that moment can lose its connection ("recvmsg: Connection reset by peer") or die
# as it exits. Tests start hundreds of programs one after another, so a server is
# kept running until GSP_WINESERVER_PERSIST seconds (default 60) after the last
# one ends. Starting it when one runs already does nothing.
wineserver -p"${GSP_WINESERVER_PERSIST:-60}" >/dev/null 2>&1 || true
if [ -n "$boot_only" ]; then
  wine cmd /c exit 0 >/dev/null 2>&1
  exit 0
fi
# Wine 8's 32-bit loader sometimes dies of SIGSEGV inside its own code as a
# program ends (about one run in a thousand under load: a core shows a second,
# Wine-made thread faulting in Wine's ntdll while the process is torn down, after
# the program has finished). A fault of the Windows program itself never looks like
# that: Wine reports it and ends the program with the exception's code (e.g. 5 for
# an access violation). So a run that Wine's crash ended (status 139) is run
# again, up to three more times after a short pause (the crashes come more often
# while the machine is loaded), with the output of the crashed runs dropped so
# that nothing is printed twice; any other status is the program's own.
out="$(mktemp)"
err="$(mktemp)"
trap 'rm -f "$out" "$err"' EXIT
for attempt in 1 2 3 4; do
  status=0
  wine "$program" "$@" >"$out" 2>"$err" || status=$?
  [ "$status" -eq 139 ] && [ "$attempt" -lt 4 ] || break
  echo "wine-run: Wine crashed (signal 11) as $(basename "$program") ran; running it again" >&2
  sleep "${GSP_WINE_RETRY_PAUSE:-1}"
done
cat "$out"
cat "$err" >&2
exit "$status"
