#!/usr/bin/env bash
# scripts/wine-run.sh against a stand-in for Wine: a run that Wine's own crash ends
# (status 139) is run again, up to three more times, and the crashed runs' output
# is dropped; every other status is the program's own and is passed on after one
# run, with its output once.
#   wine-run-retry.sh WINE_RUN_SCRIPT
set -uo pipefail
runner="$1"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/bin" "$work/build"
touch "$work/build/CMakeCache.txt" "$work/build/prog.exe"
mkdir -p "$work/build/wineprefix" && touch "$work/build/wineprefix/system.reg"
# The stand-in plays the statuses listed in $work/plan, one per run, and says which run it is.
cat >"$work/bin/wine" <<STUB
#!/bin/sh
n=\$(cat "$work/count" 2>/dev/null || echo 0); n=\$((n + 1)); echo \$n > "$work/count"
echo "out \$n \$2"; echo "err \$n" >&2
exit \$(sed -n "\${n}p" "$work/plan")
STUB
printf '#!/bin/sh\nexit 0\n' >"$work/bin/wineserver"
chmod +x "$work/bin/wine" "$work/bin/wineserver"
export PATH="$work/bin:$PATH" GSP_WINE_RETRY_PAUSE=0

failures=0
# plan of statuses | expected status | expected stdout | expected runs
while IFS='|' read -r plan want_status want_out want_runs; do
  printf '%s\n' $plan >"$work/plan"
  rm -f "$work/count"
  out="$("$runner" "$work/build/prog.exe" arg 2>"$work/err")"
  status=$?
  runs="$(cat "$work/count")"
  if [ "$status" != "$want_status" ] || [ "$out" != "$want_out" ] || [ "$runs" != "$want_runs" ]; then
    echo "FAILED: plan '$plan': status $status (want $want_status), output '$out' (want '$want_out'), $runs runs (want $want_runs)"
    failures=$((failures + 1))
  fi
done <<'CASES'
0|0|out 1 arg|1
1|1|out 1 arg|1
5|5|out 1 arg|1
139 0|0|out 2 arg|2
139 1|1|out 2 arg|2
139 139 139 0|0|out 4 arg|4
139 139 139 139 0|139|out 4 arg|4
CASES
grep -q "Wine crashed" "$work/err" || { echo "FAILED: the retry was not announced"; failures=$((failures + 1)); }
[ "$failures" -eq 0 ] && echo "wine-run retry: all cases passed"
exit "$failures"
