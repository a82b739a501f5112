# Runs the benchmark programs of a build folder: bash bench/run.sh BUILD_DIR (after its `benchmarks` target).
set -euo pipefail
build=${1:?usage: bench/run.sh BUILD_DIR}
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
for program in frame_cost path_search frame_pace; do
  echo "== $program"
  "$build/bench/bench_$program"
  echo
done
