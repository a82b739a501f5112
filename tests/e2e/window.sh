# The game in a window on a desktop (800 x 900, with a window manager, as a player's would be): --window --scale 2
# opens a 480 x 640 window with the game's icon, whose taps land on the right game pixels; F11 switches to full
# screen, where the 240 x 320 screen is scaled to fit with borders and taps still land right; Alt+Return back.
source "$(dirname "$0")/lib.sh"
E2E_SCREEN=800x900 e2e_setup "$@"
openbox >/dev/null 2>&1 &
sleep 0.5

window=""
geometry() {  # the game window's X Y W H on the screen
  xwininfo -id "$window" | awk '/Absolute upper-left X/ {x=$4} /Absolute upper-left Y/ {y=$4}
                                /Width:/ {w=$2} /Height:/ {h=$2} END {print x, y, w, h}'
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
# The game screen as the player sees it, brought back to 240 x 320.
game_shot() {
  local gx gy gw gh
  read -r gx gy gw gh < <(geometry)
  import -window root -crop "${gw}x${gh}+${gx}+${gy}" +repage "$E2E_ROOT/raw.png"
  convert "$E2E_ROOT/raw.png" -gravity center -background black -resize 240x320 -extent 240x320 "$1"
}
# Pixels that differ in the middle of the game screen, where the paused message shows.
middle_diff() {
  convert "$1" -crop 180x40+30+140 +repage "$E2E_ROOT/mid-a.png"
  convert "$2" -crop 180x40+30+140 +repage "$E2E_ROOT/mid-b.png"
  compare -metric AE -fuzz 10% "$E2E_ROOT/mid-a.png" "$E2E_ROOT/mid-b.png" null: 2>&1 || true
}

e2e_start_game --window --scale 2
window=$(e2e_window)
read -r _ _ w h < <(geometry)
[ "$w" = 480 ] && [ "$h" = 640 ] || e2e_fail "the window is ${w}x${h}, expected 480x640"
xprop -id "$window" _NET_WM_ICON | grep -q "Icon (32 x 32)" || e2e_fail "the window has no 32 x 32 icon"
xdotool windowactivate --sync "$window" >/dev/null 2>&1 || true
game_tap 120 160  # the splash
sleep 0.3
game_tap 120 160  # get ready
sleep 0.3
game_shot "$E2E_ROOT/running.png"
game_tap 179 296  # the PAUSE spot's top-left corner, one pixel in: twice as many screen pixels as game pixels
sleep 0.3
game_shot "$E2E_ROOT/paused.png"
changed=$(middle_diff "$E2E_ROOT/running.png" "$E2E_ROOT/paused.png")
[ "$changed" -gt 1500 ] || e2e_fail "a tap on PAUSE at scale 2 did not pause ($changed pixels)"
echo "a 480 x 640 window; a tap on PAUSE's corner paused the game"

e2e_key F11
sleep 1
read -r x y w h < <(geometry)
[ "$w" = 800 ] && [ "$h" = 900 ] || e2e_fail "F11 did not make the game full screen (${w}x${h}+$x+$y)"
kill -0 "$E2E_GAME" || e2e_fail "the game ended"
game_tap 226 313  # PAUSE's far corner, scaled by 2.8125 and with borders left and right: play resumes
sleep 0.3
game_shot "$E2E_ROOT/resumed.png"
changed=$(middle_diff "$E2E_ROOT/paused.png" "$E2E_ROOT/resumed.png")
[ "$changed" -gt 1500 ] || e2e_fail "a tap on PAUSE in full screen did not resume ($changed pixels)"
echo "F11: full screen; a tap on PAUSE's far corner resumed the game"

e2e_key alt+Return
sleep 1
read -r _ _ w h < <(geometry)
[ "$w" = 480 ] && [ "$h" = 640 ] || e2e_fail "Alt+Return did not bring the window back (${w}x${h})"
e2e_quit close
e2e_wait_exit 3
[ "$E2E_STATUS" = 0 ] || e2e_fail "closing the window: status $E2E_STATUS"
echo "Alt+Return: back to the 480 x 640 window; closed with status 0"
