#!/usr/bin/env bash
# How steady the suite is: runs a build's whole ctest suite RUNS times in a row and counts each test's failures.
#   bash scripts/test-repeat.sh [BUILD]      (make test-repeat; the build and the page made first)
# RUNS (default 20) runs; TESTS, a ctest regular expression, runs only those tests; CTEST_JOBS tests at a time
# (default twice the cores, as make test); STRESS=1 keeps every core busy beside the runs (Debian's stress-ng, one
# worker a core). Each run's output is kept in BUILD/test-repeat/run-N.log. Exits 1 when any run failed.
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
runs=${RUNS:-20}
jobs=${CTEST_JOBS:-$(($(nproc) * 2))}
[ -f "$build/CTestTestfile.cmake" ] || { echo "no ctest suite in $build: make build first" >&2; exit 2; }
logs=$build/test-repeat
rm -rf "$logs"
mkdir -p "$logs"

stress=""
stop_stress() { if [ -n "$stress" ]; then kill "$stress" 2>/dev/null || true; wait "$stress" 2>/dev/null || true; fi; }
trap stop_stress EXIT
trap 'exit 143' TERM INT HUP
if [ "${STRESS:-0}" = 1 ]; then
  bash scripts/install-deps.sh stress-ng
  stress-ng --cpu "$(nproc)" --quiet &
  stress=$!
  echo "stress-ng: $(nproc) workers keep every core busy beside the runs"
fi

declare -A failures=()
failed_runs=0
total_start=$SECONDS
for ((run = 1; run <= runs; run++)); do
  start=$SECONDS
  log=$logs/run-$run.log
  ctest --test-dir "$build" -j "$jobs" --output-on-failure ${TESTS:+-R "$TESTS"} >"$log" 2>&1 || true
  # ctest's closing list: "	236 - web_page_offline (Failed)", after "The following tests FAILED:".
  mapfile -t failed < <(awk '/^The following tests FAILED:/ { on = 1; next } on && /^[ \t]+[0-9]+ - / { print $3 }' "$log")
  summary=$(grep -E '^[0-9]+% tests passed' "$log" || echo "no summary (see $log)")
  if [ "${#failed[@]}" -gt 0 ] || ! grep -q '^100% tests passed' "$log"; then failed_runs=$((failed_runs + 1)); fi
  for name in "${failed[@]}"; do failures[$name]=$((${failures[$name]:-0} + 1)); done
  echo "run $run of $runs: $((SECONDS - start)) s, $summary${failed[*]:+: ${failed[*]}}"
done

echo "== $runs runs in $((SECONDS - total_start)) s, $failed_runs with a failure"
if [ "${#failures[@]}" -eq 0 ]; then
  echo "no test failed"
else
  for name in "${!failures[@]}"; do echo "${failures[$name]} of $runs: $name"; done | sort -rn
fi
[ "$failed_runs" -eq 0 ]
