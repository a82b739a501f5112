# The real game among the desktop's ways: a mouse moving over the window does not hold up a tap, a double tap on
# MENU opens the menu without leaving the game through the exit button beneath it, a fatal error shows in a box
# that a key or a quit request closes, and a display that goes away ends the game instead of leaving it spinning.
source "$(dirname "$0")/lib.sh"
e2e_setup "$@"

start_playing() {
  e2e_start_game
  e2e_tap 120 160  # the splash
  sleep 0.3
  e2e_tap 120 160  # get ready
  sleep 0.3
}

# Pixels that differ in the middle of the screen, where the paused message shows (180 x 40 at (30, 140)).
middle_diff() {
  convert "$1" -crop 180x40+30+140 +repage "$E2E_ROOT/mid-a.png"
  convert "$2" -crop 180x40+30+140 +repage "$E2E_ROOT/mid-b.png"
  compare -metric AE -fuzz 5% "$E2E_ROOT/mid-a.png" "$E2E_ROOT/mid-b.png" null: 2>&1 || true
}

# ---- 400 mouse motions, then a tap on PAUSE: the game pauses at once --------------------------------------------
start_playing
e2e_shot "$E2E_ROOT/running.png"
motions=()
for i in $(seq 400); do motions+=(mousemove $((20 + i % 200)) $((60 + i % 200))); done
xdotool "${motions[@]}" mousemove 200 305 click 1
sleep 0.1
e2e_shot "$E2E_ROOT/paused.png"
changed=$(middle_diff "$E2E_ROOT/running.png" "$E2E_ROOT/paused.png")
[ "$changed" -gt 1500 ] || e2e_fail "a tap on PAUSE after 400 mouse motions did not pause the game ($changed pixels)"
echo "paused at once after 400 mouse motions"

# ---- a double tap on MENU: the menu opens, the game goes on -----------------------------------------------------
xdotool mousemove 30 305 click 1 sleep 0.15 click 1
sleep 1
kill -0 "$E2E_GAME" 2>/dev/null || e2e_fail "a double tap on MENU ended the game"
e2e_shot "$E2E_ROOT/menu.png"
changed=$(e2e_diff "$E2E_ROOT/paused.png" "$E2E_ROOT/menu.png")
[ "$changed" -gt 5000 ] || e2e_fail "the double tap did not open the menu ($changed pixels changed)"
e2e_tap 36 304  # the exit button, now that the guard is over
e2e_wait_exit 3
[ "$E2E_STATUS" = 0 ] || e2e_fail "the exit button after a double tap: status $E2E_STATUS"
echo "a double tap on MENU opened the menu; its exit button still works"

# ---- a fatal error shows a box; Return or Escape sent to it, or a quit request, ends the game with status 1 -------
# and the same shutdown: the box goes, the preferences are written.
box_shown() {
  xwininfo -root -tree | grep -q '"Error"'
}
mv "$E2E_ROOT/images/splash.png" "$E2E_ROOT/splash.png.away"
for key in Return Escape TERM INT HUP; do
  rm -f "$E2E_ROOT/data/preferences.ini"
  (cd / && exec "$E2E_ROOT/nibbex" 2>"$E2E_ROOT/stderr") &
  E2E_GAME=$!
  box=""
  for _ in $(seq 100); do
    box=$(xwininfo -root -tree | awk '/"Error"/ {print $1; exit}')
    [ -n "$box" ] && break
    kill -0 "$E2E_GAME" 2>/dev/null || break
    sleep 0.05
  done
  [ -n "$box" ] || e2e_fail "no box titled Error appeared"
  sleep 0.3
  kill -0 "$E2E_GAME" 2>/dev/null || e2e_fail "the game ended without waiting for the box"
  case $key in
    Return | Escape) xdotool key --window "$box" "$key" ;;
    *) e2e_quit "$key" ;;
  esac
  e2e_wait_exit 3
  [ "$E2E_STATUS" = 1 ] || e2e_fail "$key on the box: exit status $E2E_STATUS, expected 1"
  grep -qx "Error: Error loading $E2E_ROOT/images/splash.png" "$E2E_ROOT/stderr" || e2e_fail "message not on standard error"
  e2e_wait_until 3 eval '! box_shown' || e2e_fail "$key: the box outlived the game"
  grep -q "^Sound Volume=30$" "$E2E_ROOT/data/preferences.ini" || e2e_fail "$key: the preferences were not written"
  echo "the fatal error box closed by $key, status 1"
done
mv "$E2E_ROOT/splash.png.away" "$E2E_ROOT/images/splash.png"

# ---- the display goes away: the game is gone within two seconds, its preferences written --------------------------
rm -f "$E2E_ROOT/data/preferences.ini"
start_playing
kill "$E2E_XVFB"
start=$(date +%s%N)
e2e_wait_exit 5
elapsed=$(( ($(date +%s%N) - start) / 1000000 ))
[ "$E2E_STATUS" != timeout ] && [ "$elapsed" -le 2000 ] || e2e_fail "the game outlived its display ($elapsed ms)"
grep -q "^Sound Volume=30$" "$E2E_ROOT/data/preferences.ini" || e2e_fail "no preferences written after the display went"
grep -qx "Lost the connection to the display" "$E2E_ROOT/stderr" || e2e_fail "the game did not say why it ended"
E2E_XVFB=""
echo "the display went away: the game ended in $elapsed ms with status $E2E_STATUS"
