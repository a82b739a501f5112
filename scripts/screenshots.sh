#!/usr/bin/env bash
# `make screenshots`: the README's pictures, taken from the real game in an Xvfb screen of the game's own size:
# play.png (the first maze a few seconds into play), records.png (the menu's hall of fame page),
# name-entry.png (the name entry after a record, a name typed), and play.gif, an animation of play: the committed
# regression demo tests/demos/mazes.demo played back at the game's pace, a picture every tenth of a second or so.
# Rerun it after an art change.
# Usage: screenshots.sh GAME_DIR OUT_DIR (e.g. build/game docs). The game runs from a scratch copy, so the build is
# left as it was; every wait has its own limit, and the whole run ends after SHOTS_SECONDS (default 180).
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
if [ -z "${SHOTS_BOUNDED:-}" ]; then
  # timeout signals the whole process group, so Xvfb and the game go too; the helpers' exit trap cleans up.
  SHOTS_BOUNDED=1 exec timeout -k 5 "${SHOTS_SECONDS:-180}" bash "$0" "$@"
fi
source "$here/../tests/e2e/lib.sh"
E2E_SETTLE=0.15  # each step below reads the screen right after the input before it
game_dir=$(cd "${1:-build/game}" && pwd)
mkdir -p "${2:-docs}"
out=$(cd "${2:-docs}" && pwd)
e2e_setup "$game_dir"
shots=$E2E_ROOT/shots
mkdir -p "$shots"

LIVES_AREA=64x20+98+295  # the spare lives beside the fruit, at the foot of the play field
SPLASH_SPOT=(120 160)    # a tap here leaves the splash, and then the get-ready message
MENU_SPOT=(30 305)
NAME_KEY_F=(105 192)     # a key of the name keyboard; on the play field and on the game over it only moves on
TRIES=5                  # play is random: a try in which the player is caught is taken again

# Starts the game from the data folder as it stands and taps past the splash; fails if no window shows.
start() {
  e2e_start_game
  [ -n "$(e2e_window)" ] || e2e_fail "the game's window did not show"
  e2e_tap "${SPLASH_SPOT[@]}"
  sleep 0.5
}

stop() {
  kill -KILL "$E2E_GAME" 2>/dev/null || true
  wait "$E2E_GAME" 2>/dev/null || true
  E2E_GAME=""
}

# Keeps a screenshot (the looker writes no time stamps: an unchanged screen gives the same file).
keep() {  # screenshot name
  cp "$1" "$out/$2"
  echo "$out/$2"
}

# Play: from the start the player turns back left along the bottom row of dots and then up the left side, while
# the ghosts leave their house. A shot is kept when the spare lives are the same two seconds later as at the
# get-ready message: no ghost caught the player around it.
played=""
for try in $(seq "$TRIES"); do
  rm -rf "${E2E_ROOT:?}/data"/*
  start
  e2e_shot "$shots/ready.png"
  e2e_tap "${SPLASH_SPOT[@]}"
  e2e_hold Left 1.2
  e2e_hold Up 2
  e2e_shot "$shots/play.png"
  sleep 2
  e2e_shot "$shots/after.png"
  lost=$(e2e_diff "$shots/after.png[$LIVES_AREA]" "$shots/ready.png[$LIVES_AREA]" 5)
  if e2e_screen_is play && [ "$lost" -lt 20 ]; then played=yes; break; fi
  echo "play, try $try: the player was caught ($lost pixels of the spare lives changed); again"
  stop
done
[ -n "$played" ] || e2e_fail "no play shot in $TRIES tries: the player was caught each time"
keep "$shots/play.png" play.png

# The hall of fame: the menu from the play field, then its records button (3) pressed by keys. The fresh data
# folder holds no records, so the page shows the built-in ones.
e2e_tap "${MENU_SPOT[@]}"
sleep 0.4  # past the guard that keeps a double tap on MENU away from the exit button
e2e_key 3 Return
sleep 0.3
e2e_shot "$shots/records.png"
e2e_page_shown "$shots/records.png" menu-records.png || e2e_fail "the menu's records page did not show"
keep "$shots/records.png" records.png
stop

# The name entry: a game that ends with a record within seconds. Taps on a key of the name keyboard move on past
# the get-ready and game-over messages until the keyboard shows; what they typed is deleted, and a name typed.
rm -rf "${E2E_ROOT:?}/data"/*
e2e_doomed_game
start
entry=""
for _ in $(seq 40); do
  if e2e_screen_is keyboard; then entry=yes; break; fi
  e2e_tap "${NAME_KEY_F[@]}"
  sleep 0.25
done
[ -n "$entry" ] || e2e_fail "the name entry did not open"
e2e_tap "${NAME_KEY_F[@]}"  # whether or not a tap typed before, the keyboard's cursor now stands on that key
for _ in $(seq 15); do e2e_key BackSpace; done  # as many as the longest name
e2e_key r o s a
sleep 0.3
e2e_shot "$shots/entry.png"
e2e_screen_is keyboard || e2e_fail "the name entry closed while the name was typed"
keep "$shots/entry.png" name-entry.png
stop

# The animation: the demo played at the game's pace in a window of the screen's size, taken picture by picture for
# ANIMATION_SECONDS (default 9) from its start; the pictures' delays are the times they were really taken apart,
# so the animation runs at the game's own speed. Kept under 1 MB, as the README shows it at its top.
frames=$E2E_ROOT/frames
mkdir -p "$frames"
(cd / && exec "$E2E_ROOT/nibbex" --window --scale 1 --playdemo "$here/../tests/demos/mazes.demo" \
  2>"$E2E_ROOT/stderr" >/dev/null) &
E2E_GAME=$!
window_open() { [ -n "$(e2e_window)" ]; }
e2e_wait_until 15 window_open || e2e_fail "the demo's window did not show"
started=${EPOCHREALTIME/[.,]/}
end=$((started + ${ANIMATION_SECONDS:-9} * 1000000))
n=0 last=$started
delays=()
while (( ${EPOCHREALTIME/[.,]/} < end )) && ! e2e_game_gone; do
  import -window root "$frames/$(printf '%04d' "$n").png" 2>/dev/null || break
  now=${EPOCHREALTIME/[.,]/}
  ((n > 0)) && delays+=($(( (now - last + 5000) / 10000 )))  # centiseconds since the picture before
  last=$now n=$((n + 1))
  left=$((100000 - (${EPOCHREALTIME/[.,]/} - now)))
  ((left > 0)) && sleep "$(printf '0.%06d' "$left")"
done
stop
((n >= 20)) || e2e_fail "only $n pictures of the demo were taken"
delays+=(100)  # the last picture stays a second before the animation starts again
args=()
for ((i = 0; i < n; i++)); do args+=(-delay "${delays[$i]}" "$frames/$(printf '%04d' "$i").png"); done
convert -loop 0 "${args[@]}" -layers Optimize "$shots/play.gif"
size=$(wc -c <"$shots/play.gif")
((size < 1048576)) || e2e_fail "the animation is $size bytes, over 1 MB"
cp "$shots/play.gif" "$out/play.gif"
echo "$out/play.gif ($n pictures, $size bytes)"
