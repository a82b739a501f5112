# The real program in a real window: after the splash and the get-ready wait, held arrow keys steer the player,
# the dots it eats raise the score, and the pause spot freezes play. P toggles the pause as that spot does, and
# Escape opens the menu as the menu spot does; in the menu Escape goes back to the game. A pad does as much: a pad
# of the standard layout (SDL 2's virtual joystick, E2E_PAD, preloaded into the game) leaves the splash and the
# get-ready message with its south button, steers with its d-pad, pauses with Start and opens the menu with Back;
# a pad plugged in while the game runs is found. W A S D steer as the arrows do.
source "$(dirname "$0")/lib.sh"
e2e_setup "$1"

# Pixels that differ between the same rectangle (WxH+X+Y) of two screenshots.
region_diff() {
  e2e_diff "$1[$3]" "$2[$3]"
}
SCORE_AREA=44x20+196+19    # the score is drawn from (196, 21)
# Played on the lasting maze, which no ghost can end: each start below lays it out afresh.
START_AREA=19x19+112+212   # the player's sprite on its start cell (36, 60) of the lasting maze

paused_shown() { e2e_picture_shown game-messages.png 172x26+4+84 +34+144; }  # inside the paused message's box
running() { ! paused_shown; }

e2e_lasting_game
e2e_start_game
e2e_tap 120 160            # the splash
e2e_wait_until 10 e2e_message_now ready || e2e_fail "no get-ready message after the splash"
e2e_shot "$E2E_ROOT/ready.png"
e2e_tap 120 160            # the get-ready message
# The player sets off to the right by itself; hold left to turn it back along the row of dots.
e2e_hold Left 2
e2e_tap 200 305            # the pause spot
e2e_wait_until 10 paused_shown || e2e_fail "the pause spot did not show the paused message"
e2e_shot "$E2E_ROOT/paused.png"
kill -0 "$E2E_GAME" || e2e_fail "the game ended"

moved=$(region_diff "$E2E_ROOT/ready.png" "$E2E_ROOT/paused.png" "$START_AREA")
[ "$moved" -gt 30 ] || e2e_fail "the player did not leave its start ($moved pixels changed there)"
scored=$(region_diff "$E2E_ROOT/ready.png" "$E2E_ROOT/paused.png" "$SCORE_AREA")
[ "$scored" -gt 10 ] || e2e_fail "the score did not change ($scored pixels changed)"

# While paused nothing plays: a second look a second later finds the same score. (The second is the span
# watched, not a wait for something to happen.)
sleep 1
e2e_shot "$E2E_ROOT/still-paused.png"
frozen=$(region_diff "$E2E_ROOT/paused.png" "$E2E_ROOT/still-paused.png" "$SCORE_AREA")
[ "$frozen" -eq 0 ] || e2e_fail "the score changed while paused ($frozen pixels)"
echo "the player moved and scored: $moved pixels changed at the start, $scored in the score"

# P resumes and pauses again, as the pause spot does.
e2e_key p
e2e_wait_until 10 running || e2e_fail "P did not resume the game"
e2e_key p
e2e_wait_until 10 paused_shown || e2e_fail "P did not pause the game"
# Escape: the menu, and back to the game from it, still paused.
e2e_key Escape
e2e_wait_until 10 e2e_screen_is buttons || e2e_fail "Escape did not open the menu"
e2e_key Escape
e2e_wait_until 10 e2e_screen_is play || e2e_fail "Escape in the menu did not go back to the game"
e2e_wait_until 10 paused_shown || e2e_fail "the game was not still paused after the menu"
kill -0 "$E2E_GAME" || e2e_fail "the game ended"
echo "P paused and resumed the game, Escape opened the menu and went back from it"

# ---- a pad: the same sitting played on its buttons alone --------------------------------------------------------
e2e_quit TERM
e2e_wait_exit 10
[ -n "${E2E_PAD:-}" ] || e2e_fail "E2E_PAD names no virtual pad library (ctest names it)"
mkfifo "$E2E_ROOT/pad"
e2e_lasting_game
NIBBEX_TEST_PAD=$E2E_ROOT/pad LD_PRELOAD=$E2E_PAD e2e_start_game
exec {pad}<>"$E2E_ROOT/pad"  # held open both ways, so that neither the script nor the pad waits on the other
# A button held for that long (the layout's numbers: platform/gamepad.h), paced as keys; a press is held a tenth of
# a second, as a finger does: SDL 2 reads a virtual pad's buttons as it reads a real one's, at each look.
pad_hold() { e2e_pace; echo "$1 1" >&"$pad"; e2e_sleep "$2"; echo "$1 0" >&"$pad"; e2e_input_done; }
pad_press() { pad_hold "$1" 0.1; }
PAD_SOUTH=0 PAD_BACK=4 PAD_START=6 PAD_DPAD_UP=11 PAD_DPAD_DOWN=12 PAD_DPAD_LEFT=13
pad_press $PAD_SOUTH
e2e_wait_until 10 e2e_message_now ready || e2e_fail "the pad's south button did not leave the splash"
e2e_shot "$E2E_ROOT/pad-ready.png"
pad_press $PAD_SOUTH
e2e_wait_until 10 e2e_message_gone ready || e2e_fail "the pad's south button did not start play"
pad_hold $PAD_DPAD_LEFT 2
pad_press $PAD_START
e2e_wait_until 10 paused_shown || e2e_fail "the pad's Start did not pause the game"
e2e_shot "$E2E_ROOT/pad-paused.png"
moved=$(region_diff "$E2E_ROOT/pad-ready.png" "$E2E_ROOT/pad-paused.png" "$START_AREA")
scored=$(region_diff "$E2E_ROOT/pad-ready.png" "$E2E_ROOT/pad-paused.png" "$SCORE_AREA")
[ "$moved" -gt 30 ] && [ "$scored" -gt 10 ] ||
  e2e_fail "the pad's d-pad did not steer ($moved pixels changed at the start, $scored in the score)"
pad_press $PAD_BACK
e2e_wait_until 10 e2e_screen_is buttons || e2e_fail "the pad's Back did not open the menu"
# In the menu a pad's press shows once it is let go, as a key's does (the menu redraws at every event, and a pad's
# release is one): Down takes the light off BACK and Up brings it back, each seen with no other input after it.
e2e_shot "$E2E_ROOT/pad-menu.png"
pad_press $PAD_DPAD_DOWN
e2e_wait_until 10 eval '! e2e_alike screen "$E2E_ROOT/pad-menu.png" 5 20' || e2e_fail "the pad's Down did not show in the menu"
pad_press $PAD_DPAD_UP
e2e_wait_until 10 e2e_alike screen "$E2E_ROOT/pad-menu.png" 5 20 || e2e_fail "the pad's Up did not show in the menu"
kill -0 "$E2E_GAME" || e2e_fail "the game ended"
echo "a pad left the splash, steered ($moved pixels at the start, $scored in the score), paused, opened the menu and moved its light"
# The pad pulled out and another plugged in while the game runs: the new one's south button presses the menu's lit
# button, BACK, into the game. (SDL 1.2 alone knows only the pads there at start-up.)
echo unplug >&"$pad"
echo plug >&"$pad"
e2e_input_done
pad_press $PAD_SOUTH
e2e_wait_until 10 e2e_screen_is play || e2e_fail "a pad plugged in while the game ran was not found"
echo "a pad plugged in while the game ran took the menu back to the game"

# ---- W A S D: held A steers left as Left does ---------------------------------------------------------------------
e2e_quit TERM
e2e_wait_exit 10
e2e_lasting_game
e2e_start_game
e2e_tap 120 160            # the splash
e2e_wait_until 10 e2e_message_now ready || e2e_fail "no get-ready message after the splash"
e2e_shot "$E2E_ROOT/letters-ready.png"
e2e_tap 120 160            # the get-ready message
e2e_wait_until 10 e2e_message_gone ready || e2e_fail "the tap did not start play"
# The player sets off to the right by itself: the dots of its row left of the start go only when A turns it back.
# A is pressed in the menu, which takes the press (and does nothing with it), and held on into play, where only the
# key held can steer.
LEFT_ROW_AREA=84x8+16+208  # the start row's dots from x 16 to 99, at y 212
left_row_eaten() { [ "$(region_diff "$E2E_ROOT/letters-ready.png" screen "$LEFT_ROW_AREA")" -gt 10 ]; }
e2e_key Escape
e2e_wait_until 10 e2e_screen_is buttons || e2e_fail "Escape did not open the menu"
e2e_pace
xdotool keydown a
e2e_input_done
e2e_key Escape
e2e_wait_until 10 e2e_screen_is play || { xdotool keyup a; e2e_fail "Escape in the menu did not go back to the game"; }
e2e_wait_until 10 left_row_eaten || { xdotool keyup a; e2e_fail "A held did not steer the player left"; }
xdotool keyup a
e2e_input_done
echo "A held steered the player back along its row"
