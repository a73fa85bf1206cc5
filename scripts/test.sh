#!/usr/bin/env bash
# Checks the formatting of every C++ file, then builds and runs every test, in the
# default preset (warnings as errors) and in the asan preset (AddressSanitizer +
# UndefinedBehaviorSanitizer).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
scripts/check-format.sh
for preset in default asan; do
  echo "=== preset $preset"
  cmake --preset "$preset"
  cmake --build --preset "$preset"
  ctest --preset "$preset"
done
