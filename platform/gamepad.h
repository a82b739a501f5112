// A gamepad is a second keyboard: its d-pad, left stick and buttons stand for the keys the game already reads.
// No SDL here: the mapping runs in tests without a device.
#pragma once
#include <cstdint>

#include "platform/keys.h"

namespace platform {

// Buttons in the standard controller layout that the SDL 1.2 layer reports when asked to use game
// controllers (Xbox 360 and One, PlayStation 3 to 5, Switch Pro and the many pads built like them).
enum GamepadButton : uint8_t {
  PAD_SOUTH = 0,  // A on Xbox pads, cross on PlayStation pads
  PAD_EAST = 1,   // east, west, north and guide do nothing; named so that the layout's numbers read whole
  PAD_WEST = 2,
  PAD_NORTH = 3,
  PAD_BACK = 4,  // Back, Select, Share, Minus
  PAD_GUIDE = 5,
  PAD_START = 6,  // Start, Options, Plus
  PAD_DPAD_UP = 11,
  PAD_DPAD_DOWN = 12,
  PAD_DPAD_LEFT = 13,
  PAD_DPAD_RIGHT = 14,
  kGamepadButtons = 15,
};

// What one pad holds at a moment: its hat (SDL's bits: 1 up, 2 right, 4 down, 8 left), the left stick's axes
// (-32768..32767, y grows downward) and its buttons.
struct GamepadState {
  uint8_t hat;
  int16_t stickX, stickY;
  bool buttons[kGamepadButtons];
};

// The stick counts as pushed past a third of its travel, so a resting stick that drifts a little steers nothing.
constexpr int16_t kStickThreshold = 11000;

// The arrow keys the pad holds down (d-pad buttons, hat or stick), as a bit per key in the order up, down,
// left, right. Called when the play loop reads the keyboard state.
uint8_t heldArrows(const GamepadState& pad);
// The arrow key of bit i of heldArrows.
int arrowKey(int bit);
// The key a button press stands for: south is Return (it presses the focused button or key), Start the
// pause key (the PAUSE spot), Back the menu key (the MENU spot); none for the rest (the d-pad's buttons are
// held arrows, through heldArrows).
int buttonKey(uint8_t button);

}  // namespace platform
