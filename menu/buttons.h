// The menu's shared state, its button table, the focus rings and the key and tap rules of the button pages.
// No SDL here: the rules run in tests without a screen.
#pragma once
#include <array>
#include <cstdint>

#include "common/types.h"
#include "platform/keys.h"

struct SDL_Surface;

enum MenuPage : uint8_t {
  PAGE_HOME = 0,
  PAGE_OPTIONS = 1,
  PAGE_RECORDS = 2,
  PAGE_ABOUT = 3,
  PAGE_KEYBOARD = 5,  // no page 4: pages 1 to 3 share their numbers with their buttons, and button 4 is EXIT
};

enum MenuButtonIndex : uint8_t {
  BUTTON_BACK = 0,
  BUTTON_OPTIONS = 1,
  BUTTON_RECORDS = 2,
  BUTTON_ABOUT = 3,
  BUTTON_EXIT = 4,
  BUTTON_VOLUME = 5,  // drawn on the options page only
  BUTTON_DONE = 6,    // drawn on the keyboard page only
  BUTTON_CALM = 7,    // calm flashing on or off, drawn on the options page only
  kMenuButtonCount = 8,
};
constexpr uint8_t kNoFocus = 255;

// Strips hold one button per 22-pixel row; each button is cut at x 0 with its own size.
constexpr int kButtonStripRowHeight = 22;

struct MenuButton {
  SurfaceHandle upStrip;    // normal look
  SurfaceHandle downStrip;  // pressed look
  uint8_t pressed;          // 1 while the button holds the focus
  Rect rect;                // place and size on the screen
  uint8_t stripRow;         // row of the strips the button is cut from
};

// Only the strips (set by loadMenuAssets) and the pressed flags change at run time.
constexpr std::array<MenuButton, kMenuButtonCount> kMenuButtonLayout = {{
    {kNoHandle, kNoHandle, 0, {177, 18, 50, 22}, 0},   // back to the game
    {kNoHandle, kNoHandle, 0, {53, 34, 70, 22}, 1},    // options
    {kNoHandle, kNoHandle, 0, {55, 260, 70, 22}, 2},   // records
    {kNoHandle, kNoHandle, 0, {150, 284, 50, 22}, 3},  // about
    {kNoHandle, kNoHandle, 0, {18, 293, 36, 22}, 4},   // exit
    {kNoHandle, kNoHandle, 0, {85, 85, 76, 22}, 5},    // volume
    {kNoHandle, kNoHandle, 0, {181, 221, 41, 16}, 7},  // done; row 6 stays empty, so the strip pictures keep their rows
    {kNoHandle, kNoHandle, 0, {150, 222, 44, 20}, 8},  // calm flashing: OFF in row 8, ON in the row below it
}};
// The calm flashing button shows the state it is in: its strip row says OFF, the next one ON.
constexpr uint8_t kCalmOnStripRow = kMenuButtonLayout[BUTTON_CALM].stripRow + 1;
extern std::array<MenuButton, kMenuButtonCount> menuButtons;

// The pictures openMenu loads at each opening and frees at each closing, in loading order.
enum PagePicture : uint8_t {
  PIC_BACKGROUND,  // "options-nibbex.png", the whole screen
  PIC_RECORDS,     // "menu-records.png"
  PIC_KNOB,        // "menu-note.png", the volume knob
  PIC_OPTIONS,     // "menu-screen.png"
  PIC_ABOUT,       // "menu-about.png"
  PIC_REGISTER,    // "menu-register.png", behind the name entry
  PIC_KEYS_UP,     // "keyboard-up.png"
  PIC_KEYS_DOWN,   // "keyboard-down.png"
  PIC_LEAVE,       // "menu-leave.png", under the question EXIT asks
  kPagePictureCount,
};

constexpr int kMenuLineSize = 256;  // prompt and typed-text lines: 255 characters and the terminator

// One per program, kept across openings; openMenu sets page and focus again at each opening.
struct MenuState {
  uint8_t page;
  uint8_t focus;   // button index 0..6 or kNoFocus
  uint8_t cursor;  // character code of the highlighted key of the name entry; 0 highlights nothing
  SDL_Surface* pictures[kPagePictureCount];
  char* resultText;  // the caller's name buffer while the name entry is open, else none
  char promptLine1[kMenuLineSize];
  char promptLine2[kMenuLineSize];
  char typedText[kMenuLineSize];
  // The name entry's last typing came from a keyboard's own keys (not the arrows, not a tap): Return then finishes
  // the entry, as DONE does, where after the arrows it presses the lit key.
  bool typedOnKeyboard;
  // The spot whose tap opened the menu and when, while the opening tap guard holds (see guardOpeningTap).
  Rect openingSpot;
  uint32_t openedAt;
  bool openingGuarded;
  // EXIT pressed once with a game in progress, and when: the page asks before the game is left (see pressExit).
  bool exitAsked;
  uint32_t exitAskedAt;
  // A press on the volume track not yet let go: its drags move the knob, its release sets the volume where it is
  // (see options.h).
  bool sliderHeld;
  // A press anywhere not yet let go, seen by the menu as a tap or as the first drag of a press it never saw.
  bool pressHeld;
  // The held knob has been dragged: until the release it is the stylus's, and the arrows leave it alone.
  bool knobDragged;
};
extern MenuState menuState;

// The play field's menu spot lies inside the exit button's hit area, so the second tap of a double tap on it
// would end the game: for 500 ms after the opening, a press on the spot that opened the menu is passed over.
// A desktop takes two clicks up to half a second apart for a double click; the guard covers all of that.
constexpr uint32_t kOpeningGuardMs = 500;
// Arms the guard for the coming opening, made by a tap on `spot` at time `now` (ms). Called by the play loop.
void guardOpeningTap(const Rect& spot, uint32_t now);
// True when a press at (x, y) at time `now` falls in the guard; openMenu then passes it over.
bool openingTapIgnored(int x, int y, uint32_t now);

// EXIT lies where the play field's MENU spot is, so a player closing the menu by tapping that spot again would
// end the game. While a game is in progress, the first press of EXIT asks instead, on the page; a second press of
// EXIT, or Return, within this time leaves, and any other press forgets the question. Before play has begun
// there is nothing to lose, and EXIT leaves at once.
constexpr uint32_t kExitAskMs = 4000;
// The question, two lines centred on the screen over a panel of its own.
constexpr const char* kExitQuestion[2] = {"Tap EXIT again to leave;", "the game in progress ends"};
constexpr int16_t kExitPanelX = 16;
constexpr int16_t kExitPanelY = 196;
constexpr uint16_t kExitPanelWidth = 207;
constexpr uint16_t kExitPanelHeight = 46;
constexpr int16_t kExitQuestionY[2] = {kExitPanelY + 9, kExitPanelY + 25};
// True while a game is in progress: lives left and something of it played (a dot or a ghost eaten, a maze
// cleared), or begun past maze 1. Game over's menus come after the last life, when there is nothing to lose.
bool gameInProgress();
// True while the question of EXIT is on the page at time `now`, waiting for its answer.
bool exitQuestionOpen(uint32_t now);
// The milliseconds the open question still waits at time `now`. Called by the menu's loop, which draws the page
// anew when they are over.
uint32_t exitQuestionLeft(uint32_t now);
// Forgets the question; for every press but EXIT's and Return. Called by the menu's dispatch and at each opening.
void forgetExitQuestion();

// The page area every page picture covers.
constexpr int16_t kPageX = 6;
constexpr int16_t kPageY = 55;
constexpr uint16_t kPageWidth = 227;
constexpr uint16_t kPageHeight = 193;

// Moves the focus (and with it the one pressed flag) to button n, or to none with kNoFocus.
void focusButton(uint8_t n);
// Next or previous button on the current page's focus ring, wrapping around. Called by the arrow keys.
void focusNext();
void focusPrevious();
// Runs button i's action; nonzero closes the menu, button 4 ends the program. Called by keys and taps.
uint8_t activateButton(uint8_t i);
// Keys of the home, records and about pages (Escape, Menu and Pause go back to the game); the options page falls
// back to it.
uint8_t handleButtonKey(int key);
// Taps on buttons 0 to 4, each hit area widened 12 px to the left and upward.
uint8_t tapButtons(int x, int y);
// The button 0 to 4 whose hit area holds (x, y), or kNoFocus. Called by tapButtons and the name entry.
uint8_t buttonAt(int x, int y);
// The event loop's dispatch by page; each returns the close flag.
uint8_t handleMenuKey(int key);
uint8_t handleMenuTap(int x, int y);
// The stylus lifted at (x, y): only the volume track, when the press was on it, takes it.
void handleMenuRelease(int x, int y);
// The stylus moved while held, now at (x, y): only the volume page takes it, to move its knob. Called by the menu's
// event loop.
void handleMenuDrag(int x, int y);
