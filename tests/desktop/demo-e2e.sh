#!/usr/bin/env bash
# The launcher on the demo disc in a real window (run it under xvfb-run): checks
# screenshots at points inside and outside the shaped main window and on a
# hovered button, clicks the gallery's next button (which saves the page with
# SAVETOINI) and the Play button (which starts the disc's Sketch through Wine),
# and checks the effects through --trace, the INI file and a fake wine.
#
#   demo-e2e.sh LAUNCHER DEMO_DISC SHOTS_FOLDER
set -uo pipefail
launcher="$1"
disc_src="$2"
shots="$3"
mkdir -p "$shots"
work="$(mktemp -d)"
pid=""
cleanup() {
  [ -n "$pid" ] && kill "$pid" 2>/dev/null
  # KEEP=1 keeps the run's folder (trace, INI file, recorded sound) to look at.
  if [ -n "${KEEP:-}" ]; then echo "kept $work"; else rm -rf "$work"; fi
}
trap cleanup EXIT
fail() {
  echo "FAILED: $*"
  [ -f "$work/trace" ] && { echo "--- trace"; tail -40 "$work/trace"; }
  exit 1
}

cp -r "$disc_src" "$work/disc"
export XDG_CONFIG_HOME="$work/config" XDG_DATA_HOME="$work/data"
export SDL_AUDIODRIVER=disk SDL_DISKAUDIOFILE="$work/sound.raw"
# A stand-in for Wine that records how it was called.
mkdir -p "$work/bin"
printf '#!/bin/sh\nprintf "%%s|" "$@" > "%s/wine.log"\n' "$work" > "$work/bin/wine"
chmod +x "$work/bin/wine"
export PATH="$work/bin:$PATH"

# Waits up to $2 seconds for a trace line matching $1.
wait_trace() {
  for ((i = 0; i < $2 * 20; i++)); do
    grep -q -- "$1" "$work/trace" 2>/dev/null && return 0
    sleep 0.05
  done
  return 1
}
DEMO_DISC="$work/disc"
# shellcheck source=demo-points.sh
. "$(dirname "$0")/demo-points.sh"
shot() {
  sleep 0.4
  import -window root "$shots/$1.png" || fail "no screenshot $1"
}

"$launcher" --trace "$work/trace" "$work/disc" &
pid=$!
wait_trace "window MAIN show" 20 || fail "the main window did not show"
wait_trace "window WELCOME hide" 20 || fail "the welcome note did not close"
# Where the main window is: its last "show" or "bounds" line.
read -r left top width height < <(grep -E "window MAIN (show|bounds) " "$work/trace" | tail -1 |
  awk '{print $(NF-3), $(NF-2), $(NF-1), $NF}')
echo "main window at $left,$top size ${width}x$height"
shot main

bg="$work/disc/background.bmp"
failures=0
check() { # name, actual, expected
  if [ "$2" != "$3" ]; then
    echo "mismatch: $1: got $2, expected $3"
    failures=$((failures + 1))
  fi
}
# Inside the shape the backdrop shows as drawn; its top-left corner is cut away
# and shows the screen's own background.
for point in "250 400" "120 110" "700 200"; do
  read -r x y <<<"$point"
  check "backdrop at $x,$y" "$(pixel "$shots/main.png" $((left + x)) $((top + y)))" "$(pixel "$bg" "$x" "$y")"
done
check "outside the shape" "$(pixel "$shots/main.png" $((left + 1)) $((top + 1)))" \
  "$(pixel "$shots/main.png" 2 2)"
[ "$(pixel "$bg" 1 1)" != "$(pixel "$shots/main.png" 2 2)" ] ||
  echo "note: the backdrop's corner has the screen's colour; the outside check proves little"

# Hovering the Play button shows its second frame.
read -r bw bh < <(identify -format '%w %h\n' "$work/disc/btn_play_1.bmp")
read -r px py < <(button_centre PlayButton btn_play_1.bmp)
px=$((left + px))
py=$((top + py))
xdotool mousemove "$px" "$py"
wait_trace "call Play_MouseEnter" 5 || fail "no MouseEnter on the Play button"
shot hover
check "hovered Play button" "$(pixel "$shots/hover.png" "$px" "$py")" \
  "$(pixel "$work/disc/btn_play_2.bmp" $((bw / 2)) $((bh / 2)))"

# The gallery's next button: the blue part of the navigation bar's hotspot map.
read -r nx ny < <(next_button_point)
xdotool mousemove $((left + nx)) $((top + ny))
sleep 0.3
xdotool click 1
wait_trace "call Forward_Click" 5 || fail "no click on the gallery's next button"
wait_trace "call Pages_Change" 5 || fail "the next button did not turn the page"
# The click's own page change comes before any tick of the gallery's page timer.
sed -n '/call Forward_Click/,$p' "$work/trace" | grep -v "Blinker_Tick\|Clock_Tick" | sed -n 2,4p |
  grep -q "call Pages_Change" || fail "the click's page change is missing"
sleep 0.5
# The timer may have turned further meanwhile: any page but the first is right.
grep -q "^GalleryPage=[234]" "$work/config/wrenfold/Wrenfold.ini" ||
  fail "SAVETOINI did not record the page: $(cat "$work/config/wrenfold/Wrenfold.ini" 2>&1)"
shot gallery

# Play starts Sketch from the disc: a batch file, so through Wine.
xdotool mousemove "$px" "$py"
sleep 0.3
xdotool click 1
wait_trace 'call Play_Click' 5 || fail "no click on the Play button"
wait_trace '\(process\|shell Open\) .*sketch.bat.* -> \(ok\|42\)' 10 || fail "Sketch did not start"
for ((i = 0; i < 100; i++)); do
  [ -s "$work/wine.log" ] && break
  sleep 0.05
done
grep -q "^cmd|/c|Z:.*[Ss]ketch.bat|" "$work/wine.log" ||
  fail "wine was not asked to run sketch.bat: $(cat "$work/wine.log" 2>&1)"
grep -q "sound play" "$work/trace" || fail "no sound was played"

# Quit closes the launcher the script's way; a plain SIGTERM must end it too.
read -r qx qy < <(button_centre QuitButton btn_quit_1.bmp)
xdotool mousemove $((left + qx)) $((top + qy))
sleep 0.3
xdotool click 1
wait_trace "^T[0-9]* end$" 10 || fail "Quit did not end the run"
for ((i = 0; i < 100; i++)); do
  kill -0 "$pid" 2>/dev/null || break
  sleep 0.05
done
kill -0 "$pid" 2>/dev/null && fail "the launcher is still running after its run ended"
wait "$pid"
status=$?
pid=""
[ "$status" -eq 0 ] || fail "the launcher exited with $status"
[ "$failures" -eq 0 ] || fail "$failures pixel checks failed (screenshots in $shots)"
echo "demo end-to-end: all checks passed (screenshots in $shots)"
