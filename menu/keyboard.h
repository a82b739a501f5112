// The name entry keyboard (menu page 5): key map, cursor, typed text and the endings of the entry.
// No SDL here: the rules run in tests without a screen.
#pragma once
#include <array>
#include <cstdint>

#include "common/types.h"
#include "platform/keys.h"

// A cell of the on-screen keyboard: 14 columns, rows 0 to 2 hold keys (row 3 is the bottom margin).
struct KeyCell {
  uint8_t column;
  uint8_t row;
};
constexpr KeyCell kNoCell = {255, 255};
constexpr uint8_t kNoKey = 255;
constexpr int kKeyboardColumns = 14;
constexpr int kKeyboardRows = 4;
constexpr int kKeyRows = 3;
constexpr int kKeyCellSize = 16;
constexpr int kMaxNameLength = 15;

// The code of the key in each cell of rows 0 to 2; kNoKey where a cell holds none (column 11 of row 0 and the
// last column). The key map is built from it and the keyboard pictures are drawn from it.
constexpr uint8_t kKeyboardLayout[kKeyRows][kKeyboardColumns] = {
    {'0', '1', '2', '3', '4', '5', '6', '7', '8', '9', '-', kNoKey, KEY_BACKSPACE, kNoKey},
    {'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 'M', kNoKey},
    {'N', 'O', 'P', 'Q', 'R', 'S', 'T', 'U', 'V', 'W', 'X', 'Y', 'Z', kNoKey},
};

// Where the keyboard picture sits and where it takes taps; keys start 2 px inside it.
constexpr int16_t kKeyboardX = 15;
constexpr int16_t kKeyboardY = 166;
constexpr Rect kKeyboardArea = {kKeyboardX, kKeyboardY, 220, 50};
constexpr int kKeyInset = 2;
// The done button takes taps a little beyond its drawn rectangle (181, 221, 41, 16).
constexpr Rect kDoneArea = {169, 209, 53, 28};

// Text lines of the page, centred on the screen.
constexpr int16_t kPromptLine1Y = 85;
constexpr int16_t kPromptLine2Y = 105;
constexpr int16_t kTypedTextY = 143;

// Cell of each character code 0..127; kNoCell for codes without a key.
extern std::array<KeyCell, 128> keyboardMap;

// Fills keyboardMap from kKeyboardLayout: digits and '-' and Backspace on row 0, A to M on row 1, N to Z on row 2.
void buildKeyboardMap();
// The code whose key sits at (column, row), or kNoKey.
uint8_t keyAtCell(uint8_t column, uint8_t row);
// The cell of a code's key, or kNoCell.
KeyCell cellOfKey(uint8_t code);
// Types a code into the typed text (at most 15 characters); Backspace drops the last one.
void appendKey(uint8_t code);
// Copies the typed text into the caller's buffer, when there is one. Used by every ending: each keeps the name.
void handBackTypedText();
// Keys of the name entry; nonzero ends it (done button, F1 to F4, Return once a name was typed on a keyboard),
// handing the typed text back.
uint8_t handleKeyboardKey(int key);
// Taps of the name entry: keys and the done area; a tap on one of the menu's buttons hands the typed text back and
// does what the button does; any other tap does nothing.
uint8_t handleKeyboardTap(int x, int y);
