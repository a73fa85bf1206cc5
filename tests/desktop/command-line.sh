#!/usr/bin/env bash
# The launcher's own command line: --help lists every option and exits 0,
# --version prints the version, and a desktop run without a display says so and
# exits 2 instead of hanging or crashing.
set -uo pipefail
launcher="$1"
fail() { echo "FAILED: $*"; exit 1; }

help="$("$launcher" --help)" || fail "--help exited $?"
for option in --trace --headless --events --screen --drive --program --config-dir --hold-mutex \
  --os-version --run --help --version; do
  [[ "$help" == *"$option"* ]] || fail "--help does not mention $option"
done
version="$("$launcher" --version)" || fail "--version exited $?"
[[ "$version" =~ ^launcher\ [0-9]+\.[0-9]+ ]] || fail "--version printed '$version'"

out="$(env -u DISPLAY -u WAYLAND_DISPLAY "$launcher" 2>&1)"
code=$?
[ "$code" -eq 2 ] || fail "a run without a display exited $code"
[[ "$out" == *"--headless"* ]] || fail "a run without a display does not point to --headless: $out"
out="$("$launcher" --trace 2>&1)"
[ $? -eq 2 ] || fail "--trace without a file did not exit 2"
echo "command line: all checks passed"
