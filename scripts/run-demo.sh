#!/usr/bin/env bash
# Builds the launcher and runs the demo disc: in a real window when there is a
# display, else headless, printing what the user would see and what the launcher
# does, one line an effect.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake --preset default >/dev/null
cmake --build --preset default --target launcher
launcher=build/default/src/launcher
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ "${1:-}" != "--headless" ]; then
  exec "$launcher" examples/demo
fi
"$launcher" --headless --events examples/demo/demo.events examples/demo/launcher.gsp
echo
echo "That was the demo without a display (the trace above). To see it in a window, run"
echo "this script again on a desktop, or under a virtual display:"
echo "  xvfb-run -s '-screen 0 1024x768x24' $launcher examples/demo"
