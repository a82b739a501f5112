// The name entry keyboard: key map, cursor walk, taps on cells, and typing limits.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "menu/buttons.h"
#include "menu/keyboard.h"

namespace {

// The name entry as openMenu opens it: cursor on '0', no focus, nothing typed.
class NameEntry : public ::testing::Test {
 protected:
  void SetUp() override {
    buildKeyboardMap();
    menuState.page = PAGE_KEYBOARD;
    menuState.cursor = '0';
    focusButton(kNoFocus);
    menuState.typedText[0] = '\0';
    std::strcpy(result, "untouched");
    menuState.resultText = result;
  }
  void TearDown() override { menuState.resultText = nullptr; }
  void type(const std::string& text) { menuState.typedText[0] = '\0', std::strcat(menuState.typedText, text.c_str()); }
  std::string typed() const { return menuState.typedText; }
  char result[16];
};

TEST_F(NameEntry, MapPlacesDigitsLettersDashAndBackspace) {
  struct Case {
    uint8_t code, column, row;
  };
  const Case keys[] = {{'0', 0, 0}, {'9', 9, 0},  {'-', 10, 0}, {KEY_BACKSPACE, 12, 0}, {'A', 0, 1}, {'M', 12, 1},
                       {'N', 0, 2}, {'Z', 12, 2}, {'K', 10, 1}};
  for (const Case& k : keys) {
    EXPECT_EQ(cellOfKey(k.code).column, k.column) << k.code;
    EXPECT_EQ(cellOfKey(k.code).row, k.row) << k.code;
    EXPECT_EQ(keyAtCell(k.column, k.row), k.code) << k.code;
  }
  for (uint8_t code : {uint8_t{0}, uint8_t{'a'}, uint8_t{' '}, uint8_t{127}, uint8_t{200}}) {
    EXPECT_EQ(cellOfKey(code).column, kNoCell.column) << +code;
    EXPECT_EQ(cellOfKey(code).row, kNoCell.row) << +code;
  }
  // Empty cells, the bottom margin row and the "no key" marker itself hold no key.
  const std::pair<int, int> empty[] = {{11, 0}, {13, 0}, {13, 1}, {13, 2}, {0, 3}, {255, 255}, {14, 0}};
  for (const auto& cell : empty)
    EXPECT_EQ(keyAtCell(cell.first, cell.second), kNoKey) << cell.first << "," << cell.second;
}

TEST_F(NameEntry, CursorWalksTheKeysAndTheDoneButton) {
  struct Case {
    uint8_t cursor, focus;
    int key;
    uint8_t cursorAfter, focusAfter;
  };
  const Case cases[] = {
      {'-', kNoFocus, KEY_RIGHT, KEY_BACKSPACE, kNoFocus},  // over the empty column 11
      {KEY_BACKSPACE, kNoFocus, KEY_LEFT, '-', kNoFocus},
      {KEY_BACKSPACE, kNoFocus, KEY_RIGHT, KEY_BACKSPACE, kNoFocus},
      {'M', kNoFocus, KEY_RIGHT, 'M', kNoFocus},
      {'Z', kNoFocus, KEY_RIGHT, 'Z', kNoFocus},
      {'0', kNoFocus, KEY_LEFT, '0', kNoFocus},
      {'0', kNoFocus, KEY_UP, '0', kNoFocus},
      {'M', kNoFocus, KEY_UP, KEY_BACKSPACE, kNoFocus},
      {'L', kNoFocus, KEY_UP, 'L', kNoFocus},  // nothing above 'L'
      {'L', kNoFocus, KEY_LEFT, 'K', kNoFocus},
      {'K', kNoFocus, KEY_RIGHT, 'L', kNoFocus},  // column 11 is a key on row 1
      {'-', kNoFocus, KEY_DOWN, 'K', kNoFocus},
      {'5', kNoFocus, KEY_DOWN, 'F', kNoFocus},
      {'F', kNoFocus, KEY_DOWN, 'S', kNoFocus},
      {'X', kNoFocus, KEY_DOWN, 0, BUTTON_DONE},  // below the bottom row: the done button, nothing highlighted
      {0, BUTTON_DONE, KEY_DOWN, 0, BUTTON_DONE},
      {0, BUTTON_DONE, KEY_LEFT, 0, BUTTON_DONE},
      {0, BUTTON_DONE, KEY_RIGHT, 0, BUTTON_DONE},
      {0, BUTTON_DONE, KEY_UP, 'Z', kNoFocus},
      // A tap on a key leaves the done button focused: Left and Right still do nothing there.
      {'A', BUTTON_DONE, KEY_RIGHT, 'A', BUTTON_DONE},
      {'B', BUTTON_DONE, KEY_LEFT, 'B', BUTTON_DONE},
      {'5', BUTTON_DONE, KEY_UP, 'Z', kNoFocus},
  };
  for (const Case& c : cases) {
    menuState.cursor = c.cursor;
    focusButton(c.focus);
    EXPECT_EQ(handleKeyboardKey(c.key), 0) << +c.cursor << " key " << c.key;
    EXPECT_EQ(menuState.cursor, c.cursorAfter) << +c.cursor << " key " << c.key;
    EXPECT_EQ(menuState.focus, c.focusAfter) << +c.cursor << " key " << c.key;
    EXPECT_EQ(menuButtons[BUTTON_DONE].pressed, c.focusAfter == BUTTON_DONE ? 1 : 0) << +c.cursor << " key " << c.key;
    EXPECT_EQ(typed(), "") << "moving types nothing";
  }
}

TEST_F(NameEntry, TapsTypeTheKeyUnderTheStylus) {
  struct Case {
    int x, y;
    const char* before;
    uint8_t cursorAfter;
    const char* after;
  };
  const Case cases[] = {
      {190, 170, "AB", '-', "AB-"},
      {200, 170, "AB", '0', "AB"},           // column 11 of row 0: no key
      {230, 190, "AB", '0', "AB"},           // column 13
      {100, 215, "AB", '0', "AB"},           // row 3, the bottom margin
      {220, 170, "AB", KEY_BACKSPACE, "A"},  // Backspace deletes and takes the cursor
      {200, 212, "AB", 'Y', "ABY"},          // in the done area too, but the keyboard comes first
      {16, 199, "", 'N', "N"},               // the first column, row 2
      {234, 167, "", '0', ""},               // column 13 at the top right corner
  };
  for (const Case& c : cases) {
    menuState.cursor = '0';
    type(c.before);
    EXPECT_EQ(handleKeyboardTap(c.x, c.y), 0) << c.x << "," << c.y;
    EXPECT_EQ(menuState.cursor, c.cursorAfter) << c.x << "," << c.y;
    EXPECT_EQ(typed(), c.after) << c.x << "," << c.y;
    EXPECT_EQ(menuState.focus, kNoFocus) << c.x << "," << c.y;
    EXPECT_STREQ(result, "untouched") << c.x << "," << c.y;
  }
}

TEST_F(NameEntry, TypingByKeyKeepsFifteenCharacters) {
  const int keys[] = {'a', 'b', 'c', '-', '7', ' ', '.', 286 /* F5 */, 'A'};
  for (int key : keys) EXPECT_EQ(handleKeyboardKey(key), 0) << key;
  EXPECT_EQ(typed(), "ABC-7");       // upper-case symbols and other keys type nothing
  EXPECT_EQ(menuState.cursor, '0');  // typing never moves the cursor
  for (int i = 0; i < 12; ++i) handleKeyboardKey('x');
  EXPECT_EQ(typed(), "ABC-7XXXXXXXXXX");
  handleKeyboardKey(KEY_BACKSPACE);
  handleKeyboardKey('q');
  EXPECT_EQ(typed(), "ABC-7XXXXXXXXXQ");
  handleKeyboardKey(KEY_RIGHT);  // the light moved: Return presses the lit key again
  handleKeyboardKey(KEY_LEFT);
  EXPECT_EQ(handleKeyboardKey(KEY_RETURN), 0);  // the cursor's '0' finds no room
  EXPECT_EQ(typed(), "ABC-7XXXXXXXXXQ");
  type("");
  handleKeyboardKey(KEY_BACKSPACE);             // nothing to delete
  EXPECT_EQ(handleKeyboardKey(KEY_RETURN), 0);  // types the key under the cursor
  EXPECT_EQ(typed(), "0");
  menuState.cursor = KEY_BACKSPACE;
  handleKeyboardKey(KEY_RETURN);
  EXPECT_EQ(typed(), "");
  EXPECT_STREQ(result, "untouched");
}

}  // namespace
