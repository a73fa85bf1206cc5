#!/usr/bin/env bash
# End-to-end run of the real 32-bit Windows launcher under Wine and Xvfb, on the
# demo disc as scripts/package-disc.sh packs it (the zip, unpacked, is the disc):
#  - a fresh Wine prefix (build/e2e/wineprefix) whose D: is the disc, as a CD-ROM
#    drive, so that the disc checks (DiscID.txt in the launcher's root) pass as on
#    a real disc;
#  - D:\launcher.exe on its own Xvfb display, whose root has a colour of its own:
#    screenshots checked inside the shaped main window (the backdrop as drawn)
#    and outside it (the root's colour), a hovered button's second frame;
#  - clicks with xdotool: the gallery's next button (SAVETOINI into Wine's
#    Windows folder "Wrenfold.ini"), Install (the disc's installer runs and is
#    waited for, its message is answered with Return, then the installed copy is
#    found under Program Files, recorded in "Wrenfold.ini" and started), Play
#    (Sketch from the disc) and Quit (the run ends, the program exits with 0);
#  - the trace's start-up sequence compared with a headless run of the same disc;
#  - then the small shaped disc (tests/e2e/shaped) named on the command line: the
#    shape's gap shows the root, a click runs the graphic's procedure.
# Builds what is missing (build/default for the demo disc, build/win32 for
# launcher.exe). Screenshots and traces stay in build/e2e/ to be looked at.
# Exits non-zero with the reason and the trace's last lines on any failure; every
# wait has a time limit, and Wine and Xvfb are ended on exit.
# Usage: scripts/e2e-wine.sh            (KEEP=1 also keeps the Wine prefix)
set -uo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
out="$root/build/e2e"
started=$(date +%s)

step() { echo "e2e-wine: [$(($(date +%s) - started))s] $*"; }
trace=""
fail() {
  echo "e2e-wine: FAIL: $*" >&2
  if [ -n "$trace" ] && [ -f "$trace" ]; then
    echo "--- last lines of $trace (timer ticks left out)" >&2
    grep -v "call [A-Za-z]*_Tick$" "$trace" | tail -n 30 >&2
  fi
  exit 1
}

# The disc as packed: building it also builds launcher.exe and the demo.
scripts/package-disc.sh >"$root/build/package-disc.log" 2>&1 ||
  { tail -n 30 "$root/build/package-disc.log" >&2; fail "scripts/package-disc.sh failed"; }
[ -x build/default/src/launcher ] || cmake --build --preset default --target launcher >/dev/null ||
  fail "the host launcher does not build"
for tool in wine wineserver Xvfb xdotool xsetroot import convert identify unzip; do
  command -v "$tool" >/dev/null || fail "$tool is missing (scripts/deps.sh windows installs it)"
done

rm -rf "$out"
mkdir -p "$out/shots"
disc="$out/disc"
unzip -q "$root/build/wrenfold-disc.zip" -d "$disc" || fail "the disc zip does not unpack"

export WINEPREFIX="$out/wineprefix" WINEDEBUG=-all
# No Mono or Gecko installers, no desktop menu entries for the host.
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
xvfb=""
launcher=""
cleanup() {
  kill "$watchdog" 2>/dev/null
  [ -z "$launcher" ] || kill "$launcher" 2>/dev/null
  [ -d "$WINEPREFIX" ] && timeout 20 wineserver -k 2>/dev/null
  [ -z "$xvfb" ] || kill "$xvfb" 2>/dev/null
  cp "$WINEPREFIX"/drive_c/e2e/*.trace "$WINEPREFIX"/drive_c/windows/Wrenfold.ini "$out/" 2>/dev/null
  [ -n "${KEEP:-}" ] || rm -rf "$WINEPREFIX"
}
trap cleanup EXIT
trap 'fail "interrupted"' INT TERM
# The whole run has 170 s; a step stuck past them is ended with Wine itself.
main=$$
(
  for ((t = 0; t < 170; t++)); do sleep 1; done
  echo "e2e-wine: no result after 170 s" >&2
  timeout 20 wineserver -k 2>/dev/null
  kill -TERM "$main"
) &
watchdog=$!

# Windows form of a path below the prefix's C: drive.
winpath() { echo "C:${1#"$WINEPREFIX/drive_c"}" | tr / '\\'; }
# Waits up to $2 seconds for a line of the trace matching $1.
wait_trace() {
  local i
  for ((i = 0; i < $2 * 20; i++)); do
    grep -q -- "$1" "$trace" 2>/dev/null && return 0
    sleep 0.05
  done
  return 1
}
# A pattern for a Windows path as the trace quotes it (backslashes doubled).
traced() { sed 's/\\/\\\\\\\\/g' <<<"$1"; }
# Waits for the shell call line that begins with $1 and checks that its result
# is a success (above 32).
started_ok() {
  wait_trace "$1" 20 || return 1
  local result
  result=$(grep -- "$1" "$trace" | tail -n 1 | sed 's/.* -> //')
  [ "$result" -gt 32 ] 2>/dev/null || { echo "e2e-wine: $1 -> $result" >&2; return 1; }
}
DEMO_DISC="$disc"
# shellcheck source=../tests/desktop/demo-points.sh
. "$root/tests/desktop/demo-points.sh"
shot() {
  sleep 0.4
  import -window root "$out/shots/$1.png" || fail "no screenshot $1"
}
# The visible windows titled $1, other than Wine's 1x1 helper windows, one
# "ID WIDTHxHEIGHT" a line.
windows_titled() {
  local w size
  xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | while read -r w; do
    size=$(xdotool getwindowgeometry "$w" | grep -o '[0-9]*x[0-9]*' | head -1)
    [ "${size%x*}" -gt 1 ] && [ "${size#*x}" -gt 1 ] && echo "$w $size"
  done
}
# Answers the message box with text $2 of a launcher titled $1 with Return and
# checks the trace's dialog line; $3 names its screenshot. The message is the
# titled window that is not the main window (size $width x $height).
answer_message() {
  local dialog="" i attempt answered=""
  for ((i = 0; i < 100; i++)); do
    dialog=$(windows_titled "$1" | grep -v " ${width}x$height\$" | head -n 1 | cut -d' ' -f1)
    [ -n "$dialog" ] && break
    sleep 0.1
  done
  [ -n "$dialog" ] || fail "no message \"$2\""
  shot "$3"
  # Without a window manager a click on the message's own text gives it the
  # keyboard; Return then presses its OK button. A key that came too early is
  # tried again.
  eval "$(xdotool getwindowgeometry --shell "$dialog")"
  for attempt in 1 2 3; do
    xdotool mousemove $((X + 8)) $((Y + 8)) click 1
    sleep 0.3
    xdotool key Return
    if wait_trace "dialog [a-z]* \"[^\"]*\" \"$2\" OK -> OK" 4; then
      answered=$attempt
      break
    fi
  done
  [ -n "$answered" ] || fail "the message \"$2\" was not answered with OK"
  [ "$answered" -eq 1 ] || echo "e2e-wine: note: Return reached the message at attempt $answered"
}
failures=0
check() { # what, got, expected
  if [ "$2" != "$3" ]; then
    echo "e2e-wine: mismatch: $1: got $2, expected $3" >&2
    failures=$((failures + 1))
  fi
}
# The trace without times and without the lines only headless runs write (the
# single-instance guard's).
untimed() { sed 's/^T[0-9]* //' "$1" | grep -v '^mutex '; }

step "making a fresh Wine prefix"
timeout 90 wineboot -i >"$out/wineboot.log" 2>&1 || fail "wineboot failed ($(tail -3 "$out/wineboot.log"))"
timeout 60 wineserver -w || fail "the Wine server did not settle after wineboot"
windows_folder="$WINEPREFIX/drive_c/windows"
program_files="$WINEPREFIX/drive_c/Program Files"
program_files_name="Program Files"
reg_view=""
if grep -q '^#arch=win64' "$WINEPREFIX/system.reg"; then
  # A 32-bit program in a 64-bit prefix has its Program Files under "(x86)".
  program_files="$WINEPREFIX/drive_c/Program Files (x86)"
  program_files_name="Program Files (x86)"
  # Wine's drive types are in the 64-bit registry view, which 32-bit reg.exe
  # does not see by default.
  reg_view="/reg:64"
fi
ln -sfn "$disc" "$WINEPREFIX/dosdevices/d:"
# Without Z: (Wine's view of the host's whole file system) the machine looks like
# a Windows one: the search for an installed program walks every fixed drive,
# and would walk the host too.
# For the same reason the user's folders, links to the host's home folder in a new
# prefix, become folders of their own.
rm -f "$WINEPREFIX/dosdevices/z:"
find "$WINEPREFIX/drive_c" -type l -print0 | while IFS= read -r -d '' link; do
  rm "$link" && mkdir "$link"
done
work="$WINEPREFIX/drive_c/e2e"
mkdir -p "$work"
cp -r "$root/tests/e2e/shaped" "$work/shaped"
timeout 60 wine reg add 'HKLM\Software\Wine\Drives' /v d: /d cdrom /f $reg_view >/dev/null 2>&1 ||
  fail "D: cannot be made a CD-ROM drive"
timeout 60 wineserver -w

step "starting Xvfb"
Xvfb -displayfd 3 -screen 0 1024x768x24 -nolisten tcp 3>"$out/xvfb.display" 2>"$out/xvfb.log" &
xvfb=$!
for ((i = 0; i < 100; i++)); do
  grep -q '^[0-9]' "$out/xvfb.display" 2>/dev/null && break
  sleep 0.1
done
grep -q '^[0-9]' "$out/xvfb.display" || fail "Xvfb did not start ($(cat "$out/xvfb.log"))"
export DISPLAY=":$(head -n 1 "$out/xvfb.display")"
root_colour="#336699"

# ------------------------------------------------------------------- demo disc
trace="$work/demo.trace"
step "starting D:\\launcher.exe on display $DISPLAY"
t0=$(date +%s%N)
wine 'D:\launcher.exe' --trace "$(winpath "$trace")" >"$out/demo.wine.log" 2>&1 &
launcher=$!
wait_trace "window MAIN show" 60 || fail "the main window did not show"
shown=$(date +%s%N)
step "main window shown $(((shown - t0) / 1000000)) ms after the start"
wait_trace "window WELCOME hide" 20 || fail "the welcome note did not close"
# Wine without a window manager waits up to 2 s for a hidden window to be
# withdrawn before the screen shows it gone.
read -r _ _ main_width main_height < <(grep "window MAIN show " "$trace" | awk '{print $(NF-3), $(NF-2), $(NF-1), $NF}')
for ((i = 0; i < 100; i++)); do
  [ "$(windows_titled "Wrenfold Demo Disc" | grep -cv " ${main_width}x$main_height\$")" -eq 0 ] && break
  sleep 0.1
done
# Wine's desktop process paints the root when it starts: colour it afterwards.
xsetroot -solid "$root_colour" || fail "xsetroot failed"
read -r left top width height < <(grep -E "window MAIN (show|bounds) " "$trace" | tail -1 |
  awk '{print $(NF-3), $(NF-2), $(NF-1), $NF}')
step "main window at $left,$top size ${width}x$height"
shot main

bg="$disc/background.bmp"
# (262, 250) was under the welcome note.
for point in "250 400" "120 110" "700 200" "360 470" "262 250"; do
  read -r x y <<<"$point"
  check "backdrop at $x,$y" "$(pixel "$out/shots/main.png" $((left + x)) $((top + y)))" \
    "$(pixel "$bg" "$x" "$y")"
done
# The shape cuts the backdrop's corners away: the root shows there and all round.
[ "$(pixel "$bg" 1 1)" != "$root_colour" ] || fail "the backdrop's corner has the root's colour"
check "outside the shape (corner)" "$(pixel "$out/shots/main.png" $((left + 1)) $((top + 1)))" \
  "$root_colour"
check "outside the window" "$(pixel "$out/shots/main.png" 2 2)" "$root_colour"
check "below the window" "$(pixel "$out/shots/main.png" $((left + 10)) $((top + height + 5)))" \
  "$root_colour"

# Hovering the Play button shows its second frame.
read -r bw bh < <(identify -format '%w %h\n' "$disc/btn_play_1.bmp")
read -r px py < <(button_centre PlayButton btn_play_1.bmp)
px=$((left + px))
py=$((top + py))
xdotool mousemove "$px" "$py"
wait_trace "call Play_MouseEnter" 10 || fail "no MouseEnter on the Play button"
shot hover
check "hovered Play button" "$(pixel "$out/shots/hover.png" "$px" "$py")" \
  "$(pixel "$disc/btn_play_2.bmp" $((bw / 2)) $((bh / 2)))"

# The start-up sequence is the headless run's: every line up to the first timer
# tick, times dropped.
build/default/src/launcher --headless --trace "$out/headless.trace" "$disc/launcher.gsp" \
  >/dev/null 2>&1 || fail "the headless run of the disc failed"
untimed "$out/headless.trace" | sed '/^window WELCOME front$/q' >"$out/startup.headless"
untimed "$trace" | sed '/^window WELCOME front$/q' >"$out/startup.wine"
diff -u "$out/startup.headless" "$out/startup.wine" >"$out/startup.diff" ||
  fail "the start-up differs from the headless run's: $(cat "$out/startup.diff")"

# The gallery's next button: the blue part of the navigation bar's hotspot map.
read -r nx ny < <(next_button_point)
xdotool mousemove $((left + nx)) $((top + ny))
sleep 0.3
xdotool click 1
wait_trace "call Forward_Click" 10 || fail "no click on the gallery's next button"
sed -n '/call Forward_Click/,$p' "$trace" | grep -v "Blinker_Tick\|Clock_Tick" | sed -n 2,4p |
  grep -q "call Pages_Change" || fail "the click did not turn the page"
ini="$windows_folder/Wrenfold.ini"
for ((i = 0; i < 40; i++)); do
  grep -q "^GalleryPage=[234]" "$ini" 2>/dev/null && break
  sleep 0.05
done
grep -q "^GalleryPage=[234]" "$ini" ||
  fail "SAVETOINI did not record the page in $ini: $(cat "$ini" 2>&1)"
shot gallery

# Install: Paint is not installed, so the disc's installer runs and is waited for.
read -r ix iy < <(button_centre InstallButton btn_install_1.bmp)
xdotool mousemove $((left + ix)) $((top + iy))
sleep 0.3
xdotool click 1
wait_trace "call Install_Click" 10 || fail "no click on the Install button"
wait_trace 'process "D:\\\\Setup\\\\setup.bat" .* -> ok' 20 || fail "the installer did not start"
wait_trace 'exited "D:\\\\Setup\\\\setup.bat" 0' 60 || fail "the installer did not end with 0"
answer_message "Wrenfold Demo Disc" "Setup has finished. Click OK to start Wrenfold Paint." message
paint="C:\\$program_files_name\\Wrenfold Paint\\wrenpaint.bat"
started_ok "shell Open \"$(traced "$paint")\"" || fail "Paint did not start as $paint"
for file in wrenpaint.bat wrenpaint.id; do
  [ -f "$program_files/Wrenfold Paint/$file" ] || fail "setup.bat did not copy $file to $program_files"
done
grep -q "^WRENFOLD-DEMO-1-1=C:\\\\$program_files_name\\\\Wrenfold Paint\\\\wrenpaint.id" "$ini" ||
  fail "the installed copy is not recorded in $ini: $(cat "$ini")"
sed -n '/^\[Apps\]/,/^\[/p' "$ini" | grep -q "^WRENFOLD-DEMO-1-1=" || fail "the record is not in section Apps"
shot installed

# Play starts Sketch straight from the disc.
xdotool mousemove "$px" "$py"
sleep 0.3
xdotool click 1
wait_trace 'call Play_Click' 10 || fail "no click on the Play button"
started_ok 'shell Open "D:\\\\Apps\\\\sketch.bat"' || fail "Sketch did not start from the disc"
grep -q "sound play" "$trace" || fail "no sound was played"
shot played

# Quit ends the run, and the program exits with 0.
read -r qx qy < <(button_centre QuitButton btn_quit_1.bmp)
xdotool mousemove $((left + qx)) $((top + qy))
sleep 0.3
xdotool click 1
wait_trace "^T[0-9]* end$" 20 || fail "Quit did not end the run"
for ((i = 0; i < 200; i++)); do
  kill -0 "$launcher" 2>/dev/null || break
  sleep 0.05
done
kill -0 "$launcher" 2>/dev/null && fail "launcher.exe is still running after its run ended"
wait "$launcher"
status=$?
launcher=""
[ "$status" -eq 0 ] || fail "launcher.exe exited with $status"
# The setup message was the only dialog: no error, and no request for the disc
# (DiscID.txt was found in the root of the launcher's CD-ROM drive).
[ "$(grep -c "^T[0-9]* dialog " "$trace")" -eq 1 ] ||
  fail "dialogs other than the setup message: $(grep "^T[0-9]* dialog " "$trace")"
# The run ends as a headless run ends: windows released, sounds stopped.
diff <(untimed "$out/headless.trace" | tail -n 5) <(untimed "$trace" | tail -n 5) >"$out/end.diff" ||
  fail "the run ended unlike the headless run: $(cat "$out/end.diff")"
[ "$failures" -eq 0 ] || fail "$failures pixel checks failed (screenshots in $out/shots)"
step "demo disc passed"

# ----------------------------------------------------------------- shaped disc
# A script named on the command line, on a fixed drive: one window at 100,100 of
# two blocks with a gap, a green graphic across the gap.
trace="$work/shaped.trace"
wine 'D:\launcher.exe' --trace "$(winpath "$trace")" \
  "$(winpath "$work/shaped/launcher.gsp")" >"$out/shaped.wine.log" 2>&1 &
launcher=$!
wait_trace "window MAIN show 100 100 100 60" 30 || fail "the shaped window did not show"
shot shaped
green="#00FF00"
check "left block" "$(pixel "$out/shots/shaped.png" 135 130)" "$green"
check "right block" "$(pixel "$out/shots/shaped.png" 165 130)" "$green"
check "the shape's gap" "$(pixel "$out/shots/shaped.png" 150 130)" "$root_colour"
xdotool mousemove 135 130 click 1
wait_trace "call Pic_Click" 10 || fail "the click ran no Pic_Click"
width=100 height=60
answer_message "Wrenfold E2E" "Clicked the green graphic." shaped-message
[ "$failures" -eq 0 ] || fail "$failures pixel checks failed (screenshots in $out/shots)"
# The script has no way to close: the user's close.
kill "$launcher" 2>/dev/null
for ((i = 0; i < 100; i++)); do
  kill -0 "$launcher" 2>/dev/null || break
  sleep 0.05
done
launcher=""
step "passed; screenshots in $out/shots"
