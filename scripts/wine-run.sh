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
if [ -n "$boot_only" ]; then
  wine cmd /c exit 0 >/dev/null 2>&1
  exit 0
fi
exec wine "$program" "$@"
