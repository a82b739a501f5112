#!/usr/bin/env bash
# `make soak`: plays the real game in an Xvfb window for SOAK_MINUTES (default 10) with random stylus presses
# and keys: play with the arrows and function keys, the pause and menu spots, every menu page, the volume
# slider, and the name entry whenever a game ends with a record. Then it leaves through the menu's exit
# button and checks: exit status 0, the preferences file whole and parseable, and the resident memory at the
# end within 2 MB of what it was after the first minute. Usage: soak.sh GAME_DIR (e.g. build/game).
# SOAK_SEED repeats a run's choices (the game's own randomness still differs).
#
# The exit button must not be hit by chance: its tap area (6..54 x 281..315) overlaps the menu spot of the
# play field, and on a menu page Return activates whichever button holds the focus. So taps never land in
# that area except one deliberate tap on the menu spot while the play field is shown, and Return is sent on
# a menu page only right after a digit 1-4 has put the focus on a known button, or as a single key in the name
# entry. Which screen is up is read from a screenshot before every action.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../tests/e2e/lib.sh"
E2E_SETTLE=0.15  # each step below reads the screen right after the input before it
game_dir=$(cd "${1:-build/game}" && pwd)
minutes=${SOAK_MINUTES:-10}
seed=${SOAK_SEED:-$(( $(date +%s) % 32768 ))}
RANDOM=$seed
e2e_setup "$game_dir"
echo "soak: $minutes minute(s), seed $seed, game copy in $E2E_ROOT"

# ---- input --------------------------------------------------------------------------------------------------
log=()
note() { log+=("$(date +%T) $*"); [ "${#log[@]}" -le 60 ] || log=("${log[@]:1}"); }
pick() { local a=("$@"); echo "${a[RANDOM % ${#a[@]}]}"; }
# A random point outside the exit button's tap area (and so outside the menu spot too).
safe_point() {
  local x y
  while :; do
    x=$((RANDOM % 240)) y=$((RANDOM % 320))
    if ! { [ "$x" -ge 5 ] && [ "$x" -le 55 ] && [ "$y" -ge 280 ] && [ "$y" -le 316 ]; }; then break; fi
  done
  echo "$x $y"
}
tap() { note "tap $1 $2"; e2e_tap "$1" "$2"; }
key() { note "key $*"; e2e_key "$@"; }
hold() { note "hold $1 $2"; e2e_hold "$1" "$2"; }

declare -A count=([play]=0 [buttons]=0 [keyboard]=0 [menus]=0)
menu_tap_after=0  # no menu-spot tap before this time (a tap that did not open the menu may still be queued)

play_action() {
  local r=$((RANDOM % 100)) x y
  if [ "$r" -lt 45 ]; then
    hold "$(pick Left Right Up Down)" "0.$((RANDOM % 9 + 1))"
  elif [ "$r" -lt 55 ]; then
    key "$(pick F1 F2 F3 F4)"
  elif [ "$r" -lt 72 ]; then
    read -r x y < <(safe_point); tap "$x" "$y"
  elif [ "$r" -lt 77 ]; then
    tap 212 305  # the pause spot
  elif [ "$r" -lt 82 ]; then
    key "$(pick a z space 7 minus BackSpace Escape)"
  elif [ "$(date +%s)" -ge "$menu_tap_after" ]; then
    tap 30 305  # the menu spot: wait for the menu before anything else
    for _ in $(seq 12); do
      e2e_screen_is play || { count[menus]=$((count[menus] + 1)); return; }
      sleep 0.3
    done
    menu_tap_after=$(( $(date +%s) + 10 ))
  fi
}

buttons_action() {
  local r=$((RANDOM % 100)) x y i
  if [ "$r" -lt 30 ]; then
    key "$(pick 1 2 3 4 1)" Return  # the digit focuses a known button first
  elif [ "$r" -lt 40 ]; then
    key 6
    for i in $(seq $((RANDOM % 5 + 1))); do key "$(pick Left Right)"; done
  elif [ "$r" -lt 55 ]; then
    key "$(pick Up Down Left Right 6 a)"
  elif [ "$r" -lt 65 ]; then
    tap $((23 + RANDOM % 191)) $((134 + RANDOM % 26))  # the volume slider
  else
    read -r x y < <(safe_point); tap "$x" "$y"
  fi
}

keyboard_action() {
  local r=$((RANDOM % 100)) x y
  if [ "$r" -lt 35 ]; then
    key "$(pick a b k q z 0 5 9 minus BackSpace BackSpace)"
  elif [ "$r" -lt 65 ]; then
    tap $((16 + RANDOM % 219)) $((167 + RANDOM % 49))  # the on-screen keyboard
  elif [ "$r" -lt 75 ]; then
    key "$(pick Up Down Left Right)"
  elif [ "$r" -lt 85 ]; then
    key Return
  elif [ "$r" -lt 92 ]; then
    key "$(pick F1 F2 F3 F4)"
  elif [ "$r" -lt 96 ]; then
    tap $((170 + RANDOM % 52)) $((217 + RANDOM % 20))  # the done area
  else
    tap 120 100  # outside keyboard and done area: ends the entry without a name
  fi
}

# Closes any menu page so that the memory is measured on the same screen each time.
back_to_play() {
  for _ in $(seq 10); do
    e2e_screen_state
    case $E2E_STATE in
      play) return 0 ;;
      buttons) key 1 Return ;;
      keyboard) key F1 ;;
    esac
    sleep 0.5
  done
  return 1
}
rss_kb() { awk '/^VmRSS:/ { print $2 }' "/proc/$E2E_GAME/status"; }

fail() {
  printf '  %s\n' "${log[@]}" >&2
  e2e_fail "$*"
}

# ---- the run --------------------------------------------------------------------------------------------------
# A hall of fame of tiny scores, so that every game that ends goes through the name entry.
for i in 0 1 2 3 4 5 6; do printf 'hof-%d-name=SOAK%d\nhof-%d-level=1\nhof-%d-score=%d\n' "$i" "$i" "$i" "$i" $(( (7 - i) * 10 )); done \
  >"$E2E_ROOT/data/preferences.ini"
e2e_start_game
kill -0 "$E2E_GAME" 2>/dev/null || fail "the game did not start"
start=$(date +%s)
end=$((start + minutes * 60))
first_rss=""
while [ "$(date +%s)" -lt "$end" ]; do
  kill -0 "$E2E_GAME" 2>/dev/null || fail "the game ended during the soak"
  if [ -z "$first_rss" ] && [ "$(date +%s)" -ge $((start + 60)) ]; then
    back_to_play || fail "could not get back to the play field"
    sleep 1
    first_rss=$(rss_kb)
    echo "resident memory after the first minute: $first_rss kB"
  fi
  e2e_screen_state
  count[$E2E_STATE]=$((count[$E2E_STATE] + 1))
  "${E2E_STATE}_action"
done

kill -0 "$E2E_GAME" 2>/dev/null || fail "the game ended during the soak"
back_to_play || fail "could not get back to the play field at the end"
sleep 1
[ -n "$first_rss" ] || first_rss=$(rss_kb)
last_rss=$(rss_kb)
echo "resident memory at the end: $last_rss kB"
echo "actions: ${count[play]} on the play field, ${count[buttons]} on menu pages, ${count[keyboard]} in the name entry; menu opened ${count[menus]} times"

# Leave through the exit button: open the menu from the play field, then tap the button (twice: it asks first).
for _ in $(seq 5); do
  e2e_screen_is buttons && break
  e2e_tap 30 305
  sleep 1
done
e2e_screen_is buttons || fail "the menu did not open for the exit"
# With a game in progress the first tap asks and the second leaves; e2e_tap_exit taps until the game is gone.
e2e_tap_exit || fail "the exit button did not end the game"
e2e_wait_exit 10  # not in a subshell: only the shell that started the game can wait for it
status=$E2E_STATUS
[ "$status" = 0 ] || fail "exit status $status after the exit button"

prefs=$E2E_ROOT/data/preferences.ini
[ -s "$prefs" ] || fail "no preferences file after the exit"
[ "$(tail -c 1 "$prefs" | od -An -tx1 | tr -d ' ')" = 0a ] || fail "the preferences file does not end with a line end"
if LC_ALL=C grep -qvE '^[^=]+=[^=]*$' "$prefs"; then fail "a line of the preferences file is not key=value"; fi
for k in "Sound Volume" "Music Volume" hof-0-name hof-6-score; do
  grep -q "^$k=" "$prefs" || fail "the preferences file has no $k"
done
growth=$((last_rss - first_rss))
[ "$growth" -le 2048 ] || fail "resident memory grew by $growth kB (from $first_rss to $last_rss kB)"
echo "soak passed: exit 0, preferences whole, memory $first_rss -> $last_rss kB ($growth kB)"
