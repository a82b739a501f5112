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
# The game's own cost as a player can measure it: --timedemo on the committed long demo (10,000 passes through four
# mazes), headless; a pass is its logic, its drawing and SDL's flip to the dummy display. Target: 100 times real
# time (150 us a pass), held, as the frame benchmark's are, against processor time (the game's threads only), as
# the wall clock of a shared machine counts other work too; both are printed. Best of three runs.
echo "== timedemo"
demo=$(dirname "$0")/../tests/demos/long.demo
best=0
for run in 1 2 3; do
  line=$("$build/game/nibbex" --timedemo "$demo" | grep '^timedemo: ') || { best=-1; break; }
  echo "run $run: $line"
  factor=$(awk '{print $(NF-5)}' <<<"$line")
  best=$(awk -v a="$best" -v b="$factor" 'BEGIN {print (b > a ? b : a)}')
done
if awk -v f="$best" 'BEGIN {exit !(f >= 100)}'; then
  echo "best $best times real time on processor time: target >= 100 met"
else
  echo "best $best times real time on processor time: target >= 100 MISSED"
  missed+=(timedemo)
fi
echo

if ((${#missed[@]})); then
  echo "targets missed: ${missed[*]}"
  exit 1
fi
echo "every target met"
