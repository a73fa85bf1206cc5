#!/usr/bin/env bash
# Start-up, idle CPU and peak memory of the launcher on a disc, side by side with a
# minimal GTK 3 program that shows one empty window. Prints figures; asserts nothing.
#
#   bench/desktop/desktop-bench.sh [BUILD_DIR] [DISC_FOLDER] [RUNS] [IDLE_SECONDS]
#
# DISC_FOLDER defaults to the demo disc the build assembles (BUILD_DIR/demo), whose
# window animates all the time; the idle figures are also taken on
# bench/desktop/still-disc, a window where nothing moves.
# Runs on a virtual X display (xvfb-run) unless DISPLAY is set.
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
build="${1:-$root/build/default}"
disc="${2:-$build/demo}"
still="$root/bench/desktop/still-disc"
runs="${3:-10}"
idle="${4:-30}"
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1024x768x24" "$0" "$build" "$disc" "$runs" "$idle"
fi
launcher="$build/src/launcher"
minimal="$build/bench/desktop/minimal_gtk_window"
export XDG_CONFIG_HOME="$(mktemp -d)"
trap 'rm -rf "$XDG_CONFIG_HOME"' EXIT

# Whole-process wall time in milliseconds of a program that ends at its first frame.
timed() {
  local t0 t1
  t0=$(date +%s%N)
  GSP_EXIT_AFTER_FIRST_FRAME=1 "$@" >/dev/null 2>&1 || true
  t1=$(date +%s%N)
  echo $(((t1 - t0) / 1000000))
}

median() { sort -n | awk '{a[NR]=$1} END {print (NR%2 ? a[(NR+1)/2] : (a[NR/2]+a[NR/2+1])/2)}'; }

min_times=()
launcher_times=()
for ((i = 0; i < runs; i++)); do
  # Interleaved, so both see the same machine load.
  min_times+=("$(timed "$minimal")")
  launcher_times+=("$(timed "$launcher" "$disc")")
done
min_median=$(printf '%s\n' "${min_times[@]}" | median)
launcher_median=$(printf '%s\n' "${launcher_times[@]}" | median)
echo "start-up to first frame, median of $runs runs:"
echo "  minimal GTK window: ${min_median} ms   (runs: ${min_times[*]})"
echo "  launcher on $(basename "$disc"): ${launcher_median} ms   (runs: ${launcher_times[*]})"
awk -v a="$launcher_median" -v b="$min_median" 'BEGIN {printf "  ratio: %.2f\n", a / b}'

# CPU seconds (user + system) a process has used so far.
cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat"; }

# Idle CPU share and peak resident set of a program left showing its window.
idle_figures() {
  local name="$1"
  shift
  "$@" >/dev/null 2>&1 &
  local pid=$!
  sleep 3 # start-up and the first frames are not idle time
  local before after hz
  hz=$(getconf CLK_TCK)
  before=$(cpu_ticks "$pid")
  sleep "$idle"
  after=$(cpu_ticks "$pid")
  local hwm
  hwm=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status")
  kill "$pid" 2>/dev/null || true
  wait "$pid" 2>/dev/null || true
  awk -v n="$name" -v t=$((after - before)) -v hz="$hz" -v s="$idle" -v hwm="$hwm" \
    'BEGIN {printf "  %s: idle CPU %.3f%% of one core over %d s; peak RSS %.1f MiB\n",
            n, 100 * t / hz / s, s, hwm / 1024}'
}

echo "idle and memory:"
idle_figures "minimal GTK window" "$minimal" --stay
idle_figures "launcher on $(basename "$disc") (animating)" "$launcher" "$disc"
idle_figures "launcher on still-disc (nothing moves)" "$launcher" "$still"
