# The real program in a real window: the splash shows until a tap, then the play field with its get-ready message.
source "$(dirname "$0")/lib.sh"
e2e_setup "$1"

e2e_start_game
e2e_shot "$E2E_ROOT/splash.png"
# The window shows the splash picture (allowing for the 16-bit screen's rounding).
differs=$(e2e_diff "$E2E_ROOT/splash.png" "$E2E_ROOT/images/splash.png" 4)
[ "$differs" -lt 200 ] || e2e_fail "first screen is not the splash ($differs pixels differ)"

# Any tap or key dismisses it.
splash_gone() {
  e2e_shot "$E2E_ROOT/ready.png" && [ "$(e2e_diff "$E2E_ROOT/splash.png" "$E2E_ROOT/ready.png")" -gt 5000 ]
}
e2e_tap 120 160
e2e_wait_until 10 splash_gone || e2e_fail "the splash did not go away ($(e2e_diff "$E2E_ROOT/splash.png" "$E2E_ROOT/ready.png") pixels changed)"
kill -0 "$E2E_GAME" || e2e_fail "the game ended"
echo "splash shown, then the play field"
