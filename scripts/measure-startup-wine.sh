#!/usr/bin/env bash
# Start-up under Wine and Xvfb: the time from starting the program to its first
# visible window, for the launcher on the demo disc (build/default/demo, drawn by
# the host build; tests/e2e/shaped when it is missing) and for the smallest Win32
# program that shows one window (bench/win32/EmptyWindow.cpp), in the same run and
# the same Wine prefix. Prints the median of RUNS starts of each.
# Usage: scripts/measure-startup-wine.sh [BUILD_FOLDER] [RUNS]   (default: build/win32 5)
set -euo pipefail
cd "$(dirname "$0")/.."
root="$PWD"
build="${1:-build/win32}"
runs="${2:-5}"
export WINEPREFIX="$root/$build/wineprefix" WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
[ -f "$WINEPREFIX/system.reg" ] || { wineboot -i >/dev/null 2>&1; wineserver -w; }
display=":$((50 + $$ % 40))"
Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'wineserver -k 2>/dev/null || true; kill "$xvfb" 2>/dev/null || true' EXIT
export DISPLAY="$display"
sleep 1
# Keeps the Wine server running between starts, as on a desktop where Wine is in use.
wineserver -p
script="$root/build/default/demo/launcher.gsp"
[ -f "$script" ] || script="$root/tests/e2e/shaped/launcher.gsp"
echo "launcher on $script"
disc="Z:$(echo "$script" | tr / '\\')"

# True once a visible window of the class, larger than 1x1, is mapped.
shown_window() {
  local id
  for id in $(xdotool search --onlyvisible --class "$1" 2>/dev/null); do
    case "$(xdotool getwindowgeometry "$id" 2>/dev/null)" in
    *"Geometry: 1x1"*) ;;
    *"Geometry: "*) return 0 ;;
    esac
  done
  return 1
}

# Milliseconds from the start of the program to its first visible window. A start
# whose program ends without a window (Wine sometimes loses one just after its
# server restarts) is tried again, up to three times, and reported as "lost".
time_to_window() {
  local class="$1"
  shift
  local start now pid attempt shown
  for attempt in 1 2 3; do
    start=$(date +%s%N)
    wine "$@" >/dev/null 2>&1 &
    pid=$!
    shown=""
    # Wine maps a 1x1 helper window of the program first: wait for a real one, for
    # at most 30 seconds.
    while kill -0 "$pid" 2>/dev/null && (((($(date +%s%N) - start) / 1000000) < 30000)); do
      if shown_window "$class"; then
        shown=1
        break
      fi
      sleep 0.01
    done
    now=$(date +%s%N)
    kill "$pid" 2>/dev/null || true
    wait "$pid" 2>/dev/null || true
    # The program's Windows process outlives the wine command's exit: end it.
    wineserver -k 2>/dev/null || true
    wineserver -w 2>/dev/null || true
    wineserver -p
    if [ -n "$shown" ]; then
      echo $(((now - start) / 1000000))
      return
    fi
  done
  echo lost
}

median() { tr ' ' '\n' | sort -n | awk '{a[NR]=$1} END {print a[int((NR+1)/2)]}'; }

empty=()
launcher=()
for _ in $(seq "$runs"); do
  empty+=("$(time_to_window empty_window.exe "$root/$build/bench/win32/empty_window.exe")")
  launcher+=("$(time_to_window launcher.exe "$root/$build/src/launcher.exe" "$disc")")
done
echo "empty window: ${empty[*]} ms (median $(echo "${empty[*]}" | median))"
echo "launcher:     ${launcher[*]} ms (median $(echo "${launcher[*]}" | median))"
