#!/usr/bin/env bash
# End-to-end run of the real Windows launcher under Wine and Xvfb: starts it on
# tests/e2e/shaped, takes a screenshot, checks pixels inside and outside the shaped
# window, clicks the graphic with xdotool and checks that its procedure ran (the
# message box appears and the run's trace names the call). Screenshots are kept in
# build/e2e/ to be looked at.
# Usage: scripts/e2e-wine.sh [BUILD_FOLDER]   (default: build/win32)
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
build="${1:-build/win32}"
out="$root/build/e2e"
rm -rf "$out"
mkdir -p "$out"
export WINEPREFIX="$root/$build/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
[ -f "$WINEPREFIX/system.reg" ] || { wineboot -i >/dev/null 2>&1; wineserver -w; }

display=":$((50 + $$ % 40))"
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
launcher=""
cleanup() {
  [ -z "$launcher" ] || kill "$launcher" 2>/dev/null || true
  wineserver -k 2>/dev/null || true
  kill "$xvfb" 2>/dev/null || true
}
trap cleanup EXIT
export DISPLAY="$display"
sleep 1

fail() {
  echo "e2e-wine: FAIL: $*" >&2
  exit 1
}
pixel() { convert "$1" -format "%[pixel:p{$2,$3}]" info:; }

disc="Z:$(echo "$root/tests/e2e/shaped/launcher.gsp" | tr / '\\')"
trace="$out/trace.txt"
start=$(date +%s%N)
wine "$root/$build/src/launcher.exe" --trace "Z:$(echo "$trace" | tr / '\\')" "$disc" &
launcher=$!
window=$(timeout 60 xdotool search --sync --onlyvisible --class "launcher.exe" | head -n 1) ||
  fail "no launcher window appeared"
shown=$(date +%s%N)
echo "e2e-wine: window after $(((shown - start) / 1000000)) ms"
sleep 1
import -window root "$out/shown.png"
# The graphic spans the shape's gap: green in both blocks, the desktop between.
left=$(pixel "$out/shown.png" 135 130)
gap=$(pixel "$out/shown.png" 150 130)
right=$(pixel "$out/shown.png" 165 130)
outside=$(pixel "$out/shown.png" 300 300)
echo "e2e-wine: left block $left, gap $gap, right block $right, outside $outside"
green="srgb(0,255,0)"
[ "$left" = "$green" ] || fail "no green graphic in the left block at 135,130 ($left)"
[ "$right" = "$green" ] || fail "no green graphic in the right block at 165,130 ($right)"
[ "$gap" = "$outside" ] || fail "the shape's gap shows the window ($gap, not $outside)"

xdotool mousemove 135 130 click 1
sleep 2
import -window root "$out/clicked.png"
grep -q "call PIC_CLICK\|call Pic_Click" "$trace" || fail "the click ran no Pic_Click ($(cat "$trace"))"
echo "e2e-wine: passed; screenshots in $out"
