#!/usr/bin/env bash
# `make fuzz`: builds the libFuzzer targets of tests/fuzz with clang (AddressSanitizer and UndefinedBehaviorSanitizer
# on) in build-fuzz and runs each for FUZZ_SECONDS (default 300), starting from the committed corpus. Each target
# feeds its bytes to a reader in memory (maze file, preferences file, font strip, demo file) or to the menu's key
# and tap handlers, so inputs run at full speed with no file in between.
# New inputs go to build-fuzz/corpus/<target> (never into the source tree); a crash leaves its input in
# build-fuzz/crashes/<target>/ and fails the run. FUZZ_TARGETS picks targets (default: all), FUZZ_RUNS stops each
# target after that many inputs (default: no limit; FUZZ_SECONDS still bounds it), FUZZ_JOBS runs that many fuzzer
# processes per target (default 1), FUZZ_NICE the niceness (default 19: the machine is shared).
# A crash input replays with build-fuzz/tests/fuzz/fuzz_<target> FILE, or without clang with
# <build>/tests/fuzz/replay_<target> FILE; once the fault is fixed, the input joins tests/fuzz/corpus/<target>/.
set -euo pipefail
cd "$(dirname "$0")/.."
source_dir=$PWD
build=$source_dir/${FUZZ_BUILD:-build-fuzz}
seconds=${FUZZ_SECONDS:-300}
targets=${FUZZ_TARGETS:-maze prefs font menu demo}
runs=${FUZZ_RUNS:-0}
jobs=${FUZZ_JOBS:-1}
niceness=${FUZZ_NICE:-19}

# Longest input per target. A maze file is read up to 1681 bytes, and anything but 1599 is refused: a little more
# shows that. A preferences input has room for 16 lines of full-length fields; longer files only add records, and
# the preference tests take them to the 1 MiB read limit. A font input holds the header and a whole marker row of
# 1024 pixels of 4 bytes. A menu input is a stream of some 150 key presses and taps. A demo input holds a header
# with a whole hall of fame and a few hundred passes and events.
max_len() {
  case $1 in
    maze) echo 1800 ;;
    prefs) echo 1024 ;;
    font) echo 4200 ;;
    demo) echo 2048 ;;
    *) echo 512 ;;
  esac
}

# clang and its libFuzzer runtime are only needed here, not for `make run` or `make test`.
bash scripts/install-deps.sh clang libclang-rt-14-dev

CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNIBBEX_FUZZ=ON \
  -DNIBBEX_SANITIZE=address,undefined >/dev/null
build_targets=()
for t in $targets; do build_targets+=("fuzz_$t"); done
nice -n "$niceness" cmake --build "$build" -j 2 --target "${build_targets[@]}"

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
# The targets' scratch game folder goes into $TMPDIR (tests/fuzz/fuzz_checks.cpp): for the fuzzing run, in memory
# where the machine has it, whatever TMPDIR the caller set, so that the preferences target's saves never wait on a
# disk (they cost it two thirds of its speed there).
if [ -d /dev/shm ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
status=0
summary=()
for t in $targets; do
  corpus="$build/corpus/$t" crashes="$build/crashes/$t" log="$build/logs/$t.log"
  rm -rf "$crashes"  # a crash of an earlier run that has since been fixed does not fail this one
  mkdir -p "$corpus" "$crashes" "$build/logs"
  echo "fuzzing $t for ${seconds}s$([ "$runs" -gt 0 ] && echo " or $runs inputs") ..."
  parallel=()
  [ "$jobs" -gt 1 ] && parallel=(-jobs="$jobs" -workers="$jobs")
  started=$(date +%s)
  set +e
  # Run inside the build folder: parallel workers log to fuzz-<n>.log there.
  (cd "$build" && nice -n "$niceness" "tests/fuzz/fuzz_$t" -max_total_time="$seconds" -runs="$((runs > 0 ? runs : -1))" \
    -max_len="$(max_len "$t")" -timeout=20 -rss_limit_mb=2048 -print_final_stats=1 "${parallel[@]}" \
    -artifact_prefix="crashes/$t/" "corpus/$t" "$source_dir/tests/fuzz/corpus/$t") >"$log" 2>&1
  result=$?
  set -e
  elapsed=$(( $(date +%s) - started ))
  done_runs=$({ cat "$log" "$build"/fuzz-*.log 2>/dev/null || true; } |
    { grep -o 'stat::number_of_executed_units: *[0-9]*' || true; } | awk '{s += $2} END {print s + 0}')
  rm -f "$build"/fuzz-*.log
  # A slow unit is only noted: on a shared machine at niceness 19 the fuzzer can be kept off the processor for
  # longer than libFuzzer's 10 s mark by other work. Crashes, leaks, time-outs and memory blow-ups fail the run.
  found=$(find "$crashes" -type f ! -name 'slow-unit-*' | wc -l)
  slow=$(find "$crashes" -type f -name 'slow-unit-*' | wc -l)
  rate=$(( done_runs / (elapsed > 0 ? elapsed : 1) ))
  summary+=("$t: $done_runs inputs in ${elapsed}s ($rate per second), $(find "$corpus" -type f | wc -l) in the working corpus, $found crash file(s), $slow slow unit(s)")
  if [ "$result" -ne 0 ] || [ "$found" -ne 0 ]; then
    status=1
    echo "fuzz_$t failed (status $result); see $log and $crashes" >&2
    tail -n 40 "$log" >&2
  fi
done
printf '%s\n' "${summary[@]}"
exit $status
