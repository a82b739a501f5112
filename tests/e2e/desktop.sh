# The real game among the desktop's ways: a mouse moving over the window does not hold up a tap, a double click on
# MENU, quick or slow, opens the menu without leaving the game through the exit button beneath it (past the
# double-click guard, the exit button asks first while a game is in progress), a click at the game-over message
# shows the name entry at once (also for a game installed under a very long folder path), a click on the name's box
# leaves the entry open and Return finishes a typed name, a record is kept however the name entry is left and is on
# the disk as soon as it is made, the exit button's question goes when its time is up, a fatal error shows in a box that a key
# or a quit request closes, and a display that goes away ends the game instead of leaving it spinning. Clicks are
# real ones: press and release sent together.
source "$(dirname "$0")/lib.sh"
e2e_setup "$@"

# The messages (180 x 40, centred) by the insides of their boxes.
ready_shown() { e2e_picture_shown game-messages.png 172x26+4+4 +34+144; }
ready_gone() { ! ready_shown; }
game_over_shown() { e2e_picture_shown game-messages.png 172x26+4+44 +34+144; }

# Starts the game (E2E_PROGRAM names another copy) and dismisses the splash and the get-ready message, each once
# it shows (e2e_start_game waits for the splash): a tap that comes before its wait is dropped.
start_playing() {
  e2e_start_game
  e2e_tap 120 160
  e2e_wait_until 10 ready_shown || e2e_fail "no get-ready message"
  e2e_tap 120 160
  e2e_wait_until 10 ready_gone || e2e_fail "the get-ready message stayed"
}

# Pixels that differ in the middle of the screen, where the paused message shows (180 x 40 at (30, 140)).
middle_diff() {
  e2e_diff "$1[180x40+30+140]" "$2[180x40+30+140]" 5
}

# ---- 400 mouse motions, then a tap on PAUSE: the game pauses at once --------------------------------------------
# These games play on the lasting maze, which the ghosts cannot end, however slowly the machine runs the script.
e2e_lasting_game
start_playing
e2e_shot "$E2E_ROOT/running.png"
motions=()
for i in $(seq 400); do motions+=(mousemove $((20 + i % 200)) $((60 + i % 200))); done
# Play takes one event a pass of 15 ms, so a tap queued behind the motions would pause the game some 6 s late. The
# tap is waited for up to 10 s and must have paused within 2 s: a third of that, and far above the first look after
# the tap that finds it paused here (some 10 ms), even on two cores busy with other tests.
paused_since_running() {
  e2e_shot "$E2E_ROOT/paused.png" && [ "$(middle_diff "$E2E_ROOT/running.png" "$E2E_ROOT/paused.png")" -gt 1500 ]
}
xdotool "${motions[@]}" mousemove 200 305 click 1
tapped=${EPOCHREALTIME/[.,]/}
e2e_wait_until 10 paused_since_running || e2e_fail "a tap on PAUSE after 400 mouse motions did not pause the game"
late=$(((${EPOCHREALTIME/[.,]/} - tapped) / 1000))
((late < 2000)) || e2e_fail "a tap on PAUSE after 400 mouse motions paused the game only after $late ms"
echo "paused $late ms after 400 mouse motions and a tap"

# ---- a double click on MENU, quick or as slow as a desktop allows: the menu opens, the game goes on --------------
# and two clicks 0.8 s apart, past the guard, the second on the exit button: it asks, and the game goes on.
records_shown() { e2e_page_shown screen menu-records.png; }
# The question's panel, by its rim and the top of its inside, above the lines the game writes there.
question_shown() { e2e_picture_shown menu-leave.png 207x8+0+0 +16+196 40; }
# The score in the status line (ending at x 240 on the line at y 21) has changed since the picture $1.
scored_since() { e2e_count_diff "$1[80x12+160+20]" "screen[80x12+160+20]" 5 && ((E2E_DIFF > 10)); }
# --delay sets the time from press to press exactly (xdotool's own sleep adds some 100 ms to what it is told).
for gap in 150 400 800; do  # ms between the two clicks; the first runs in the game paused above
  [ "$gap" = 150 ] || { e2e_lasting_game && start_playing; }
  if [ "$gap" = 800 ]; then  # a game in progress: something eaten, so the score shows more than 0
    e2e_shot "$E2E_ROOT/unscored.png"
    e2e_wait_until 10 scored_since "$E2E_ROOT/unscored.png" || e2e_fail "no dot eaten in 10 s of play"
  fi
  xdotool mousemove 30 305 click --repeat 2 --delay "$gap" 1
  e2e_wait_until 10 eval 'e2e_game_gone || e2e_screen_is buttons' || true
  ! e2e_game_gone || e2e_fail "a double click on MENU ($gap ms) ended the game in progress"
  e2e_screen_is buttons || e2e_fail "a double click on MENU ($gap ms) did not open the menu"
  if [ "$gap" = 800 ]; then
    e2e_wait_until 10 question_shown || e2e_fail "the exit button clicked 0.8 s after MENU did not ask"
    # Unanswered, the question goes from the page when its four seconds are up.
    e2e_wait_until 15 eval '! question_shown' || e2e_fail "the exit button's question stayed on the page past its time"
    e2e_screen_is buttons || e2e_fail "the menu did not stay open when the exit button's question went"
  fi
  # The menu still answers, so the second click did not end the game on the exit button.
  e2e_key 3 Return
  e2e_wait_until 10 records_shown || e2e_fail "a double click on MENU ($gap ms) ended the game"
  ! question_shown || e2e_fail "the exit button's question outlived a key"
  # The exit button works once the guard is over; a tap still inside it is passed over, and tapped again.
  e2e_tap_exit || true
  e2e_wait_exit 10
  [ "$E2E_STATUS" = 0 ] || e2e_fail "the exit button after a double click ($gap ms): status $E2E_STATUS"
  echo "a double click on MENU ($gap ms) opened the menu; its exit button still works"
done

# ---- a click at GAME OVER shows the name entry at once, with no event after it; also for a game installed under ---
# a folder path of 300 or of 4000 characters, which finds its pictures, sounds, maze file and preferences there
deep_folder() {  # length: a folder path of that many characters under $E2E_ROOT, in parts of 200
  local folder=$E2E_ROOT/install
  while [ $((${#folder} + 201)) -lt "$1" ]; do folder+=/$(printf 'd%.0s' $(seq 200)); done
  echo "$folder/$(printf 'd%.0s' $(seq $(($1 - ${#folder} - 1))))"
}
for depth in short 300 4000; do
  rm -rf "${E2E_ROOT:?}/data"/*
  e2e_doomed_game
  home=$E2E_ROOT
  if [ "$depth" != short ]; then
    home=$(deep_folder "$depth")
    mkdir -p "$home"
    cp -r "$E2E_ROOT/nibbex" "$E2E_ROOT/images" "$E2E_ROOT/sounds" "$E2E_ROOT/data" "$home/"
  fi
  what="installed in a folder of ${#home} characters"
  "$home/nibbex" --help | grep -qF "$home/data/preferences.ini" || e2e_fail "$what: --help does not name the file"
  E2E_PROGRAM=$home/nibbex start_playing
  e2e_wait_until 15 game_over_shown || e2e_fail "$what: no GAME OVER"
  e2e_sleep 0.6  # the message passes over taps in its first half second, which were meant for play
  xdotool click 1  # press and release together, as a desktop sends them
  e2e_wait_until 10 e2e_screen_is keyboard || e2e_fail "$what: a click at GAME OVER did not show the name entry at once"
  prefs=$home/data/preferences.ini
  if [ "$depth" = short ]; then
    # Letters typed, a stray click on the name's box, which leaves the entry open, more letters and Return, which
    # finishes a name typed on the keyboard: the record keeps the whole name, the records page shows it, and it is
    # in the file at once; a game killed outright afterwards (no way out runs) still leaves it there.
    e2e_key b o
    e2e_tap 120 146
    e2e_key b Return
    e2e_wait_until 10 records_shown || e2e_fail "$what: Return after typing a name did not lead to the records page"
    e2e_wait_until 10 grep -sqx "hof-0-name=BOB" "$prefs" || e2e_fail "$what: BOB is not in the file: $(cat "$prefs")"
    kill -KILL "$E2E_GAME"
    e2e_wait_exit 10
    grep -qx "hof-0-name=BOB" "$prefs" && grep -qx "hof-1-name=ZERO0" "$prefs" ||
      e2e_fail "$what: the record did not outlive a killed game: $(cat "$prefs")"
    echo "$what: a click on the name's box kept the entry open; Return kept the record BOB, on the disk at once and after SIGKILL"
    continue
  fi
  e2e_quit TERM
  e2e_wait_exit 10
  [ "$E2E_STATUS" = 0 ] || e2e_fail "$what: status $E2E_STATUS after a quit request"
  # Nothing typed: the record is kept under PLAYER, above the zero scores.
  grep -qx "hof-0-name=PLAYER" "$prefs" && grep -qx "hof-1-name=ZERO0" "$prefs" ||
    e2e_fail "$what: the record was not saved: $(cat "$prefs")"
  echo "$what: the game played to GAME OVER, a click showed the name entry at once, the record was saved"
done
rm -rf "${E2E_ROOT:?}/data"/* "$E2E_ROOT/install"

# ---- a fatal error shows a box; Return or Escape sent to it, or a quit request, ends the game with status 1 -------
# and the same shutdown: the box goes, the preferences are written.
# The windows' tree is read whole first: a window going away while it is read makes xwininfo fail, which tells
# nothing either way.
window_tree() { xwininfo -root -tree 2>/dev/null; }
box_gone() {
  local tree
  tree=$(window_tree) && ! grep -q '"Error"' <<<"$tree"
}
mv "$E2E_ROOT/images/splash.png" "$E2E_ROOT/splash.png.away"
for key in Return Escape TERM INT HUP; do
  rm -f "$E2E_ROOT/data/preferences.ini"
  (cd / && exec "$E2E_ROOT/nibbex" 2>"$E2E_ROOT/stderr") &
  E2E_GAME=$!
  box=""
  for _ in $(seq 100); do
    box=$(window_tree | awk '/"Error"/ {print $1; exit}') || box=""
    [ -n "$box" ] && break
    kill -0 "$E2E_GAME" 2>/dev/null || break
    sleep 0.05
  done
  [ -n "$box" ] || e2e_fail "no box titled Error appeared"
  sleep 0.3  # the span over which the game must stay, waiting for the box: nothing to wait on
  kill -0 "$E2E_GAME" 2>/dev/null || e2e_fail "the game ended without waiting for the box"
  case $key in
    Return | Escape) xdotool key --window "$box" "$key" ;;
    *) e2e_quit "$key" ;;
  esac
  e2e_wait_exit 10
  [ "$E2E_STATUS" = 1 ] || e2e_fail "$key on the box: exit status $E2E_STATUS, expected 1"
  # The path whole, then SDL's reason.
  grep -qx "Error: Error loading $E2E_ROOT/images/splash.png: .\+" "$E2E_ROOT/stderr" ||
    e2e_fail "message not on standard error"
  e2e_wait_until 10 box_gone || e2e_fail "$key: the box outlived the game"
  grep -q "^Sound Volume=30$" "$E2E_ROOT/data/preferences.ini" || e2e_fail "$key: the preferences were not written"
  echo "the fatal error box closed by $key, status 1"
done
mv "$E2E_ROOT/splash.png.away" "$E2E_ROOT/images/splash.png"

# ---- the display goes away: the game is gone within seconds with status 1, its settings and records written -----
rm -f "$E2E_ROOT/data/preferences.ini"
start_playing
kill "$E2E_XVFB"
start=$(date +%s%N)
e2e_wait_exit 10
elapsed=$(( ($(date +%s%N) - start) / 1000000 ))
# Some 300 ms idle; 3,034 ms seen with the machine under a load of 85, where the save's two flushes to the disk
# (the file, then its folder) took 370 to 730 ms together: held to 6 s, against a game left waiting on a dead display.
[ "$E2E_STATUS" != timeout ] && [ "$elapsed" -le 6000 ] || e2e_fail "the game outlived its display ($elapsed ms)"
grep -q "^Sound Volume=30$" "$E2E_ROOT/data/preferences.ini" || e2e_fail "no preferences written after the display went"
grep -q "^hof-6-score=" "$E2E_ROOT/data/preferences.ini" || e2e_fail "no records written after the display went"
[ "$E2E_STATUS" = 1 ] || e2e_fail "a lost display ended the game with status $E2E_STATUS, expected 1"
grep -qx "Lost the connection to the display" "$E2E_ROOT/stderr" || e2e_fail "the game did not say why it ended"
E2E_XVFB=""
echo "the display went away: the game ended in $elapsed ms with status $E2E_STATUS"
