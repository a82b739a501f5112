# The desktop's quit requests end the real game the way the menu's exit button does: the window's close button
# (the window manager's WM_DELETE_WINDOW message), SIGINT, SIGTERM and SIGHUP, each sent from play, from a menu
# page and from the name entry. Every run raises the volume first; the game must then end with status 0 within six
# seconds of the request (some 300 ms on an idle machine), its preferences file holding the new volume and the whole hall of fame, and a record whose
# name was being typed must be kept under the name typed so far. The fourth argument names the places to run from
# (ctest runs each place as a test of its own, side by side); all three when it is not given.
source "$(dirname "$0")/lib.sh"
e2e_setup "$@"
places=${4:-play menu entry}
data=$E2E_ROOT/data
prefs=$data/preferences.ini

raise_volume() {  # from play or GET READY: the menu, the options page, the volume button one step up (30 -> 40)
  e2e_tap 30 305
  e2e_wait_until 10 e2e_screen_is buttons || e2e_fail "the menu did not open"
  e2e_key 2 Return 6 Right
  # Seen taken before anything follows: a quit request reaches the game by another way than the keys, and may
  # overtake a key that a busy game has not read yet.
  e2e_wait_until 10 e2e_knob_at 75 || e2e_fail "the volume was not raised to 40"
}

# One tap on a key of the name keyboard ('F'): on the play field it does nothing; after the game over it dismisses
# the message, then it types into the name. True once the name entry shows.
tap_until_entry() {
  e2e_tap 105 192
  e2e_screen_is keyboard
}

# One tap on the name keyboard's 'F', seen in the name box before the next input: a tap sent while a busy game is
# still taking the one before may be dropped with what came behind that.
name_changed() { e2e_count_diff "$E2E_ROOT/name-before.png[136x14+52+140]" "screen[136x14+52+140]" 5 && ((E2E_DIFF > 10)); }
type_f() {
  e2e_shot "$E2E_ROOT/name-before.png"
  e2e_tap 105 192
  e2e_wait_until 10 name_changed || e2e_fail "a tap on F did not show in the name box"
}

# Brings the game to $1 (play, menu or entry) with the volume raised on the way.
reach() {
  rm -rf "${data:?}"/*
  # A game that ends in the name entry at once, or one that nothing the ghosts do can end.
  if [ "$1" = entry ]; then e2e_doomed_game; else e2e_lasting_game; fi
  e2e_start_game
  e2e_tap 120 160  # the splash
  e2e_wait_until 10 e2e_message_now ready || e2e_fail "no get-ready message after the splash"
  case $1 in
    play)
      e2e_tap 120 160
      raise_volume
      e2e_key 1 Return  # back to the game
      e2e_wait_until 10 e2e_screen_is play || e2e_fail "the menu did not go back to the game" ;;
    menu)
      e2e_tap 120 160
      raise_volume ;;
    entry)
      # The menu opened at GET READY, before play, where the doomed game's ghosts cannot come yet however slowly
      # the machine runs the script; closed, it brings GET READY back, which the first tap below ends.
      raise_volume
      e2e_key 1 Return
      e2e_wait_until 10 e2e_message_now ready || e2e_fail "the menu did not go back to GET READY"
      # Taps until the game is over and its name entry shows, then two more that type into the name. The name
      # entry itself, not just any screen after the game over (a game without a record ends elsewhere).
      e2e_wait_until 20 tap_until_entry || e2e_fail "the name entry did not open"
      type_f
      type_f
      e2e_screen_is keyboard || e2e_fail "the name entry closed while the name was typed" ;;
  esac
  kill -0 "$E2E_GAME" 2>/dev/null || e2e_fail "the game ended before the request"
}

for place in $places; do
  for request in close INT TERM HUP; do
    # The menu runs meet a machine without a usable sound device (an empty sound configuration): the game
    # plays on silently, and its volume page still works and is saved.
    if [ "$place" = menu ]; then
      export SDL_AUDIODRIVER=alsa ALSA_CONFIG_PATH=/dev/null
    else
      export SDL_AUDIODRIVER=dummy
      unset ALSA_CONFIG_PATH
    fi
    reach "$place"
    start=$(date +%s%N)
    e2e_quit "$request"
    e2e_wait_exit 10
    elapsed=$(( ($(date +%s%N) - start) / 1000000 ))
    what="$request from $place"
    [ "$E2E_STATUS" = 0 ] || e2e_fail "$what: exit status $E2E_STATUS, expected 0"
    # Some 300 ms here, idle; 1,012 ms on two cores with the machine under a load of 36, and up to 4,327 ms under a
    # load of 85 with builds beside it, where the save's two flushes to the disk (the file, then its folder) took
    # 370 to 730 ms together and the way out saves once or twice (the game's own bound on SDL's shutdown is a
    # second). Held to 6 s: against a quit request left waiting, for a tap or on a pipe.
    [ "$elapsed" -le 6000 ] || e2e_fail "$what: the game took $elapsed ms to end"
    grep -qx "Sound Volume=40" "$prefs" || e2e_fail "$what: the raised volume was not saved: $(cat "$prefs")"
    for i in 0 1 2 3 4 5 6; do
      grep -q "^hof-$i-score=" "$prefs" || e2e_fail "$what: hof-$i-score missing: $(cat "$prefs")"
    done
    if [ "$place" = menu ]; then
      grep -q "^No audio device (.*): playing without sound$" "$E2E_ROOT/stderr" || e2e_fail "$what: no word of the sound device"
    fi
    if [ "$place" = entry ]; then
      # The doomed game's record on maze 21 (level index 20) tops the zero scores, under the F's typed (two, or three when a look came late).
      grep -qxE "hof-0-name=FF+" "$prefs" && grep -qx "hof-0-level=20" "$prefs" && grep -qx "hof-1-name=ZERO0" "$prefs" ||
        e2e_fail "$what: the record whose name was being typed was not kept: $(cat "$prefs")"
    fi
    echo "$what: status 0 after $elapsed ms, volume and records saved"
  done
done
