// The SDL 1.2 key symbols the game reacts to, for the code that must not include SDL: the menu's rules and the
// gamepad's mapping. The event loops hand symbols over unchanged, so these are SDL's own numbers. Constants only.
#pragma once

enum GameKey : int {
  KEY_NONE = 0,
  KEY_BACKSPACE = 8,
  KEY_RETURN = 13,
  KEY_PAUSE = 19,
  KEY_ESCAPE = 27,
  KEY_P = 'p',  // letters come as their lower-case symbols
  KEY_UP = 273,
  KEY_DOWN = 274,
  KEY_RIGHT = 275,
  KEY_LEFT = 276,
  KEY_F1 = 282,
  KEY_F2 = 283,
  KEY_F3 = 284,
  KEY_F4 = 285,
  KEY_MENU = 319,
};

// The keys the play loop steers by while they are held: every other key counts only as a press. Demos keep the
// held ones as bits in this order, so it never changes.
constexpr GameKey kSteeringKeys[] = {KEY_UP, KEY_DOWN, KEY_LEFT, KEY_RIGHT, KEY_F1, KEY_F2, KEY_F3, KEY_F4};
constexpr int kSteeringKeyCount = sizeof kSteeringKeys / sizeof kSteeringKeys[0];
