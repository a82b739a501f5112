// The name entry's rules: the key map, the cursor walk, typing, and how each ending treats the caller's buffer.
#include "menu/keyboard.h"

#include <cstring>

#include "menu/buttons.h"

std::array<KeyCell, 128> keyboardMap;

// Row 0 has an empty column 11 between '-' and Backspace; the cursor steps over it.
constexpr uint8_t kGapColumn = 11;
static_assert(kKeyboardLayout[0][kGapColumn] == kNoKey, "the cursor steps over the gap of row 0");

void buildKeyboardMap() {
  keyboardMap.fill(kNoCell);
  for (uint8_t row = 0; row < kKeyRows; ++row)
    for (uint8_t column = 0; column < kKeyboardColumns; ++column) {
      const uint8_t code = kKeyboardLayout[row][column];
      if (code != kNoKey) keyboardMap[code] = {column, row};
    }
}

uint8_t keyAtCell(uint8_t column, uint8_t row) {
  // Codes without a key carry kNoCell; asking for that cell must not find them.
  if (column >= kKeyboardColumns || row >= kKeyboardRows) return kNoKey;
  for (uint8_t code = 0; code < keyboardMap.size(); ++code) {
    if (keyboardMap[code].column == column && keyboardMap[code].row == row) return code;
  }
  return kNoKey;
}

KeyCell cellOfKey(uint8_t code) { return code < keyboardMap.size() ? keyboardMap[code] : kNoCell; }

void appendKey(uint8_t code) {
  // 0 would end the text early and 255 is "no key": neither can be typed.
  if (code == kNoKey || code == 0) return;
  char* text = menuState.typedText;
  const size_t length = std::strlen(text);
  if (code == KEY_BACKSPACE) {
    if (length > 0) text[length - 1] = '\0';
    return;
  }
  if (length >= kMaxNameLength) return;  // a full name drops further characters silently
  text[length] = static_cast<char>(code);
  text[length + 1] = '\0';
}

void handBackTypedText() {
  if (menuState.resultText != nullptr)
    std::memcpy(menuState.resultText, menuState.typedText, std::strlen(menuState.typedText) + 1);
}

// Moves the keyboard cursor with an arrow key. Down from the bottom row parks on the done button with
// nothing highlighted; Up from there lands on 'Z'.
static void moveCursor(int key) {
  const bool doneFocused = menuState.focus == BUTTON_DONE;
  const KeyCell cell = cellOfKey(menuState.cursor);
  int column = cell.column, row = cell.row;
  switch (key) {
    case KEY_UP:
      if (doneFocused) {
        menuState.cursor = keyAtCell(12, 2);
        focusButton(kNoFocus);
        return;
      }
      if (row > 0) --row;
      break;
    case KEY_DOWN:
      if (row < kKeyboardRows - 1) ++row;
      if (row >= kKeyRows) {
        focusButton(BUTTON_DONE);
        menuState.cursor = 0;
        return;
      }
      break;
    case KEY_RIGHT:
      if (doneFocused) return;
      if (column < kKeyboardColumns - 1) {
        ++column;
        if (row == 0 && column == kGapColumn) ++column;
      }
      break;
    case KEY_LEFT:
      if (doneFocused) return;
      if (column > 0) {
        --column;
        if (row == 0 && column == kGapColumn) --column;
      }
      break;
    default: return;
  }
  // Into a cell without a key the cursor does not go: it stays where it was.
  const uint8_t code = keyAtCell(static_cast<uint8_t>(column), static_cast<uint8_t>(row));
  if (code != kNoKey) menuState.cursor = code;
}

// A character typed on a keyboard's own keys: from now on Return finishes the entry.
static void typeFromKeyboard(uint8_t code) {
  appendKey(code);
  menuState.typedOnKeyboard = true;
}

uint8_t handleKeyboardKey(int key) {
  if (key == KEY_RETURN) {
    // A player who typed the name on a keyboard means Return as "done"; one who walks the keys with the arrows (the
    // handheld, a pad) presses the lit key with it.
    if (menuState.focus == BUTTON_DONE || menuState.typedOnKeyboard) {
      handBackTypedText();
      return 1;
    }
    appendKey(menuState.cursor);  // the highlighted key is typed; on Backspace it deletes
    return 0;
  }
  if (key == KEY_BACKSPACE) {
    appendKey(KEY_BACKSPACE);
    return 0;
  }
  if (key == '-' || (key >= '0' && key <= '9')) {
    typeFromKeyboard(static_cast<uint8_t>(key));
    return 0;
  }
  if (key >= 'a' && key <= 'z') {  // letters arrive as lower-case symbols; names are in capitals
    typeFromKeyboard(static_cast<uint8_t>(key - 'a' + 'A'));
    return 0;
  }
  switch (key) {
    case KEY_UP:
    case KEY_DOWN:
    case KEY_RIGHT:
    case KEY_LEFT:
      moveCursor(key);
      menuState.typedOnKeyboard = false;
      return 0;
    case KEY_F1:
    case KEY_F2:
    case KEY_F3:
    case KEY_F4: handBackTypedText(); return 1;  // F3 is the handheld's done; the others end the entry too
    default: return 0;
  }
}

uint8_t handleKeyboardTap(int x, int y) {
  // The keyboard is tested first, so the top of the done area (above y 216) still types.
  if (pointInRect(x, y, kKeyboardArea)) {
    const uint8_t code = keyAtCell(static_cast<uint8_t>((x - kKeyboardX) / kKeyCellSize),
                                   static_cast<uint8_t>((y - kKeyboardY) / kKeyCellSize));
    if (code != kNoKey) {
      menuState.cursor = code;
      appendKey(code);
      menuState.typedOnKeyboard = false;  // the light moved to the key tapped: Return presses it again
    }
    return 0;
  }
  if (pointInRect(x, y, kDoneArea)) {
    handBackTypedText();
    return 1;
  }
  // Beside the keys and DONE a tap does nothing: the name box is where a finger goes first, and a stray tap must
  // not end the entry under half a name. The menu's buttons around the page keep their meaning; the name typed so
  // far goes back first, as the entry is left with the page.
  if (buttonAt(x, y) == kNoFocus) return 0;
  handBackTypedText();
  return tapButtons(x, y);
}
