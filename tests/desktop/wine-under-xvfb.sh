#!/usr/bin/env bash
# Runs a Windows test program under Wine on a fresh virtual X display of 1024x768
# pixels: Wine needs an X display to make windows. Exits 77 (the tests' "skipped")
# when Xvfb or Wine is not installed.
# Usage: wine-under-xvfb.sh EMULATOR PROGRAM [ARGS...]   (EMULATOR: scripts/wine-run.sh)
set -euo pipefail
for tool in xvfb-run Xvfb wine wineserver; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "skipped: $tool is not installed"
    exit 77
  fi
done
# The Wine server of the prefix keeps its desktop on the display it started with
# (or none), and stays a while after its last program: end it before the test, so
# that the test's programs get a server on the virtual display, and after, so that
# later programs do not get one whose display has gone. The test runs alone
# (RUN_SERIAL), so no other program of the prefix is running.
stop_server() {
  if [ -n "${WINEPREFIX:-}" ] && [ -f "$WINEPREFIX/system.reg" ]; then
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
  fi
}
stop_server
status=0
xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" "$@" || status=$?
stop_server
exit "$status"
