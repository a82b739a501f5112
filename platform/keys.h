// The SDL 1.2 key symbols the game reacts to, for the code that must not include SDL: the menu's rules and the
// gamepad's mapping. The event loops hand symbols over unchanged, so these are SDL's own numbers. Constants only.
#pragma once

enum GameKey : int {
  KEY_NONE = 0,
  KEY_BACKSPACE = 8,
  KEY_RETURN = 13,
  KEY_PAUSE = 19,
  KEY_ESCAPE = 27,
  KEY_A = 'a',  // letters come as their lower-case symbols
  KEY_D = 'd',
  KEY_P = 'p',
  KEY_S = 's',
  KEY_W = 'w',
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

// W A S D steer as the arrows do, in play only: they still type letters in the name entry. Where the keys are read
// held, a held letter counts as its arrow held (so a demo keeps it among the steering keys); a quick tap of one
// steers as its arrow's would. On the page the four are found by their place on the keyboard, whatever letters
// its layout prints there (`code` is KeyboardEvent.code).
struct SteeringLetter {
  GameKey letter, arrow;
  const char* code;
};
constexpr SteeringLetter kSteeringLetters[] = {
    {KEY_W, KEY_UP, "KeyW"}, {KEY_S, KEY_DOWN, "KeyS"}, {KEY_A, KEY_LEFT, "KeyA"}, {KEY_D, KEY_RIGHT, "KeyD"}};

// The arrow a steering letter stands for; any other key as it is. Called by the play loop for a quick tap.
constexpr int steeringArrowOf(int key) {
  for (const SteeringLetter& row : kSteeringLetters)
    if (row.letter == key) return row.arrow;
  return key;
}
