# Runs the benchmark programs of a build folder: bash bench/run.sh BUILD_DIR (after its `benchmarks` target).
# Every program runs; the exit status is 1 when any of them missed its target.
set -uo pipefail
build=${1:?usage: bench/run.sh BUILD_DIR}
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
missed=()
for program in frame_cost path_search frame_pace; do
  echo "== $program"
  "$build/bench/bench_$program" || missed+=("$program")
  echo
done
if ((${#missed[@]})); then
  echo "targets missed: ${missed[*]}"
  exit 1
fi
echo "every target met"
