#!/usr/bin/env bash
# The sanitizer half of `make test` (also `make sanitize` on its own):
#  1. build-asan: the whole project with AddressSanitizer + UndefinedBehaviorSanitizer; every ctest test except
#     the end-to-end scripts (the gtest suites, the start-up tests that run the real program, the fuzz corpus
#     replays), stopping at the first error, leak detection on.
#  2. build-tsan: ThreadSanitizer; the play tests of the frightened timer and the ghost modes, which race a
#     timer thread against the main thread, and the headless replay of recorded play (test_play with the gtest
#     filter TSAN_FILTER, below), then tests/sanitizers/test_timer_race: headless play at the real frame pace
#     against SDL's real timer thread.
# Any sanitizer report fails the run. Suppressions live in tests/sanitizers/ and name only frames inside SDL.
set -euo pipefail
cd "$(dirname "$0")/.."
src=$PWD
jobs=${JOBS:-$(nproc)}
asan_build=${ASAN_BUILD:-build-asan}
tsan_build=${TSAN_BUILD:-build-tsan}
# Play tests of the frightened stages, the timer ticks racing the main thread and the mode changes, and the
# input replay that drives whole play passes headless.
TSAN_FILTER=${TSAN_FILTER:-'*Frightened*:*Timer*:*Mode*:*Stages*:*Energizer*:*Replay*'}
# Which halves to run: SANITIZERS="asan tsan" (the default), or one of them.
SANITIZERS=${SANITIZERS:-asan tsan}

export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
elapsed() { echo "$(( $(date +%s) - $1 ))s"; }

# --- AddressSanitizer + UndefinedBehaviorSanitizer --------------------------------------------------------
if [[ " $SANITIZERS " == *" asan "* ]]; then
start=$(date +%s)
echo "== ASan+UBSan build in $asan_build"
cmake -S . -B "$asan_build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNIBBEX_SANITIZE=address,undefined >/dev/null
# The asset generator runs during the build, instrumented like the rest.
# fast_unwind_on_malloc=0: SDL is built without frame pointers, and only a full stack shows which SDL call made
# an allocation, so that a suppression can name it.
export ASAN_OPTIONS="halt_on_error=1:abort_on_error=1:detect_leaks=1:fast_unwind_on_malloc=0:detect_stack_use_after_return=1:strict_string_checks=1:check_initialization_order=1:strict_init_order=1"
export LSAN_OPTIONS="suppressions=$src/tests/sanitizers/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="halt_on_error=1:abort_on_error=1:print_stacktrace=1"
cmake --build "$asan_build" -j "$jobs"
echo "== ASan+UBSan tests (built in $(elapsed "$start"))"
(cd "$asan_build" && ctest --output-on-failure -j "$jobs" --timeout 300 -E '^e2e_')
echo "== ASan+UBSan done in $(elapsed "$start")"
unset ASAN_OPTIONS LSAN_OPTIONS UBSAN_OPTIONS
fi

# --- ThreadSanitizer --------------------------------------------------------------------------------------
if [[ " $SANITIZERS " == *" tsan "* ]]; then
start=$(date +%s)
echo "== TSan build in $tsan_build"
cmake -S . -B "$tsan_build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DNIBBEX_SANITIZE=thread >/dev/null
cmake --build "$tsan_build" -j "$jobs" --target test_play test_timer_race
export TSAN_OPTIONS="halt_on_error=1:abort_on_error=1:second_deadlock_stack=1:suppressions=$src/tests/sanitizers/tsan.supp"
echo "== TSan tests: test_play $TSAN_FILTER, test_timer_race (built in $(elapsed "$start"))"
list=$("$tsan_build/tests/test_play" --gtest_list_tests --gtest_filter="$TSAN_FILTER")
if ! grep -q '^  ' <<<"$list"; then
  echo "no play test matches $TSAN_FILTER" >&2
  exit 1
fi
# From the test folder, as ctest runs them.
(cd "$tsan_build/tests" && ./test_play --gtest_filter="$TSAN_FILTER")
(cd "$tsan_build/tests/sanitizers" && ./test_timer_race)
echo "== TSan done in $(elapsed "$start")"
fi
