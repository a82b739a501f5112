# The real program against hostile files in its data folder: oversized, cut and binary preferences, the game's keys
# after many lines added by hand, a preferences file that is a symbolic link or private to its owner, maze files
# of every wrong size, a folder where a maze file should be, mazes of all walls and of no walls, a data folder
# that cannot be written. Each case is dismissed, played for two seconds and left through the menu's exit button;
# the game must end with status 0 each time, never crash or hang, and leave the preferences file as its rules
# say: rewritten whole from what it read (defaults where nothing usable was read), or untouched when it cannot
# write it or did not read it whole, saying why on standard error; a link stays a link and the file keeps its
# permission bits. A device node, a FIFO, a socket or a link to a FIFO in place of the preferences file or a maze
# file is never waited on: refused, named, and left as it is; and with a FIFO in place of the preferences, a maze
# file, a picture or a sound a SIGTERM still ends the game at once. Last, two copies of the game on one data
# folder: a record one of them saved survives the other's exit.
# The fourth argument runs one part of the table (ctest runs the parts side by side): prefs, maze (after the
# defaults case, whose get-ready screen the maze cases compare with), kinds (the files that are no regular ones,
# after the defaults case too) or data (with the two copies).
source "$(dirname "$0")/lib.sh"
e2e_setup "$@"
part=${4:-all}
data=$E2E_ROOT/data
chmod 755 "$E2E_ROOT"  # the unprivileged case runs the same copy

# ---- inputs ------------------------------------------------------------------------------------------------
# A maze text of 41 lines of 37 characters with CR LF (exactly 1599 bytes); $1 is the character of every cell.
maze_of() {
  local row r
  row=$(printf '%37s' '' | tr ' ' "$1")
  for r in $(seq 41); do printf '%s\r\n' "$row"; done
}
# No wall anywhere: dots everywhere, the start in the middle, the four ghost homes around it, one energizer.
open_maze() {
  local row r line
  row=$(printf '%37s' '' | tr ' ' '.')
  for r in $(seq 0 40); do
    line=$row
    case $r in
      10) line="${line:0:10}0${line:11:15}1${line:27}" ;;
      20) line="${line:0:18}P${line:19}" ;;
      30) line="${line:0:10}2${line:11:15}3${line:27}" ;;
      40) line="${line:0:36}o" ;;
    esac
    printf '%s\r\n' "$line"
  done
}
kept_prefs() {  # the preferences file of the cases that must leave it alone
  printf 'Sound Volume=50\nLast Level=3\nhof-0-name=KEEPME\nhof-0-level=4\nhof-0-score=9999\n'
}

# ---- checks ------------------------------------------------------------------------------------------------
# Whole and parseable: ends with a line feed, no NUL, every line key=value with a key, the game's keys present.
prefs_whole() {
  local file=$1 key i
  [ -s "$file" ] || { echo "no preferences file"; return 1; }
  [ "$(tail -c 1 "$file" | od -An -tx1 | tr -d ' ')" = 0a ] || { echo "last line not ended"; return 1; }
  [ "$(tr -d '\000' <"$file" | wc -c)" -eq "$(wc -c <"$file")" ] || { echo "NUL byte in it"; return 1; }
  if LC_ALL=C grep -qvE '^[^=]+=[^=]*$' "$file"; then echo "a line is not key=value"; return 1; fi
  for key in "Sound Volume" "Music Volume"; do
    grep -q "^$key=" "$file" || { echo "no $key"; return 1; }
  done
  for i in 0 1 2 3 4 5 6; do
    for key in name level score; do grep -q "^hof-$i-$key=" "$file" || { echo "no hof-$i-$key"; return 1; }; done
  done
}
value_of() { grep -a "^$2=" "$1" | head -n 1 | cut -d= -f2-; }

# Pixels of the maze area (222 x 246 at (9, 37)) that differ between two screenshots; -1 when they cannot be read.
maze_diff() {
  local n
  n=$(e2e_diff "$1[222x246+9+37]" "$2[222x246+9+37]" 5)
  [ "$n" != 999999 ] && echo "$n" || echo -1
}

# Runs a command as the player of the case: $run_as when set, else this user.
as_player() {
  if [ -n "${run_as:-}" ]; then setpriv --reuid="$run_as" --regid="$run_as" --clear-groups "$@"; else "$@"; fi
}

# ---- one run -----------------------------------------------------------------------------------------------
# Starts the game (as $run_as when set), dismisses the splash, screenshots the get-ready screen to $shot,
# plays two seconds and leaves through the menu's exit button. Prints the exit status (or "timeout").
menu_or_gone() { e2e_game_gone || e2e_screen_is buttons; }
play_and_leave() {
  local shot=$1 round
  if [ -n "${run_as:-}" ]; then
    (cd / && exec setpriv --reuid="$run_as" --regid="$run_as" --clear-groups "$E2E_ROOT/nibbex" \
      2>"$E2E_ROOT/stderr") &
  else
    (cd / && exec "$E2E_ROOT/nibbex" 2>"$E2E_ROOT/stderr") &
  fi
  E2E_GAME=$!
  # Each wait also ends when the game does: a crash shows as its exit status.
  e2e_wait_until 60 e2e_splash_or_end || true
  e2e_tap 120 160  # the splash
  e2e_wait_until 10 eval 'e2e_game_gone || e2e_message_now ready' || true
  e2e_shot "$shot"
  e2e_tap 120 160  # get ready
  # A few dozen passes of play over whatever maze the files gave, turning once.
  e2e_hold Left 0.4
  e2e_hold Up 0.4
  # The menu spot and the exit button overlap, so each round either opens the menu and leaves it, or (when a
  # cleared maze or a game over is waiting for a tap) first dismisses the wait.
  for round in 1 2 3 4 5 6; do
    e2e_game_gone && break
    e2e_tap 30 305
    e2e_wait_until 2 menu_or_gone && ! e2e_game_gone && e2e_tap_exit && break
  done
  e2e_wait_exit 10  # in the shell that started the game: only it can collect the status
  echo "$E2E_STATUS"
}

# ---- the table ---------------------------------------------------------------------------------------------
# What each case puts into the data folder.
last_level_20() { printf 'Last Level=20\n' >"$data/preferences.ini"; }
repeat() { head -c "$2" /dev/zero | tr '\0' "$1"; }  # character count
prepare_defaults() { :; }
prepare_prefs_1mb() { { printf 'Sound Volume=77\n'; yes 'filler-key=filler value' | head -c 1048576; } >"$data/preferences.ini"; }
prepare_prefs_long_line() {
  { printf 'Sound Volume=55\n'; repeat K 3000; printf =; repeat V 6999; printf '\nMusic Volume=99\n'; } >"$data/preferences.ini"
}
prepare_prefs_nul() { for _ in $(seq 200); do printf 'Sound Volume=90\0\0\0'; done >"$data/preferences.ini"; }
prepare_prefs_hand_lines() {  # more than 4096 bytes of notes added by hand ahead of the game's own keys
  { for n in $(seq 300); do printf 'note-%d=written by hand\n' "$n"; done; kept_prefs; } >"$data/preferences.ini"
}
prepare_prefs_link() {  # the file lives in a folder of its own, private to its group, reached through a link
  mkdir "$data/store"
  kept_prefs >"$data/store/settings.ini"
  chmod 640 "$data/store/settings.ini"
  ln -s store/settings.ini "$data/preferences.ini"
}
prepare_prefs_private() { kept_prefs >"$data/preferences.ini"; chmod 600 "$data/preferences.ini"; }
prepare_maze_empty() { last_level_20; : >"$data/map21"; }
prepare_maze_1598() { last_level_20; maze_of '*' | head -c 1598 >"$data/map21"; }
prepare_maze_short() {  # 1599 bytes, but 950 maze characters and the rest line ends
  last_level_20
  { maze_of '*' | head -c 1000; printf '\r\n%.0s' $(seq 299); printf '\r'; } >"$data/map21"
}
prepare_maze_1600() { last_level_20; { maze_of '*'; printf '*'; } >"$data/map21"; }
prepare_maze_folder() { last_level_20; mkdir "$data/map21"; }
prepare_maze_walls() { last_level_20; maze_of '*' >"$data/map21"; }
prepare_maze_open() { last_level_20; open_maze >"$data/map21"; }
# A folder where saves once wrote beside the file: each save now writes a file of its own name, so it blocks nothing.
prepare_new_file_blocked() { kept_prefs >"$data/preferences.ini"; mkdir "$data/preferences.ini.new"; }
# A device node (only root may make one; else the case is skipped with a word), a FIFO, a socket or a link to a
# FIFO at $1. False when it cannot be made here.
plant() {  # kind path
  case $1 in
    device) [ "$(id -u)" -eq 0 ] && mknod "$2" c 1 3 ;;
    fifo) mkfifo "$2" ;;
    socket) perl -MIO::Socket::UNIX -e 'IO::Socket::UNIX->new(Type => SOCK_STREAM(), Local => $ARGV[0]) or exit 1' "$2" ;;
    link) mkfifo "$2.fifo" && ln -s "$(basename "$2").fifo" "$2" ;;
  esac
}
# What the game says of it, and whether it still stands there.
said_of() { case $1 in device) echo "a device" ;; socket) echo "a socket" ;; *) echo "a FIFO" ;; esac; }
still_there() {  # kind path
  case $1 in device) [ -c "$2" ] ;; fifo) [ -p "$2" ] && [ ! -L "$2" ] ;; socket) [ -S "$2" ] ;; link) [ -L "$2" ] && [ -p "$2" ] ;; esac
}
for kind in device fifo socket link; do
  eval "prepare_kind_prefs_$kind() { plant $kind \"\$data/preferences.ini\"; }"
  eval "prepare_kind_maze_$kind() { last_level_20; plant $kind \"\$data/map21\"; }"
done
# As root, the game runs as nobody, which cannot write the root-owned data folder; otherwise the folder loses
# its write permission.
prepare_not_writable() {
  kept_prefs >"$data/preferences.ini"
  if [ "$(id -u)" -eq 0 ]; then run_as=$(id -u nobody); else chmod a-w "$data"; fi
}

# case | preparation | the preferences file afterwards | the maze on the get-ready screen
#   preferences: "rewritten" (whole, parseable, from what was read), "kept" (byte for byte) or "hostile" (the device,
#   FIFO, socket or link planted there still stands, refused and named once)
#   maze: "first" (the first built-in maze, as the reference run shows it), "file" (the file's own maze), "-"
cases=(
  "defaults|prepare_defaults|rewritten|first"
  "prefs-over-1MiB|prepare_prefs_1mb|kept|-"
  "prefs-10000-character-line|prepare_prefs_long_line|rewritten|-"
  "prefs-NUL-no-line-feeds|prepare_prefs_nul|rewritten|-"
  "prefs-game-keys-after-hand-lines|prepare_prefs_hand_lines|rewritten|-"
  "prefs-symbolic-link|prepare_prefs_link|rewritten|-"
  "prefs-private-to-owner|prepare_prefs_private|rewritten|-"
  "maze-0-bytes|prepare_maze_empty|rewritten|first"
  "maze-1598-bytes|prepare_maze_1598|rewritten|first"
  "maze-1599-bytes-short-of-cells|prepare_maze_short|rewritten|first"
  "maze-1600-bytes|prepare_maze_1600|rewritten|first"
  "maze-folder|prepare_maze_folder|rewritten|first"
  "maze-all-walls|prepare_maze_walls|rewritten|file"
  "maze-no-walls|prepare_maze_open|rewritten|file"
  "kinds-prefs-device|prepare_kind_prefs_device|hostile|-"
  "kinds-prefs-FIFO|prepare_kind_prefs_fifo|hostile|-"
  "kinds-prefs-socket|prepare_kind_prefs_socket|hostile|-"
  "kinds-prefs-link-to-FIFO|prepare_kind_prefs_link|hostile|-"
  "kinds-maze-device|prepare_kind_maze_device|rewritten|first"
  "kinds-maze-FIFO|prepare_kind_maze_fifo|rewritten|first"
  "kinds-maze-socket|prepare_kind_maze_socket|rewritten|first"
  "kinds-maze-link-to-FIFO|prepare_kind_maze_link|rewritten|first"
  "data-new-file-blocked|prepare_new_file_blocked|rewritten|-"
  "data-not-writable|prepare_not_writable|kept|-"
)

# Whether the case belongs to the part this run plays.
in_part() {  # name
  case $part in
    all) return 0 ;;
    maze | kinds) [ "$1" = defaults ] || [[ $1 == "$part"-* ]] ;;
    *) [[ $1 == "$part"-* ]] ;;
  esac
}

failures=0
reference=$E2E_ROOT/reference.png
for entry in "${cases[@]}"; do
  IFS='|' read -r name prepare prefs maze <<<"$entry"
  in_part "$name" || continue
  chmod -R u+w "$data"
  rm -rf "$data"
  mkdir -m 755 "$data"
  run_as=""
  set +o pipefail  # head cuts yes and maze_of short on purpose
  if ! "$prepare"; then
    set -o pipefail
    echo "skipped $name: $( [ "$(id -u)" -ne 0 ] && echo 'a device node needs root to be made (mknod)' || echo 'it cannot be made here')"
    continue
  fi
  set -o pipefail
  cp -a "$data" "$E2E_ROOT/data-before" 2>/dev/null || true
  shot=$E2E_ROOT/$name.png
  status=$(play_and_leave "$shot")
  problem=""
  if [ "$status" != 0 ]; then
    problem="exit status $status"
  elif [ "$prefs" = rewritten ]; then
    problem=$(prefs_whole "$data/preferences.ini") || true
  elif [ "$prefs" = hostile ]; then
    kind=${name#kinds-prefs-}
    kind=$(echo "${kind%-to-FIFO}" | tr A-Z a-z)
    still_there "$kind" "$data/preferences.ini" || problem="the $kind in place of the preferences file was replaced"
    [ "$(grep -c "^$data/preferences.ini cannot be read ($(said_of "$kind"), not a regular file): it is left untouched, and the volumes and records of this sitting will not be saved$" \
      "$E2E_ROOT/stderr")" = 1 ] || problem="no single word that the $kind is refused"
  elif ! cmp -s "$data/preferences.ini" "$E2E_ROOT/data-before/preferences.ini"; then
    problem="the preferences file changed although it had to be left as it was"
  fi
  # Case-specific rules of what the file must hold.
  if [ -z "$problem" ]; then
    case $name in
      defaults|prefs-NUL-no-line-feeds)
        [ "$(value_of "$data/preferences.ini" "Sound Volume")" = 30 ] || problem="Sound Volume is not the default 30"
        [ "$(value_of "$data/preferences.ini" "Music Volume")" = 128 ] || problem="Music Volume is not the default 128" ;;
      prefs-over-1MiB)  # more than the game reads: left whole, and said once
        [ "$(grep -c "^$data/preferences.ini is over 1 MiB, more than the game reads: it is left untouched" \
          "$E2E_ROOT/stderr")" = 1 ] || problem="no single word that the long file is not saved" ;;
      prefs-10000-character-line)
        [ "$(value_of "$data/preferences.ini" "Sound Volume")" = 55 ] || problem="Sound Volume=55 was lost"
        [ "$(value_of "$data/preferences.ini" "Music Volume")" = 99 ] || problem="the line after the long one was lost"
        [ "$(awk '{ if (length($0) > m) m = length($0) } END { print m + 0 }' "$data/preferences.ini")" -le 127 ] ||
          problem="a key or value longer than 63 characters was written" ;;
      prefs-game-keys-after-hand-lines|prefs-symbolic-link|prefs-private-to-owner)
        [ "$(value_of "$data/preferences.ini" "Sound Volume")" = 50 ] || problem="Sound Volume=50 was lost"
        [ "$(value_of "$data/preferences.ini" "hof-0-name")" = KEEPME ] || problem="the record of KEEPME was lost"
        case $name in
          *hand-lines) [ "$(grep -c '^note-' "$data/preferences.ini")" = 300 ] || problem="notes added by hand were lost" ;;
          *link)
            [ "$(readlink "$data/preferences.ini")" = store/settings.ini ] || problem="the link was replaced"
            [ "$(stat -c %a "$data/store/settings.ini")" = 640 ] || problem="the linked file lost its permission bits"
            [ -z "$(find "$data" -name '*.new')" ] || problem="a .new file was left behind" ;;
          *owner) [ "$(stat -c %a "$data/preferences.ini")" = 600 ] || problem="the file lost its permission bits" ;;
        esac ;;
      maze-* | kinds-maze-*)
        [ "$(value_of "$data/preferences.ini" "Last Level")" = 20 ] || problem="Last Level=20 was not kept"
        # A file there but refused is named once, with the maze played instead and the checker to run on it.
        refused=1
        case $name in maze-folder|maze-all-walls|maze-no-walls) refused=0 ;; esac
        if [[ $name == kinds-* ]]; then
          kind=${name#kinds-maze-}
          kind=$(echo "${kind%-to-FIFO}" | tr A-Z a-z)
          still_there "$kind" "$data/map21" || problem="the $kind in place of the maze file was replaced"
          grep -q "^$data/map21 is not a maze the game can play (it cannot be read: $(said_of "$kind"), not a regular file)" \
            "$E2E_ROOT/stderr" || problem="the $kind is not named as what it is"
        fi
        [ "$(grep -c "^$data/map21 is not a maze the game can play (.*): level 21 plays built-in maze 1 in its place\. nibbex-mazecheck '$data/map21' tells what is wrong with it$" \
          "$E2E_ROOT/stderr")" = "$refused" ] || problem="not one word of the refused maze file ($refused expected)" ;;
      data-new-file-blocked)
        [ -d "$data/preferences.ini.new" ] || problem="the folder preferences.ini.new was removed"
        [ "$(value_of "$data/preferences.ini" "hof-0-name")" = KEEPME ] || problem="the record of KEEPME was lost" ;;
      data-not-writable)  # said once at start-up, again when the save fails, and by --help
        [ "$(grep -c "^$data cannot be written (Permission denied): the volumes and records of this sitting will not be saved$" \
          "$E2E_ROOT/stderr")" = 1 ] || problem="no single word at start-up that nothing will be saved"
        grep -q "^$data/preferences.ini could not be saved (Permission denied): it is left as it was" \
          "$E2E_ROOT/stderr" || problem="no word of the failed save"
        as_player "$E2E_ROOT/nibbex" --help | grep -q "but $data cannot be written$" ||
          problem="--help does not say that the volumes and records are not kept" ;;
    esac
  fi
  differs=""
  if [ -z "$problem" ]; then
    case $maze in
      first)
        if [ "$name" = defaults ]; then
          cp "$shot" "$reference"
        else
          differs=$(maze_diff "$shot" "$reference")
          [ "$differs" -ge 0 ] && [ "$differs" -lt 2500 ] || problem="the maze shown is not the first built-in maze ($differs pixels differ)"
        fi ;;
      file)
        differs=$(maze_diff "$shot" "$reference")
        [ "$differs" -gt 10000 ] || problem="the maze file was not used ($differs pixels differ from the first maze)" ;;
    esac
  fi
  if [ -n "$problem" ]; then
    echo "FAIL $name: $problem" >&2
    sed 's/^/    stderr: /' "$E2E_ROOT/stderr" >&2 || true
    failures=$((failures + 1))
  else
    echo "ok   $name${differs:+ (maze area: $differs pixels differ from the first maze)}"
  fi
  rm -rf "$E2E_ROOT/data-before"
done
# ---- a FIFO never holds the game ------------------------------------------------------------------------------
if [ "$part" = all ] || [ "$part" = kinds ]; then
  # In place of a file the game reads at start-up, a FIFO would hold it in the open, deaf to signals. The game
  # must start (or, for a picture or a sound, say what is wrong) and end within 2 s of a SIGTERM.
  says_error() { e2e_game_gone || [[ $(<"$E2E_ROOT/stderr") == *"Error loading "* ]]; }
  for where in data/preferences.ini data/map21 images/player.png sounds/eat.wav; do
    chmod -R u+w "$data"
    rm -rf "$data"
    mkdir -m 755 "$data"
    [ "$where" = data/map21 ] && last_level_20
    [ -e "$E2E_ROOT/$where" ] && mv "$E2E_ROOT/$where" "$E2E_ROOT/$where.kept"
    mkfifo "$E2E_ROOT/$where"
    : >"$E2E_ROOT/stderr"
    (cd / && exec "$E2E_ROOT/nibbex" 2>"$E2E_ROOT/stderr") &
    E2E_GAME=$!
    case $where in
      data/*) expected=0; e2e_wait_until 60 e2e_splash_or_end || true ;;
      *) expected=1; e2e_wait_until 60 says_error || true ;;  # the fatal error's box waits for OK, or a signal
    esac
    # Within 2 s on a quiet machine; the bound here holds on two busy cores, and a game held in an open never ends.
    kill -TERM "$E2E_GAME" 2>/dev/null || true
    e2e_wait_exit 10
    rm -f "$E2E_ROOT/$where"
    [ -e "$E2E_ROOT/$where.kept" ] && mv "$E2E_ROOT/$where.kept" "$E2E_ROOT/$where"
    if [ "$E2E_STATUS" != "$expected" ]; then
      echo "FAIL kinds-signal-$where: a FIFO there, the game ended by SIGTERM with status $E2E_STATUS, not $expected" >&2
      sed 's/^/    stderr: /' "$E2E_ROOT/stderr" >&2 || true
      failures=$((failures + 1))
    else
      echo "ok   kinds-signal-$where (a FIFO there; SIGTERM ended the game)"
    fi
  done
fi
# ---- two copies on one data folder -------------------------------------------------------------------------
if [ "$part" = all ] || [ "$part" = data ]; then
  # The copy that stays reads the file and waits at its splash; a second copy, started over it, ends a game with a
  # record at once, saves it and ends; then the first one ends. Its save must keep the record the other saved.
  splash_shown() {
    [ "$(e2e_diff screen "$E2E_ROOT/images/splash.png" 5)" -lt 2000 ]
  }
  second_copy_has_focus() {
    local focus
    focus=$(xdotool getwindowfocus 2>/dev/null) || return 1
    [ "$focus" != "$first_window" ] && xdotool search --name '^Nibbex$' | grep -qx "$focus"
  }
  # A key on every try: it dismisses the splash, the get-ready message, the lost lives and the game over.
  type_until_entry() { xdotool key n; e2e_screen_is keyboard; }
  gone() { ! kill -0 "$1" 2>/dev/null; }

  chmod -R u+w "$data"
  rm -rf "$data"
  mkdir -m 755 "$data"
  e2e_doomed_game
  (cd / && exec "$E2E_ROOT/nibbex" 2>"$E2E_ROOT/stderr-first") &
  first=$!
  problem=""
  e2e_wait_until 20 splash_shown || problem="the first copy never showed its splash"
  if [ -z "$problem" ]; then
    first_window=$(e2e_window)
    (cd / && exec "$E2E_ROOT/nibbex" 2>"$E2E_ROOT/stderr") &
    E2E_GAME=$!
    e2e_wait_until 20 second_copy_has_focus || problem="the second copy's window never took the keyboard"
  fi
  if [ -z "$problem" ]; then
    e2e_wait_until 60 type_until_entry || problem="the second copy's game did not end in the name entry"
  fi
  if [ -z "$problem" ]; then
    xdotool key BackSpace BackSpace BackSpace r e c F3  # the name is REC whatever the way in typed
    e2e_wait_until 10 e2e_screen_is buttons || problem="the records page did not follow the name"
  fi
  if [ -z "$problem" ]; then
    e2e_quit TERM
    e2e_wait_exit 10
    [ "$E2E_STATUS" = 0 ] || problem="the copy with the record ended with status $E2E_STATUS"
    grep -qx "hof-0-name=REC" "$data/preferences.ini" || problem="the copy with the record did not save it"
  fi
  if [ -z "$problem" ]; then
    kill -TERM "$first"
    e2e_wait_until 10 gone "$first" || problem="the first copy did not end"
  fi
  kill -KILL "$first" 2>/dev/null || true
  status=0
  wait "$first" || status=$?
  if [ -z "$problem" ]; then
    [ "$status" = 0 ] || problem="the first copy ended with status $status"
    grep -qx "hof-6-name=ZERO5" "$data/preferences.ini" || problem="the rest of the table is not the old one moved down"
    grep -qx "hof-0-name=REC" "$data/preferences.ini" && grep -qx "hof-0-score=[1-9][0-9]*" "$data/preferences.ini" ||
      problem="the first copy's exit wiped the record the other saved: $(grep '^hof-0' "$data/preferences.ini" | tr '\n' ' ')"
  fi
  if [ -n "$problem" ]; then
    echo "FAIL two-copies: $problem" >&2
    sed 's/^/    stderr: /' "$E2E_ROOT/stderr-first" "$E2E_ROOT/stderr" >&2 || true
    failures=$((failures + 1))
  else
    echo "ok   two-copies (the record one copy saved survives the other's exit)"
  fi
fi

[ "$failures" -eq 0 ] || e2e_fail "$failures hostile-file case(s) failed"
echo "every hostile-file case ended in the game's defined behaviour"
