# The menu in the real program: opened from the play field's menu spot, the records page by keys, the volume raised
# by one step on the options page (in the file as soon as the page is left), then dragged along the track (the knob
# seen following the held button), then stepped down by Left held, which repeats, calm flashing turned on by its key
# and Right (its button seen saying ON, in the file as the page is left), then the exit button. The game must
# end with status 0 and leave the volume where Left held left it and all seven hall-of-fame entries in its
# preferences file.
source "$(dirname "$0")/lib.sh"
e2e_setup "$1"
prefs=$E2E_ROOT/data/preferences.ini

# Whether the screen has changed by more than $2 pixels since the screenshot $1; the new one is left in $3.
changed_since() {  # before limit after
  e2e_shot "$3" && [ "$(e2e_diff "$1" "$3")" -gt "$2" ]
}
page_now() {  # picture: the menu page drawn from it shows
  e2e_page_shown screen "$1"
}

e2e_start_game
e2e_tap 120 160  # splash
e2e_wait_until 10 e2e_message_now ready || e2e_fail "no get-ready message after the splash"
e2e_tap 120 160  # get-ready
e2e_wait_until 10 e2e_message_gone ready || e2e_fail "the get-ready message stayed"
e2e_shot "$E2E_ROOT/play.png"

# The menu spot opens the menu, which shows at once.
e2e_tap 30 305
e2e_wait_until 10 changed_since "$E2E_ROOT/play.png" 5000 "$E2E_ROOT/home.png" ||
  e2e_fail "the menu did not open ($(e2e_diff "$E2E_ROOT/play.png" "$E2E_ROOT/home.png") pixels changed)"

# '3' and Return: the records page replaces the home page.
e2e_key 3 Return
e2e_wait_until 10 changed_since "$E2E_ROOT/home.png" 2000 "$E2E_ROOT/records.png" ||
  e2e_fail "the records page did not show ($(e2e_diff "$E2E_ROOT/home.png" "$E2E_ROOT/records.png") pixels changed)"

# Options page, the volume button, one step up: 30 -> 40.
e2e_key 2 Return 6 Right
e2e_wait_until 10 page_now menu-screen.png || e2e_fail "the options page did not show"
kill -0 "$E2E_GAME" || e2e_fail "the game ended inside the menu"

# Leaving the page saves the volume at once, with the game still running.
e2e_key 3 Return
e2e_wait_until 10 grep -sqx "Sound Volume=40" "$prefs" || e2e_fail "the volume was not saved when its page closed"
kill -0 "$E2E_GAME" || e2e_fail "the game ended inside the menu"

# A drag on the track: pressed at x 60, moved to x 180 and let go there, the volume is where it was let go
# (130 * (180 - 32) / 192 = 100), not where the press was (18). While the button is held the knob follows: at
# x 120 it stands for 59 (its left edge at 26 + 59 * 160 / 130 = 98), at x 180 for 100 (149).
e2e_key 2 Return
e2e_wait_until 10 page_now menu-screen.png || e2e_fail "the options page did not show again"
e2e_wait_until 10 e2e_knob_at 75 || e2e_fail "the knob does not stand for the volume 40 saved before"
e2e_pace
xdotool mousemove 60 150 mousedown 1 mousemove 120 152
e2e_wait_until 10 e2e_knob_at 98 || e2e_fail "the knob did not follow the held button to x 120"
xdotool mousemove 180 150
e2e_wait_until 10 e2e_knob_at 149 || e2e_fail "the knob did not follow the held button to x 180"
xdotool mouseup 1
e2e_input_done
e2e_key 3 Return
e2e_wait_until 10 grep -sqx "Sound Volume=100" "$prefs" || e2e_fail "the volume is not 100, where the drag let go"

# Left held on the volume button steps again and again, as a held key repeats: from 100, more than one step down.
e2e_key 2 Return 6
e2e_wait_until 10 page_now menu-screen.png || e2e_fail "the options page did not show a third time"
e2e_hold Left 1.2
e2e_key 3 Return
e2e_wait_until 10 grep -sqx "Sound Volume=[0-8]\?0" "$prefs" ||
  e2e_fail "Left held for 1.2 s did not step the volume more than once: $(grep '^Sound' "$prefs")"
held=$(sed -n 's/^Sound Volume=//p' "$prefs")

# Calm flashing, off until chosen and not in the file before: '7' focuses its button, Right turns it on, and the
# button, lit, says ON (the pressed strip's row under the OFF one, rows of 22 pixels: 9 for ON).
grep -q "^Calm Flashing" "$prefs" && e2e_fail "calm flashing was written before the player chose it: $(cat "$prefs")"
e2e_key 2 Return 7 Right
e2e_wait_until 10 e2e_picture_shown menu-buttons-down.png 40x16+2+200 +152+224 20 ||
  e2e_fail "the calm flashing button does not say ON, lit"
e2e_key 3 Return
e2e_wait_until 10 grep -sqx "Calm Flashing=1" "$prefs" || e2e_fail "calm flashing was not saved when its page closed"

# The exit button, by its widened hit area.
e2e_tap_exit || e2e_fail "the exit button did not end the game"
e2e_wait_exit 10
[ "$E2E_STATUS" = 0 ] || e2e_fail "exit status $E2E_STATUS, expected 0"

[ -f "$prefs" ] || e2e_fail "no preferences file written"
grep -qx "Calm Flashing=1" "$prefs" || e2e_fail "Calm Flashing is not kept at the exit: $(cat "$prefs")"
grep -qx "Sound Volume=$held" "$prefs" || e2e_fail "Sound Volume is not $held, where Left held left it: $(cat "$prefs")"
for i in 0 1 2 3 4 5 6; do
  for key in name level score; do
    [ "$(grep -c "^hof-$i-$key=" "$prefs")" = 1 ] || e2e_fail "hof-$i-$key missing or doubled: $(cat "$prefs")"
  done
done
grep -qx "hof-0-name=VERKO" "$prefs" && grep -qx "hof-6-score=4000" "$prefs" || e2e_fail "built-in records not kept"
echo "menu opened, records shown, volume raised to 40 and saved, dragged to 100, held Left to $held, left with status 0"
