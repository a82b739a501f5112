# Runs the benchmark programs of a build folder: bash bench/run.sh BUILD_DIR (after its `benchmarks` target).
# Every program runs; the exit status is 1 when any of them missed its target.
set -uo pipefail
build=${1:?usage: bench/run.sh BUILD_DIR}
export SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy
missed=()
# Runs one benchmark program, its output as it comes; a missed target is noted.
run_program() {
  echo "== $1"
  "$build/bench/bench_$1" || missed+=("$1")
  echo
}

# The frame cost first: its median and its flip's are the timedemo's reference, measured just before it.
echo "== frame_cost"
frame_output=$("$build/bench/bench_frame_cost") || missed+=(frame_cost)
echo "$frame_output"
echo
frame_us=$(awk '/^frame cost median / {print $4}' <<<"$frame_output")
flip_us=$(awk '/^flip cost median / {print $4}' <<<"$frame_output")

# The game's own cost as a player can measure it: --timedemo on the committed long demo (10,000 passes through four
# mazes), headless; a pass is its logic, its drawing and SDL's flip to the dummy display, besides reading the demo.
# It is held, as the frame benchmark's figures are, on processor time (the game's threads only), as the wall clock
# of a shared machine counts other work too; both are printed. Best of three runs. Its target is a ratio to the
# frame cost and the flip's cost just measured (logic and drawing, then SDL's flip alone), so that a slower
# machine, which slows both, leaves it met, and so does one whose SDL flips dearly (the flip cost at most two
# thirds of a frame on one machine, twice a frame on another), while a pass that grows dearer beyond its frame
# and flip (the demo's reading, the events) misses it.
max_ratio=1.5
echo "== timedemo"
demo=$(dirname "$0")/../tests/demos/long.demo
best_us=
for run in 1 2 3; do
  line=$("$build/game/nibbex" --timedemo "$demo" | grep '^timedemo: ') || { best_us=; break; }
  echo "run $run: $line"
  # "timedemo: N passes in ... ; P s of processor time, ...": processor microseconds a pass.
  pass_us=$(awk '{printf "%.1f", $(NF-10) * 1e6 / $2}' <<<"$line")
  best_us=$(awk -v a="$best_us" -v b="$pass_us" 'BEGIN {print (a == "" || b < a ? b : a)}')
done
if [ -z "$best_us" ] || [ -z "$frame_us" ] || [ -z "$flip_us" ]; then
  echo "timedemo: no figure (pass: ${best_us:-none}, frame cost: ${frame_us:-none}, flip: ${flip_us:-none}):" \
    "target MISSED"
  missed+=(timedemo)
else
  reference_us=$(awk -v f="$frame_us" -v l="$flip_us" 'BEGIN {printf "%.1f", f + l}')
  ratio=$(awk -v p="$best_us" -v r="$reference_us" 'BEGIN {printf "%.2f", p / r}')
  echo "best pass $best_us us on processor time, against the frame cost's median $frame_us us and the flip's" \
    "$flip_us us ($reference_us us): $ratio times a frame and its flip"
  if awk -v r="$ratio" -v m="$max_ratio" 'BEGIN {exit !(r <= m)}'; then
    echo "target: a pass <= $max_ratio times a frame and its flip: met"
  else
    echo "target: a pass <= $max_ratio times a frame and its flip: MISSED"
    missed+=(timedemo)
  fi
fi
echo

run_program path_search
run_program frame_pace

if ((${#missed[@]})); then
  echo "targets missed: ${missed[*]}"
  exit 1
fi
echo "every target met"
