#!/usr/bin/env bash
# Checks the formatting of every C++ file, then builds and runs every test, in the
# default preset (warnings as errors) and in the asan preset (AddressSanitizer +
# UndefinedBehaviorSanitizer). With GSP_WINDOWS=1 also the Windows builds (win32 and
# win64, cross-built with MinGW-w64), their tests running under Wine.
set -euo pipefail
cd "$(dirname "$0")/.."
presets=(default asan)
if [ "${GSP_WINDOWS:-0}" = "1" ]; then
  scripts/deps.sh windows
  scripts/build-jpeg-mingw.sh
  presets+=(win32 win64)
else
  scripts/deps.sh
fi
scripts/check-format.sh
for preset in "${presets[@]}"; do
  echo "=== preset $preset"
  cmake --preset "$preset"
  cmake --build --preset "$preset"
  ctest --preset "$preset"
done
