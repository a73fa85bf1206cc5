#!/usr/bin/env bash
# Runs a Windows program under Wine, for CTest (the cross builds' emulator) and the
# scenario runner. The Wine prefix lives in the build folder of the program (the
# first folder above it that holds CMakeCache.txt), so builds never share state
# with the user's own ~/.wine; it is made on first use (wineboot -i).
set -euo pipefail
program="$1"
shift
dir="$(cd "$(dirname "$program")" && pwd)"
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
exec wine "$program" "$@"
