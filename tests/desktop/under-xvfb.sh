#!/usr/bin/env bash
# Runs a desktop test on a fresh virtual X display of 1024x768 pixels. Exits 77
# (the tests' "skipped") when the tools the desktop tests need are not installed.
set -euo pipefail
for tool in xvfb-run xdotool import convert; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "skipped: $tool is not installed (scripts/deps.sh installs it)"
    exit 77
  fi
done
exec xvfb-run -a -s "-screen 0 1024x768x24" "$@"
