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
# A Wine server left from an earlier program of the same prefix still has its
# desktop on another display (or none); wait until it has gone.
if [ -n "${WINEPREFIX:-}" ] && [ -f "$WINEPREFIX/system.reg" ]; then
  wineserver -w || true
fi
exec xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" "$@"
