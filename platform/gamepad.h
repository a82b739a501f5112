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

// What the pad's controls do, the one table for the desktop and the page (whose script gets it from the game's
// numbers written at build time, tools/webnumbers): each control by its number in the layout above and in the
// browser's standard gamepad layout, the key it stands for, and whether it is held as that key (the d-pad's
// arrows, which steer while held) or only presses it.
struct PadControl {
  GamepadButton button;    // in SDL's game-controller layout, as the desktop reads it
  uint8_t standardButton;  // the same control in the browser's standard layout (navigator.getGamepads())
  int key;                 // the key it stands for
  bool held;               // held as the key while down; else one press as it goes down
};
constexpr PadControl kPadControls[] = {
    {PAD_SOUTH, 0, KEY_RETURN, false},  // presses the focused button or key, leaves the splash
    {PAD_BACK, 8, KEY_MENU, false},     // the MENU spot
    {PAD_START, 9, KEY_PAUSE, false},   // the PAUSE spot
    {PAD_DPAD_UP, 12, KEY_UP, true},     {PAD_DPAD_DOWN, 13, KEY_DOWN, true},
    {PAD_DPAD_LEFT, 14, KEY_LEFT, true}, {PAD_DPAD_RIGHT, 15, KEY_RIGHT, true},
};
constexpr int kPadControlCount = sizeof kPadControls / sizeof kPadControls[0];

// The left stick's axes, in both layouts: x, then y growing downward.
constexpr int kStickAxisX = 0;
constexpr int kStickAxisY = 1;
// The stick counts as pushed past a third of its travel, so a resting stick that drifts a little steers nothing.
// SDL's axes run to 32767; the browser's to 1, where the same threshold is kStickThreshold / kStickTravel.
constexpr int16_t kStickThreshold = 11000;
constexpr int16_t kStickTravel = 32767;

// The arrow keys the pad holds down (d-pad buttons, hat or stick), as a bit per key in the order up, down,
// left, right. Called when the play loop reads the keyboard state.
uint8_t heldArrows(const GamepadState& pad);
// The arrow key of bit i of heldArrows.
int arrowKey(int bit);
// The key a button press stands for (kPadControls): south is Return, Start the pause key, Back the menu key; none
// for the rest, and none for the d-pad's buttons, which are held arrows, through heldArrows.
int buttonKey(uint8_t button);

}  // namespace platform
