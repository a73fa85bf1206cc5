#!/usr/bin/env bash
# Builds the launcher and runs the demo disc headless, printing what the user
# would see and what the launcher does, one line an effect.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
cmake --preset default >/dev/null
cmake --build --preset default --target launcher
build/default/src/launcher --headless --events examples/demo/demo.events examples/demo/launcher.gsp
