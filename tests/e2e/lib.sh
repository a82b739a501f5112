# Shared helpers for the end-to-end scripts, the soak and the README's screenshots: a private Xvfb display, the game
# in a scratch copy, input, screenshots and what they show, and a game that ends with a record at once.
# Scripts source this file, call e2e_setup GAME_DIR, and get $E2E_ROOT (a copy of the game) and $DISPLAY.
# Their third argument, when given, is the tool that presses a window's close button (e2e_quit close).
set -euo pipefail

e2e_setup() {
  local game_dir=$1
  E2E_CLOSE_TOOL=${3:-}
  E2E_PART=${4:-}
  # The screen looker, built beside the close tool (ctest names it; the soak and the screenshots find it here).
  E2E_LOOK=${E2E_LOOK:-$(cd "$game_dir/.." && pwd)/tests/nibbex_look}
  [ -x "$E2E_LOOK" ] || { echo "FAIL: no screen looker at $E2E_LOOK: build the tests first" >&2; exit 1; }
  # In $TMPDIR when the run names one (ctest does, and checks that nothing is left there), else in /tmp.
  E2E_ROOT=$(mktemp -d -t nibbex-e2e-XXXXXX)
  E2E_GAME="" E2E_XVFB="" E2E_WM=""
  # A test stopped from outside (ctest's time limit, ^C) still takes its display and scratch copy with it.
  trap e2e_teardown EXIT
  trap 'exit 143' TERM INT HUP
  cp -r "$game_dir/nibbex" "$game_dir/images" "$game_dir/sounds" "$E2E_ROOT/"
  mkdir -p "$E2E_ROOT/data"
  # -displayfd picks a free display number, so several runs never collide.
  # -noreset: without it a fast restart can leave the game on a display that is going away.
  local fdfile="$E2E_ROOT/display"
  # E2E_SCREEN names another screen size (a desktop for the window tests); the game's own 240 x 320 otherwise.
  Xvfb -displayfd 3 -screen 0 "${E2E_SCREEN:-240x320}x24" -noreset -nolisten tcp 3>"$fdfile" 2>/dev/null &
  E2E_XVFB=$!
  e2e_wait_until 10 test -s "$fdfile" || e2e_fail "Xvfb did not start"
  export DISPLAY=":$(<"$fdfile")"
  export SDL_AUDIODRIVER=dummy  # the window is real; the test machine has no sound card
  unset SDL_VIDEODRIVER
  # The looker runs beside the script for all its looks (see e2e_look).
  coproc E2E_LOOKER { exec "$E2E_LOOK"; }
}

e2e_teardown() {
  # Whatever state the game is left in, it is killed outright: a test that failed may have left it anywhere.
  [ -n "${E2E_GAME:-}" ] && kill -KILL "$E2E_GAME" 2>/dev/null || true
  [ -n "${E2E_LOOKER_PID:-}" ] && kill "$E2E_LOOKER_PID" 2>/dev/null || true
  [ -n "${E2E_WM:-}" ] && kill "$E2E_WM" 2>/dev/null || true
  [ -n "${E2E_XVFB:-}" ] && kill "$E2E_XVFB" 2>/dev/null || true
  wait 2>/dev/null || true
  # Some cases take the write permission away from folders in the copy.
  if [ -n "${E2E_ROOT:-}" ]; then
    chmod -R u+w "$E2E_ROOT" 2>/dev/null || true
    rm -rf "$E2E_ROOT"
  fi
}

# A window manager of this display's own (for the window tests), its settings and logs in the scratch copy; it
# is ready once it names itself on the root window.
e2e_window_manager() {
  mkdir -p "$E2E_ROOT/wm-config" "$E2E_ROOT/wm-cache"
  XDG_CONFIG_HOME=$E2E_ROOT/wm-config XDG_CACHE_HOME=$E2E_ROOT/wm-cache openbox >/dev/null 2>&1 &
  E2E_WM=$!
  e2e_wait_until 10 e2e_window_manager_running || e2e_fail "the window manager did not start"
  # Named on the root window, it may still be starting, and drop a request to show a window that comes meanwhile:
  # a game started then waited for its window for ever (seen once in 24 starts on a busy machine). A window of the
  # close tool's own is shown first, as often as it takes.
  if [ -n "${E2E_CLOSE_TOOL:-}" ]; then
    e2e_wait_until 30 "$E2E_CLOSE_TOOL" --probe || e2e_fail "the window manager shows no window"
  fi
}
e2e_window_manager_running() {
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

# Starts the game in the background, with any arguments given, and waits until its splash shows: the splash drops
# a tap sent before it began to wait. Its status is read later with e2e_wait_exit. E2E_PROGRAM names another copy
# of the game to start (the one in $E2E_ROOT otherwise).
e2e_start_game() {
  (cd / && exec "${E2E_PROGRAM:-$E2E_ROOT/nibbex}" "$@" 2>"$E2E_ROOT/stderr") &
  E2E_GAME=$!
  # A first start on a fresh machine, with caches cold and other tests beside it, has been seen to take over 15 s,
  # and over 30 s on two cores busy with four tests at a time.
  e2e_wait_until 60 e2e_splash_or_end || true
  ! e2e_game_gone || e2e_fail "the game ended at start-up"
  e2e_splash_shown || e2e_fail "the game did not show its splash"
}
e2e_splash_or_end() {
  e2e_game_gone || e2e_splash_shown
}

# Waits up to $1 seconds for the game to end and sets E2E_STATUS to its exit status ("timeout" when it had to be
# killed). Call it directly, not in $(...): only this shell can collect the status of the game it started.
e2e_wait_exit() {
  local limit=$1
  E2E_STATUS=0
  local tenths
  for ((tenths = 0; tenths < limit * 10; tenths++)); do
    kill -0 "$E2E_GAME" 2>/dev/null || break
    e2e_sleep 0.1
  done
  if kill -0 "$E2E_GAME" 2>/dev/null; then
    kill -KILL "$E2E_GAME"
    wait "$E2E_GAME" 2>/dev/null || true
    E2E_STATUS=timeout
  else
    wait "$E2E_GAME" || E2E_STATUS=$?
  fi
  E2E_GAME=""
}

# The game's top-level window.
e2e_window() {
  xdotool search --name '^Nibbex$' | head -n 1
}

# A quit request as the desktop sends it: close (the window manager's close button), INT, TERM or HUP.
e2e_quit() {
  case $1 in
    close) "$E2E_CLOSE_TOOL" "$(e2e_window)" ;;
    *) kill -s "$1" "$E2E_GAME" ;;
  esac
}

# Input is paced: a press that ends one of the game's waits for a tap drops what is queued behind it, so an input
# sent hard on the heels of another could be lost. Nothing on the screen tells that the game has taken a press
# (a menu key may change nothing), so each input waits until 150 ms have passed since the last one; looking at
# the screen in between is not held up. E2E_SETTLE, when set, is a time to sleep after every input (for scripts
# that choose their next step from the screen at once).
E2E_LAST_INPUT=0
e2e_pace() {
  local left=$((E2E_LAST_INPUT + 150000 - ${EPOCHREALTIME/[.,]/})) pause
  if ((left > 0)); then
    printf -v pause '0.%06d' "$left"
    e2e_sleep "$pause"
  fi
}
e2e_input_done() {
  E2E_LAST_INPUT=${EPOCHREALTIME/[.,]/}
  if [ -n "${E2E_SETTLE:-}" ]; then e2e_sleep "$E2E_SETTLE"; fi
}

# Press and release together, as a desktop sends a click (--delay 0: no pause after it; e2e_pace spaces inputs).
e2e_tap() {  # x y
  e2e_pace
  xdotool mousemove "$1" "$2" click --delay 0 1
  e2e_input_done
}

e2e_key() {  # one or more key names, pressed one after another
  local k
  for k in "$@"; do
    e2e_pace
    xdotool key "$k"
    e2e_input_done
  done
}

# Holds a key down for that long: play moves the player for as long as an arrow is held.
e2e_hold() {  # key seconds
  e2e_pace
  xdotool keydown "$1"
  e2e_sleep "$2"
  xdotool keyup "$1"
  e2e_input_done
}

# The game's 240 x 320 screen: where it is on the display. Sets E2E_AREA to WxH+X+Y, or to nothing when it is
# the whole display. Scripts whose game sits in a bigger desktop define their own; every look below then takes the
# game from there, brought back to 240 x 320 by its nearest pixels.
e2e_game_area() { E2E_AREA=""; }

# One request to the looker (tests/e2e/look.cpp), which runs beside the script: "shot FILE", or "diff A B FUZZ"
# where A and B are PNG files or "screen", each with an optional [WxH+X+Y]. Sets E2E_LOOKED to its answer; false
# when it could not look. The helpers below start no process: the scripts look many times a second while they
# wait, and tests side by side share the cores.
e2e_look() {
  e2e_game_area || return 1
  local IFS=$'\t'
  printf '%s\n' "$E2E_AREA"$'\t'"$*" >&"${E2E_LOOKER[1]}"
  # A look takes milliseconds: a looker stuck on a display that no longer answers fails the test within 10 s,
  # not at ctest's time limit.
  IFS= read -r -t 10 E2E_LOOKED <&"${E2E_LOOKER[0]}" || e2e_fail "the screen looker did not answer: $*"
  [[ $E2E_LOOKED != error:* ]]
}

# A picture of the game's screen, saved.
e2e_shot() {  # file
  e2e_look shot "$1" || { echo "$E2E_LOOKED" >&2; return 1; }
}

# Pixels that differ between two pictures (each a file or "screen", whole or a [WxH+X+Y] part of the same size)
# beyond FUZZ percent of colour: sets E2E_DIFF, a very large number when the two cannot be compared.
e2e_count_diff() {  # a b [fuzz]
  if e2e_look diff "$1" "$2" "${3:-0}"; then E2E_DIFF=$E2E_LOOKED; else E2E_DIFF=999999; fi
}
# The same, printed.
e2e_diff() {  # a b [fuzz]
  e2e_count_diff "$@"
  echo "$E2E_DIFF"
}
# Whether two pictures differ in fewer than LIMIT pixels.
e2e_alike() {  # a b fuzz limit
  e2e_count_diff "$1" "$2" "$3"
  ((E2E_DIFF < $4))
}

# What the screen shows: play (the play field, or the splash before it), buttons (a menu page with its buttons)
# or keyboard (the name entry); sets E2E_STATE. Read from one screenshot against the game's own pictures: the menu
# background's top strip (no button reaches above y 18), and the name entry's page.
e2e_screen_state() {
  local now=$E2E_ROOT/look.png
  if ! e2e_look shot "$now" ||
    ! e2e_alike "$now[240x17+0+0]" "$E2E_ROOT/images/options-nibbex.png[240x17+0+0]" 5 301; then
    E2E_STATE=play
  elif e2e_page_shown "$now" menu-register.png; then
    E2E_STATE=keyboard
  else
    E2E_STATE=buttons
  fi
}

# Succeeds when the screen shows STATE (play, buttons or keyboard; see e2e_screen_state).
e2e_screen_is() {  # state
  e2e_screen_state
  [ "$E2E_STATE" = "$1" ]
}

# Whether a picture of the game screen (a file, or "screen") shows the menu page drawn from PICTURE (a file in
# images/, drawn at (6, 55)), by the page's top rows: its title.
e2e_page_shown() {  # picture page
  e2e_alike "$1[227x25+6+55]" "$E2E_ROOT/images/$2[227x25+0+0]" 5 400
}

# Whether the screen shows the part WxH+X+Y of a picture in images/ at screen position +SX+SY (opaque parts only:
# the splash, the insides of the messages' boxes).
e2e_picture_shown() {  # picture WxH+X+Y +SX+SY [limit: 300 differing pixels unless given]
  e2e_alike "screen[${2%%+*}$3]" "$E2E_ROOT/images/$1[$2]" 5 "${4:-300}"
}

# What the game shows now: the splash (by its middle, drawn opaque), or the message NAME (ready, over or paused) of
# game-messages.png, centred as the game draws it. Only the inside of a message is compared: its rounded edge lets
# the play field show through.
e2e_splash_shown() {
  e2e_picture_shown splash.png 200x120+20+100 +20+100
}
e2e_message_now() {  # name
  local row
  case $1 in ready) row=0 ;; over) row=40 ;; paused) row=80 ;; esac
  e2e_picture_shown game-messages.png "168x28+6+$((row + 6))" +36+146 100
}
e2e_message_gone() {  # name
  ! e2e_message_now "$1"
}

# Whether the options page's volume knob shows with its left edge at x $1, by its opaque middle (the volume 40
# stands at 75, 59 at 98, 100 at 149).
e2e_knob_at() {
  e2e_picture_shown menu-note.png 24x10+10+4 "+$(($1 + 10))+142" 20
}

# Whether the game started last has ended (its status is still for e2e_wait_exit to collect).
e2e_game_gone() {
  ! kill -0 "$E2E_GAME" 2>/dev/null
}

# Taps the menu's exit button, on a menu page, until the game ends; false when it never did. A tap within half a
# second of MENU opening the menu lands in the guard that keeps a double tap away from the exit button beneath it,
# and is passed over; the next one counts. With a game in progress the first tap that counts asks, and the next
# one, within seconds, leaves.
e2e_tap_exit() {
  local try
  for ((try = 0; try < 12; try++)); do
    e2e_tap 36 304
    e2e_wait_until 0.25 e2e_game_gone && return 0
  done
  return 1
}

# Lays out a game that ends at once with a record, so that its game over leads to the name entry: a walled maze
# (data/map21) with one room of dots, the start at the room's left end and the four ghost homes at its right end,
# so the ghosts come for the player at once and three lives are gone within seconds; the energizer sits inside
# the walls, where nobody can eat it, so the maze is never cleared. "Last Level=20" starts on that maze, and a
# hall of fame of zero scores (names ZERO0 ... ZERO6) makes any score a record.
e2e_doomed_game() {
  local data=$E2E_ROOT/data
  awk 'BEGIN {
    for (r = 0; r <= 40; r++) {
      line = ""
      for (c = 0; c <= 36; c++) {
        ch = (r >= 17 && r <= 23 && c >= 8 && c <= 28) ? "." : "*"
        at = r "," c
        if (at == "20,10") ch = "P"; else if (at == "20,26") ch = "0"; else if (at == "19,25") ch = "1"
        else if (at == "21,25") ch = "2"; else if (at == "20,24") ch = "3"; else if (at == "3,3") ch = "o"
        line = line ch
      }
      printf "%s\r\n", line
    }
  }' >"$data/map21"
  { echo "Last Level=20"; for i in 0 1 2 3 4 5 6; do echo "hof-$i-name=ZERO$i"; echo "hof-$i-score=0"; done; } \
    >"$data/preferences.ini"
}

# Lays out a game that lasts, for scripts whose play must go on however long they look: the maze of
# tests/support/lasting.maze as data/map21, started on with "Last Level=20". The ghosts are walled off in a room of
# their own, the player stands in a hall of dots at the first maze's start column, six rows higher (its sprite at
# (112, 212)), and the maze's energizer sits inside the walls, so the maze is never cleared: nothing the ghosts do
# ends the game. The hall of fame stays the built-in one.
E2E_LASTING_MAZE=$(cd "$(dirname "${BASH_SOURCE[0]}")/../support" && pwd)/lasting.maze
e2e_lasting_game() {
  cp "$E2E_LASTING_MAZE" "$E2E_ROOT/data/map21"
  echo "Last Level=20" >"$E2E_ROOT/data/preferences.ini"
}

# Sleeps without starting a process: a read that times out on a pipe of the script's own that nothing writes to.
exec {E2E_NAP_FD}<> <(:)
e2e_sleep() {  # seconds
  read -r -t "$1" -u "$E2E_NAP_FD" _ || true
}

# Polls a command until it succeeds, for at most $1 seconds of the clock (however long each try takes
# on a busy machine; tenths and hundredths allowed); false when it never did. For waiting on what can be seen (a
# screen state, a file, a process's end) instead of sleeping a fixed time.
e2e_wait_until() {  # seconds command [args...]
  local whole=${1%%.*} part=000000
  [[ $1 == *.* ]] && part=${1#*.}000000
  local end=$((${EPOCHREALTIME/[.,]/} + ${whole:-0} * 1000000 + 10#${part:0:6}))
  shift
  # Looks come quickly at first, when most waits end, then every 0.2 s: a look at the screen costs a screenshot
  # and a comparison, and tests side by side share the processor.
  local pause=0.05 looks=0
  while ((${EPOCHREALTIME/[.,]/} < end)); do
    "$@" && return 0
    e2e_sleep "$pause"
    looks=$((looks + 1))
    ((looks < 4)) || pause=0.2
  done
  "$@"
}


# Says what failed, with the game's standard error, and leaves a picture of the display as it was in
# E2E_FAILURE_SHOTS (ctest names the build folder; nowhere when unset), named after the script and its part.
e2e_fail() {
  echo "FAIL: $*" >&2
  [ -f "$E2E_ROOT/stderr" ] && cat "$E2E_ROOT/stderr" >&2
  # A game still running when the script gave up on it may be stuck: where its main thread stands.
  if [ -n "${E2E_GAME:-}" ] && kill -0 "$E2E_GAME" 2>/dev/null && command -v gdb >/dev/null; then
    local game
    game=$(pgrep -P "$E2E_GAME" -x nibbex || echo "$E2E_GAME")
    echo "     where the game's main thread stands:" >&2
    timeout 20 gdb -p "$game" -batch -ex 'thread 1' -ex 'bt 16' 2>/dev/null | grep -E '^#' | awk '!seen[$1]++' |
      cut -c1-160 |
      sed 's/^/       /' >&2 || true
  fi
  # And the desktop's window manager, which a game's window waits on to be shown.
  if [ -n "${E2E_WM:-}" ]; then
    if ! kill -0 "$E2E_WM" 2>/dev/null; then
      echo "     the window manager is gone" >&2
    elif command -v gdb >/dev/null; then
      echo "     where the window manager's main thread stands:" >&2
      timeout 20 gdb -p "$E2E_WM" -batch -ex 'thread 1' -ex 'bt 12' 2>/dev/null | grep -E '^#[1-9]' | cut -c1-160 |
        sed 's/^/       /' >&2 || true
    fi
  fi
  if [ -n "${E2E_FAILURE_SHOTS:-}" ] && [ -n "${E2E_LOOKER_PID:-}" ]; then
    local shot=$E2E_FAILURE_SHOTS/e2e-failure-$(basename "$0" .sh)${E2E_PART:+-$E2E_PART}.png answer
    # Asked of the looker directly, with no second failure should it not answer: the display may be what failed.
    printf '\tshot\t%s\n' "$shot" >&"${E2E_LOOKER[1]}" 2>/dev/null &&
      IFS= read -r -t 5 answer <&"${E2E_LOOKER[0]}" && [[ $answer != error:* ]] &&
      echo "     the display as it was: $shot" >&2
  fi
  exit 1
}
