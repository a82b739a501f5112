# The game in a window on a desktop (800 x 900, with a window manager, as a player's would be): --window --scale 2
# opens a 480 x 640 window with the game's icon, crisp pixels and taps that land on the right game pixels; F11
# switches to full screen, where the 240 x 320 screen is scaled to fit with borders and taps still land right, and
# back, showing the screen at once wherever the game waits, as it does when uncovered; Alt+Return back. Another window taking the keyboard,
# or minimising, pauses play. A game started in full screen goes back to the window --window would open, and a
# --scale too large for the desktop is brought down to the largest that fits. The window offers no maximise, as
# its size is fixed. Its parts: "play", all of the above; a desktop size WxH, only the full-screen start there, whose
# window must come back whole on that desktop and centred (ctest runs 1024x768 and 1920x1080 beside "play").
source "$(dirname "$0")/lib.sh"
part=${4:-play}
desktop=${part/#play/800x900}
E2E_SCREEN=$desktop e2e_setup "$@"
e2e_window_manager

window=""
geometry() {  # the game window's X Y W H on the screen (the game started last, until $window names it)
  local id=${window:-$(e2e_window)}
  [ -n "$id" ] || return 1  # (xwininfo without a window would wait for one to be clicked)
  xwininfo -id "$id" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
                            /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}'
}
window_is() {  # W H: the game window's size now
  local w h
  read -r _ _ w h < <(geometry)
  [ "$w" = "$1" ] && [ "$h" = "$2" ]
}
# A tap on game pixel (x, y), through whatever scale and borders the window has now.
game_tap() {
  local gx gy gw gh scale offx offy
  read -r gx gy gw gh < <(geometry)
  scale=$(awk -v w="$gw" -v h="$gh" 'BEGIN {s = w / 240; if (h / 320 < s) s = h / 320; print s}')
  offx=$(awk -v w="$gw" -v s="$scale" 'BEGIN {print (w - 240 * s) / 2}')
  offy=$(awk -v h="$gh" -v s="$scale" 'BEGIN {print (h - 320 * s) / 2}')
  e2e_tap "$(awk -v o="$gx" -v f="$offx" -v s="$scale" -v p="$1" 'BEGIN {printf "%d", o + f + (p + 0.5) * s}')" \
          "$(awk -v o="$gy" -v f="$offy" -v s="$scale" -v p="$2" 'BEGIN {printf "%d", o + f + (p + 0.5) * s}')"
}
# The game screen as the player sees it: where it sits in the window (whole pixels, centred between borders as SDL
# places it). Every look of lib.sh takes it from there, brought back to 240 x 320 by its nearest pixels.
e2e_game_area() {
  E2E_AREA=$(geometry | awk '{s = $3 / 240; if ($4 / 320 < s) s = $4 / 320; w = int(240 * s); h = int(320 * s)
                              printf "%dx%d+%d+%d", w, h, $1 + int(($3 - w) / 2), $2 + int(($4 - h) / 2)}')
  [ -n "$E2E_AREA" ]
}
shows() {  # message: the game screen shows it now
  e2e_message_now "$1"
}
# Whether the window's whole frame (its title bar and borders too) is on the desktop, and the window centred across
# it to a pixel or two; PLACED tells where it is.
whole_and_centred() {
  local x y w h frame left right top bottom
  read -r x y w h < <(geometry) || return 1
  frame=$(xprop -id "$window" _NET_FRAME_EXTENTS | sed -n 's/.*= //; s/,//gp')
  read -r left right top bottom <<<"${frame:-0 0 0 0}"
  PLACED="the ${w} x ${h} window at ($x, $y), its frame ${frame:-unknown}, on the $desktop desktop"
  ((x - left >= 0 && y - top >= 0 && x + w + right <= ${desktop%x*} && y + h + bottom <= ${desktop#*x})) &&
    ((2 * x + w - ${desktop%x*} <= 3 && ${desktop%x*} - 2 * x - w <= 3))
}
# A window of a fixed size offers no maximise: maximised, it would only show the screen at a size of its own.
no_maximise() {  # what
  ! xprop -id "$window" _NET_WM_ALLOWED_ACTIONS | grep -q MAXIMIZE ||
    e2e_fail "$1: the window offers to be maximised"
}
# Started in full screen, F11 opens the window --window would, at the largest whole scale that fits the desktop,
# whole on it and centred; then the window is closed.
from_full_screen_start() {
  local scale w h
  read -r scale w h < <(awk -v d="$desktop" 'BEGIN {split(d, s, "x"); f = int(s[1] / 240); if (int(s[2] / 320) < f) f = int(s[2] / 320)
                                                   print f, 240 * f, 320 * f}')
  window=""
  e2e_start_game
  window=$(e2e_window)
  e2e_wait_until 10 window_is "${desktop%x*}" "${desktop#*x}" || e2e_fail "the game did not start in full screen"
  e2e_key F11
  e2e_wait_until 10 window_is "$w" "$h" || e2e_fail "F11 from a full-screen start did not open a $w x $h window"
  e2e_wait_until 10 whole_and_centred || e2e_fail "F11 from a full-screen start: not whole and centred: $PLACED"
  no_maximise "F11 from a full-screen start"
  e2e_quit close
  e2e_wait_exit 10
  [ "$E2E_STATUS" = 0 ] || e2e_fail "closing the window after a full-screen start: status $E2E_STATUS"
  echo "F11 from a full-screen start on $desktop: a $w x $h window, whole on the desktop and centred, no maximise"
}
if [ "$part" != play ]; then
  from_full_screen_start
  exit 0
fi

# Pixels that differ in the middle of the game screen, where the paused message shows.
middle_diff() {
  e2e_diff "$1[180x40+30+140]" "$2[180x40+30+140]" 10
}

e2e_start_game --window --scale 2
window=$(e2e_window)
read -r _ _ w h < <(geometry)
[ "$w" = 480 ] && [ "$h" = 640 ] || e2e_fail "the window is ${w}x${h}, expected 480x640"
no_maximise "--window --scale 2"
xprop -id "$window" _NET_WM_ICON | grep -q "Icon (32 x 32)" || e2e_fail "the window has no 32 x 32 icon"
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
# Crisp pixels: every game pixel of the splash is a block of 2 x 2 screen pixels of one colour.
e2e_wait_until 10 e2e_splash_shown || e2e_fail "no splash"
import -window root -crop "480x640+$(geometry | awk '{print $1 "+" $2}')" +repage "$E2E_ROOT/window.png"
convert "$E2E_ROOT/window.png" -sample 50% -sample 200% "$E2E_ROOT/blocks.png"
blurred=$(e2e_diff "$E2E_ROOT/window.png" "$E2E_ROOT/blocks.png")
[ "$blurred" = 0 ] || e2e_fail "the window at scale 2 is not made of 2 x 2 blocks ($blurred pixels differ)"
game_tap 120 160  # the splash
e2e_wait_until 10 shows ready || e2e_fail "no get-ready message after the splash"
# The get-ready wait draws nothing of its own: F11 must show its screen at once, scaled, and so must F11 back.
e2e_key F11
e2e_wait_until 10 window_is 800 900 || e2e_fail "F11 at the get-ready message did not make the game full screen"
e2e_wait_until 10 shows ready || e2e_fail "F11 at the get-ready message: the message is not shown scaled"
e2e_key F11
e2e_wait_until 10 window_is 480 640 || e2e_fail "F11 from full screen did not bring back the 480 x 640 window"
e2e_wait_until 10 shows ready || e2e_fail "F11 back to the window: the get-ready message is not shown"
echo "crisp 2 x 2 pixels; F11 and back at the get-ready message show it scaled at once"
# Covered by another window and uncovered, the window shows its picture again, although the wait draws nothing.
xmessage -geometry 800x900+0+0 "another window" &
other=$!
e2e_wait_until 10 eval '! shows ready' || e2e_fail "the other window did not cover the game"
kill "$other"
wait "$other" 2>/dev/null || true
e2e_wait_until 10 shows ready || e2e_fail "uncovered at the get-ready message, the window did not show its picture again"
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
echo "covered and uncovered at the get-ready message: its picture shown again"
# Whether the middle of the game screen differs by more than 1500 pixels from the screenshot $1; the new
# screenshot is left in $2.
middle_changed() {  # before after
  e2e_shot "$2" && [ "$(middle_diff "$1" "$2")" -gt 1500 ]
}
game_tap 120 160  # get ready
e2e_wait_until 10 e2e_message_gone ready || true
e2e_shot "$E2E_ROOT/running.png"
game_tap 179 296  # the PAUSE spot's top-left corner, one pixel in: twice as many screen pixels as game pixels
e2e_wait_until 10 middle_changed "$E2E_ROOT/running.png" "$E2E_ROOT/paused.png" ||
  e2e_fail "a tap on PAUSE at scale 2 did not pause ($(middle_diff "$E2E_ROOT/running.png" "$E2E_ROOT/paused.png") pixels)"
echo "a 480 x 640 window; a tap on PAUSE's corner paused the game"

e2e_key F11
e2e_wait_until 10 window_is 800 900 || true
read -r x y w h < <(geometry)
[ "$w" = 800 ] && [ "$h" = 900 ] || e2e_fail "F11 did not make the game full screen (${w}x${h}+$x+$y)"
kill -0 "$E2E_GAME" || e2e_fail "the game ended"
# The paused screen, scaled: the tap below must land on a game that has drawn itself at the new size.
e2e_wait_until 10 e2e_message_now paused || true
game_tap 226 313  # PAUSE's far corner, scaled by 2.8125 and with borders left and right: play resumes
e2e_wait_until 10 middle_changed "$E2E_ROOT/paused.png" "$E2E_ROOT/resumed.png" ||
  e2e_fail "a tap on PAUSE in full screen did not resume ($(middle_diff "$E2E_ROOT/paused.png" "$E2E_ROOT/resumed.png") pixels)"
echo "F11: full screen; a tap on PAUSE's far corner resumed the game"

e2e_key alt+Return
e2e_wait_until 10 window_is 480 640 || true
read -r _ _ w h < <(geometry)
[ "$w" = 480 ] && [ "$h" = 640 ] || e2e_fail "Alt+Return did not bring the window back (${w}x${h})"
echo "Alt+Return: back to the 480 x 640 window"

# ---- another window takes the keyboard, or the game is minimised: play pauses ------------------------------------
xmessage -geometry +0+0 "another window" &
other=$!
e2e_wait_until 10 shows paused || e2e_fail "play did not pause when another window took the keyboard"
kill "$other"
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
game_tap 200 305  # PAUSE resumes, as after any pause
e2e_wait_until 10 eval '! shows paused' || e2e_fail "a tap on PAUSE did not resume after the focus was lost"
xdotool windowminimize --sync "$window"
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
e2e_wait_until 10 shows paused || e2e_fail "play did not pause when the game was minimised"
e2e_quit close
e2e_wait_exit 10
[ "$E2E_STATUS" = 0 ] || e2e_fail "closing the window: status $E2E_STATUS"
echo "another window taking the keyboard, and minimising, paused play; closed with status 0"

# ---- started in full screen, F11 opens the window --window would: the largest whole scale that fits --------------
from_full_screen_start

# ---- --scale 8 does not fit 800 x 900: scale 2, said on standard error --------------------------------------------
window=""
e2e_start_game --scale 8
window=$(e2e_window)
e2e_wait_until 10 window_is 480 640 || e2e_fail "--scale 8 on an 800 x 900 desktop did not open a 480 x 640 window"
line="--scale 8: a 1920 x 2560 window does not fit the 800 x 900 desktop; using --scale 2"
[ "$(cat "$E2E_ROOT/stderr")" = "$line" ] || e2e_fail "--scale 8: not the one line expected"
e2e_quit close
e2e_wait_exit 10
[ "$E2E_STATUS" = 0 ] || e2e_fail "closing the --scale 8 window: status $E2E_STATUS"
echo "--scale 8: brought down to 2, with its line"
