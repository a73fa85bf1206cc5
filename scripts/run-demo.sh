#!/usr/bin/env bash
# Builds the launcher and the demo disc (its pictures, shapes, sounds and
# compound file are drawn by tools/demo-assets into build/default/demo/), then
# runs the disc: in a real window when there is a display; else headless with a
# short visit (examples/demo/demo.events), printing the trace (what the user would
# see and what the launcher does, one line an effect) and saying how to see it for
# real. Snapshots of a headless run's windows land in build/default/demo-shots/.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake --preset default >/dev/null
cmake --build --preset default --target launcher demo
launcher=build/default/src/launcher
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ "${1:-}" != "--headless" ]; then
  exec "$launcher" build/default/demo
fi
mkdir -p build/default/demo-shots
# The INI file lives in build/default/demo-config, so a second run of this script
# opens the gallery at the page the first one left it on.
mkdir -p build/default/demo-config
"$launcher" --headless --config-dir build/default/demo-config \
  --events examples/demo/demo.events build/default/demo/launcher.gsp
if command -v convert >/dev/null 2>&1; then
  for shot in build/default/demo-shots/*.bmp; do
    convert "$shot" "${shot%.bmp}.png" 2>/dev/null || true
  done
fi
echo
echo "That was the demo without a display: the trace above, and snapshots in"
echo "build/default/demo-shots/. To see it in a real window, run this script on a"
echo "desktop, or under a virtual display:"
echo "  xvfb-run -s '-screen 0 1024x768x24' $launcher build/default/demo"
