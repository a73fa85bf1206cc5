#!/usr/bin/env bash
# Builds the launcher and the demo disc (its pictures, shapes, sounds and
# compound file are drawn by tools/demo-assets into build/default/demo/), runs
# the disc headless with a short visit (examples/demo/demo.events) and prints
# the trace: what the user would see and what the launcher does, one line an
# effect. Snapshots of the windows land in build/default/demo-shots/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake --preset default >/dev/null
cmake --build --preset default --target launcher demo
mkdir -p build/default/demo-shots
# The INI file lives in build/default/demo-config, so a second run of this script
# opens the gallery at the page the first one left it on.
mkdir -p build/default/demo-config
build/default/src/launcher --headless --config-dir build/default/demo-config \
  --events examples/demo/demo.events build/default/demo/launcher.gsp
if command -v convert >/dev/null 2>&1; then
  for shot in build/default/demo-shots/*.bmp; do
    convert "$shot" "${shot%.bmp}.png" 2>/dev/null || true
  done
fi
