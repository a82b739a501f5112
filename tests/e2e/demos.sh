# Demos in the real program: a game recorded with keys and taps sent to its window (a game that ends with a record
# at once, a name typed, the exit button on the records page) plays back, unpaced and at the game's pace, to the
# score, maze and record the recorded game saved in the hall of fame, without writing the preferences file; a
# quit request stops a playback; and each kind of bad demo file is refused with status 2 and its message.
source "$(dirname "$0")/lib.sh"
e2e_setup "$@"
demo=$E2E_ROOT/game.demo
prefs=$E2E_ROOT/data/preferences.ini

# ---- a recorded game ---------------------------------------------------------------------------------------
e2e_doomed_game
e2e_start_game --record "$demo"
e2e_tap 120 160  # the splash
e2e_wait_until 10 e2e_message_now ready || e2e_fail "no get-ready message after the splash"
e2e_tap 120 160
e2e_hold Left 1
# Taps (ignored by play, away from its spots) until the game over is dismissed and the name entry shows.
tap_until_entry() {
  e2e_tap 105 192
  e2e_screen_is keyboard
}
e2e_wait_until 30 tap_until_entry || e2e_fail "the doomed game did not end in the name entry"
e2e_key e 2 e F3
e2e_wait_until 10 e2e_screen_is buttons || e2e_fail "no records page after the name entry"
e2e_tap_exit || e2e_fail "the exit button did not end the recorded game"
e2e_wait_exit 10
[ "$E2E_STATUS" = 0 ] || e2e_fail "the recorded game ended with status $E2E_STATUS"
[ -s "$demo" ] || e2e_fail "no demo was written"

# What the recorded game saved: the record named E2E, its score and maze.
slot=$(grep -a '^hof-[0-6]-name=.*E2E$' "$prefs" | head -n 1 | cut -d- -f2)
[ -n "$slot" ] || e2e_fail "the record E2E is not in the hall of fame: $(cat "$prefs")"
score=$(grep -a "^hof-$slot-score=" "$prefs" | cut -d= -f2)
level=$(grep -a "^hof-$slot-level=" "$prefs" | cut -d= -f2)
expected="demo: [0-9]+ passes, score $score, maze $((level + 1)), 1 record made"
echo "recorded: $(wc -c <"$demo") bytes, a record of $score on maze $((level + 1))"
saved=$(md5sum <"$prefs")

# ---- played back -------------------------------------------------------------------------------------------
# Unpaced, headless (asked for, or with no display that opens) and in the window; then at the game's pace in the
# window. Each must end in step (status 0) with the recorded game's figures, and leave the preferences file as it
# was.
playback() {  # what [env...] -- options...
  local what=$1 out
  shift
  local envs=()
  while [ "$1" != -- ]; do envs+=("$1"); shift; done
  shift
  local status=0
  out=$(cd / && env "${envs[@]}" timeout 120 "$E2E_ROOT/nibbex" "$@" 2>"$E2E_ROOT/stderr") || status=$?
  [ "$status" = 0 ] || e2e_fail "$what: status $status"
  grep -Eq "^$expected\$" <<<"$out" || e2e_fail "$what: '$out', expected '$expected'"
  [ "$(md5sum <"$prefs")" = "$saved" ] || e2e_fail "$what: the preferences file was written"
  echo "$what: $(head -n 1 <<<"$out")"
}
playback "timedemo, headless" SDL_VIDEODRIVER=dummy -- --timedemo "$demo"
playback "timedemo, DISPLAY empty" DISPLAY= -- --timedemo "$demo"
playback "timedemo, a display that does not open" DISPLAY=:4093 -- --timedemo "$demo"
playback "timedemo, in the window" -- --window --timedemo "$demo"
playback "playdemo, in the window" -- --window --playdemo "$demo"
timing='^timedemo: [0-9]+ passes in [0-9.]+ s, [0-9]+ passes per second, [0-9.]+ times real time; [0-9.]+ s of'
timing+=' processor time, [0-9.]+ times real time on it$'
grep -Eq "$timing" <(cd / && SDL_VIDEODRIVER=dummy "$E2E_ROOT/nibbex" --timedemo "$demo") ||
  e2e_fail "timedemo printed no timing line"

# A quit request during playback ends it with status 0, saying where it stopped.
(cd / && exec "$E2E_ROOT/nibbex" --playdemo "$demo" 2>"$E2E_ROOT/stderr") &
E2E_GAME=$!
window_open() { [ -n "$(e2e_window)" ]; }
e2e_wait_until 15 window_open || e2e_fail "the played demo did not open its window"
e2e_quit TERM
e2e_wait_exit 10
[ "$E2E_STATUS" = 0 ] || e2e_fail "a quit request during playback ended it with status $E2E_STATUS"
grep -q '^demo playback stopped at pass [0-9]* of [0-9]*$' "$E2E_ROOT/stderr" || e2e_fail "no word of the stop"
[ "$(md5sum <"$prefs")" = "$saved" ] || e2e_fail "the stopped playback wrote the preferences file"
echo "a quit request stopped the playback: $(cat "$E2E_ROOT/stderr")"

# A recording ended by a quit request in the middle of play (and so by every way out, which all run the same exit
# steps) is kept whole, and plays back in step to where the request came.
quit_demo=$E2E_ROOT/quit.demo
e2e_start_game --window --record "$quit_demo"
e2e_tap 120 160  # the splash
e2e_wait_until 10 e2e_message_now ready || e2e_fail "no get-ready message before the quit request"
e2e_tap 120 160
e2e_hold Up 1
e2e_quit TERM
e2e_wait_exit 10
[ "$E2E_STATUS" = 0 ] || e2e_fail "the recording ended by a quit request ended with status $E2E_STATUS"
status=0
out=$(cd / && SDL_VIDEODRIVER=dummy timeout 60 "$E2E_ROOT/nibbex" --timedemo "$quit_demo" 2>"$E2E_ROOT/stderr") || status=$?
[ "$status" = 0 ] || e2e_fail "the demo ended by a quit request played back with status $status"
echo "a recording ended by a quit request: $(head -n 1 <<<"$out")"

# ---- bad files ---------------------------------------------------------------------------------------------
# Each made from the good demo: status 2 and one line naming the file and what is wrong, before any window opens.
bad=$E2E_ROOT/bad.demo
size=$(wc -c <"$demo")
patched() {  # offset byte(octal)
  cp "$demo" "$bad"
  printf "\\$2" | dd of="$bad" bs=1 seek="$1" conv=notrunc status=none
}
cases=(
  "not a demo|printf 'hello\n' >\$bad|not a Nibbex demo"
  "empty|: >\$bad|not a Nibbex demo"
  "cut in the header|head -c 20 \$demo >\$bad|cut short"
  "cut in play|head -c \$((size - 5)) \$demo >\$bad|cut short: fewer bytes of play"
  "a later format version|patched 8 003|format version 3"
  "a hall of fame of 200 entries|patched 25 310|more hall-of-fame entries"
  "bytes after the end|{ cat \$demo; printf x; } >\$bad|more bytes after the end"
  "no such file|rm -f \$bad|cannot be read"
)
for c in "${cases[@]}"; do
  IFS='|' read -r what make said <<<"$c"
  eval "$make"
  status=0
  (cd / && timeout 20 "$E2E_ROOT/nibbex" --window --playdemo "$bad") 2>"$E2E_ROOT/stderr" >/dev/null || status=$?
  [ "$status" = 2 ] || e2e_fail "$what: status $status"
  [ "$(wc -l <"$E2E_ROOT/stderr")" = 1 ] || e2e_fail "$what: more than one line: $(cat "$E2E_ROOT/stderr")"
  grep -q "^$E2E_ROOT/nibbex: $bad: .*$said" "$E2E_ROOT/stderr" || e2e_fail "$what: said $(cat "$E2E_ROOT/stderr")"
  echo "$what: $(cat "$E2E_ROOT/stderr")"
done
