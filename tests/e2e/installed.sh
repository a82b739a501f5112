# The game as a player gets it from `make install`: installed under a scratch prefix (CMake's install rules), so
# that no data folder lies beside the program, and started from there with a scratch HOME. The first quit makes
# ~/.local/share/nibbex with the preferences in it; a game that ends at once with a record (its maze file read from
# that folder too) saves the record and a raised volume on quit, and the next start reads both back. With the
# folder made read-only the game still plays, says once why nothing will be saved, and leaves the file untouched.
source "$(dirname "$0")/lib.sh"
e2e_setup "$@"
build=$(dirname "$1")
DESTDIR="$E2E_ROOT/stage" cmake --install "$build" --prefix /opt/nibbex >/dev/null
program=$E2E_ROOT/stage/opt/nibbex/bin/nibbex
[ ! -e "$(dirname "$program")/data" ] || e2e_fail "the install brought a data folder beside the program"
export HOME=$E2E_ROOT/home
unset XDG_DATA_HOME
mkdir -p "$HOME"
folder=$HOME/.local/share/nibbex
prefs=$folder/preferences.ini
export E2E_PROGRAM=$program

splash_shown() { e2e_picture_shown splash.png 200x120+20+100 +20+100; }
ready_shown() { e2e_picture_shown game-messages.png 172x26+4+4 +34+144; }
ready_gone() { ! ready_shown; }
records_shown() { e2e_shot "$E2E_ROOT/now.png" && e2e_page_shown "$E2E_ROOT/now.png" menu-records.png; }
# A key on every try: it dismisses the splash, the get-ready message, the lost lives and the game over.
type_until_entry() { xdotool key n; e2e_screen_is keyboard; }
quit_game() {  # what: a quit request, and the game must end with status 0
  e2e_quit TERM
  e2e_wait_exit 10
  [ "$E2E_STATUS" = 0 ] || e2e_fail "$1: exit status $E2E_STATUS"
}
# The hall of fame's table on a screenshot of the records page: its rows, under the page's title.
TABLE=227x150+6+82

# ---- the first quit makes the player's folder, private to the player --------------------------------------------
e2e_start_game
e2e_wait_until 10 splash_shown || e2e_fail "the installed game showed no splash"
quit_game "the first start"
[ -f "$prefs" ] || e2e_fail "no $prefs after the first quit"
grep -qx "Sound Volume=30" "$prefs" || e2e_fail "the first save holds no default volume: $(cat "$prefs")"
[ "$(stat -c %a "$folder")" = 700 ] || e2e_fail "$folder was made with mode $(stat -c %a "$folder")"
[ ! -s "$E2E_ROOT/stderr" ] || e2e_fail "the first start had something to say: $(cat "$E2E_ROOT/stderr")"
echo "the first quit made $folder (mode 700) with the preferences in it"

# ---- a record and a volume saved there, read back on the next start ---------------------------------------------
e2e_doomed_game  # its maze file and preferences, moved into the player's folder
mv "$E2E_ROOT/data/map21" "$E2E_ROOT/data/preferences.ini" "$folder/"
e2e_start_game
e2e_wait_until 60 type_until_entry || e2e_fail "the game with the player's maze file did not end in the name entry"
xdotool key BackSpace BackSpace BackSpace r e c F3  # the name is REC whatever the way in typed
e2e_wait_until 10 records_shown || e2e_fail "the records page did not follow the name"
cp "$E2E_ROOT/now.png" "$E2E_ROOT/records-saved.png"
e2e_key 2 Return 6 Right  # the options page, the volume button, one step up: 30 -> 40
# Seen taken first: the quit request below would overtake a key a busy game has not read yet.
e2e_wait_until 10 e2e_knob_at 75 || e2e_fail "the volume was not raised to 40"
quit_game "the game with a record"
grep -qx "hof-0-name=REC" "$prefs" || e2e_fail "the record was not saved: $(grep '^hof-0' "$prefs" | tr '\n' ' ')"
grep -qx "Sound Volume=40" "$prefs" || e2e_fail "the raised volume was not saved: $(grep '^Sound' "$prefs")"
echo "the record and the volume were saved to $prefs"

rm "$folder/map21"  # play starts again at maze 1, where nobody is caught at once
e2e_start_game
e2e_wait_until 10 splash_shown || e2e_fail "no splash on the next start"
e2e_tap 120 160
e2e_wait_until 10 ready_shown || e2e_fail "no get-ready message on the next start"
e2e_tap 120 160
e2e_wait_until 10 ready_gone || e2e_fail "the get-ready message stayed"
e2e_key Escape
e2e_wait_until 10 e2e_screen_is buttons || e2e_fail "Escape did not open the menu"
e2e_key 3 Return
e2e_wait_until 10 records_shown || e2e_fail "the records page did not open"
differs=$(e2e_diff "$E2E_ROOT/records-saved.png[$TABLE]" "$E2E_ROOT/now.png[$TABLE]")
[ "$differs" -lt 200 ] || e2e_fail "the records page does not show the saved table ($differs pixels differ)"
quit_game "the next start"
grep -qx "Sound Volume=40" "$prefs" || e2e_fail "the next start did not read the volume back: $(grep '^Sound' "$prefs")"
echo "the next start showed the saved hall of fame and kept the volume"

# ---- a read-only folder: the game plays, says so once, and leaves the file as it was ----------------------------
# As root the game runs as nobody, to whom the folder then belongs; root itself writes into read-only folders.
cp "$prefs" "$E2E_ROOT/prefs-before"
if [ "$(id -u)" -eq 0 ]; then
  chmod 755 "$E2E_ROOT"
  chown -R nobody "$HOME"
  printf '#!/bin/sh\nexec setpriv --reuid=nobody --regid=nogroup --clear-groups "%s" "$@"\n' "$program" \
    >"$E2E_ROOT/as-player"
  chmod 755 "$E2E_ROOT/as-player"
  E2E_PROGRAM=$E2E_ROOT/as-player
fi
chmod 500 "$folder"
e2e_start_game
e2e_wait_until 10 splash_shown || e2e_fail "no splash with a read-only folder"
e2e_tap 120 160
e2e_wait_until 10 ready_shown || e2e_fail "no get-ready message with a read-only folder"
e2e_tap 120 160
e2e_wait_until 10 ready_gone || e2e_fail "the game did not play with a read-only folder"
quit_game "a read-only folder"
said="$folder cannot be written (Permission denied): the volumes and records of this sitting will not be saved"
[ "$(grep -cxF "$said" "$E2E_ROOT/stderr")" = 1 ] || e2e_fail "not said once that nothing will be saved"
cmp -s "$prefs" "$E2E_ROOT/prefs-before" || e2e_fail "the preferences file changed in a read-only folder"
chmod 700 "$folder"
echo "with $folder read-only the game played, said so once, and left the file as it was"
