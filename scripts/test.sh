#!/usr/bin/env bash
# Checks the formatting of every C++ file, then builds and runs every test: the
# default preset (warnings as errors), the asan preset (AddressSanitizer +
# UndefinedBehaviorSanitizer), and the Windows builds win32 and win64 (cross-built
# with MinGW-w64), whose tests run under Wine, and last the 32-bit launcher.exe on
# the packed demo disc under Wine and Xvfb (scripts/e2e-wine.sh). GSP_WINDOWS=0
# leaves the Windows builds out, for a quicker run on a machine without Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
presets=(default asan)
if [ "${GSP_WINDOWS:-1}" = "1" ]; then
  scripts/deps.sh windows
  scripts/build-jpeg-mingw.sh
  presets+=(win32 win64)
else
  scripts/deps.sh
fi
scripts/check-format.sh
for preset in "${presets[@]}"; do
  echo "=== preset $preset"
  start=$SECONDS
  cmake --preset "$preset"
  cmake --build --preset "$preset"
  ctest --preset "$preset"
  echo "=== preset $preset: $((SECONDS - start)) s"
done
if [ "${GSP_WINDOWS:-1}" = "1" ]; then
  echo "=== the Windows launcher on the demo disc under Wine"
  scripts/e2e-wine.sh
fi
