// The button table, the focus and its rings, the button actions and the page dispatch of key presses and taps.
#include "menu/buttons.h"

#include <cstdlib>

#include "assets/sound.h"
#include "common/records.h"
#include "menu/keyboard.h"
#include "menu/menu.h"
#include "menu/options.h"
#include "platform/clock.h"
#include "platform/exit.h"

std::array<MenuButton, kMenuButtonCount> menuButtons = kMenuButtonLayout;

MenuState menuState = {PAGE_HOME, kNoFocus, '0',   {},    nullptr, {},    {},    {},   false,
                       {},        0,        false, false, 0,       false, false, false};

// The arrow keys walk a ring of buttons; on the options page the volume and calm flashing buttons sit between 1 and 2.
struct FocusRing {
  uint8_t size;
  uint8_t buttons[7];
};
constexpr FocusRing kButtonPageRing = {5, {BUTTON_BACK, BUTTON_OPTIONS, BUTTON_RECORDS, BUTTON_ABOUT, BUTTON_EXIT}};
constexpr FocusRing kOptionsPageRing = {
    7, {BUTTON_BACK, BUTTON_OPTIONS, BUTTON_VOLUME, BUTTON_CALM, BUTTON_RECORDS, BUTTON_ABOUT, BUTTON_EXIT}};

static const FocusRing& ringOfPage(uint8_t page) { return page == PAGE_OPTIONS ? kOptionsPageRing : kButtonPageRing; }

// Position of the focus on the ring, or -1 when the focused button is not on it.
static int ringPosition(const FocusRing& ring) {
  for (int k = 0; k < ring.size; ++k) {
    if (ring.buttons[k] == menuState.focus) return k;
  }
  return -1;
}

void focusButton(uint8_t n) {
  const uint8_t old = menuState.focus;
  menuState.focus = n;
  if (old < kMenuButtonCount) menuButtons[old].pressed = 0;
  if (n < kMenuButtonCount) menuButtons[n].pressed = 1;
}

// A focus off the ring cannot arise from the menu's own paths; should it, the arrows enter the ring at an end.
void focusNext() {
  const FocusRing& ring = ringOfPage(menuState.page);
  const int k = ringPosition(ring);
  focusButton(ring.buttons[k < 0 ? 0 : (k + 1) % ring.size]);
}

void focusPrevious() {
  const FocusRing& ring = ringOfPage(menuState.page);
  const int k = ringPosition(ring);
  focusButton(ring.buttons[k < 0 ? ring.size - 1 : (k + ring.size - 1) % ring.size]);
}

bool gameInProgress() {
  return gameState.lives > 0 && (gameState.score > 0 || gameState.dotsEaten > 0 || gameState.levelIndex > 0);
}

bool exitQuestionOpen(uint32_t now) { return menuState.exitAsked && now - menuState.exitAskedAt < kExitAskMs; }

uint32_t exitQuestionLeft(uint32_t now) { return kExitAskMs - (now - menuState.exitAskedAt); }

void forgetExitQuestion() { menuState.exitAsked = false; }

// EXIT: leaves at once before play has begun and as the answer to its question; otherwise asks, with the click
// that tells the press was taken.
static void pressExit() {
  const uint32_t now = platform::ticks();
  if (!gameInProgress() || exitQuestionOpen(now)) exitGame();
  menuState.exitAsked = true;
  menuState.exitAskedAt = now;
  clickSound();
}

uint8_t activateButton(uint8_t i) {
  switch (i) {
    case BUTTON_BACK:
      menuState.page = PAGE_HOME;
      clickSound();
      return 1;
    case BUTTON_OPTIONS:
    case BUTTON_RECORDS:
    case BUTTON_ABOUT:
      menuState.page = i;  // these buttons share their index with their page's number
      clickSound();
      return 0;
    case BUTTON_EXIT: pressExit(); return 0;
    default: return 0;  // the volume, done and calm buttons have no action of their own here
  }
}

uint8_t handleButtonKey(int key) {
  switch (key) {
    case KEY_RETURN: return activateButton(menuState.focus);
    case '1':
    case '2':
    case '3':
    case '4':
    case '5': focusButton(static_cast<uint8_t>(key - '1')); return 0;
    case KEY_UP:
    case KEY_LEFT: focusPrevious(); return 0;
    case KEY_DOWN:
    case KEY_RIGHT: focusNext(); return 0;
    case KEY_ESCAPE:  // back to the game, as a tap on that button
    case KEY_MENU:    // a pad's Back, which opened the menu, and its Start, which pauses play, close it as well
    case KEY_PAUSE: focusButton(BUTTON_BACK); return activateButton(BUTTON_BACK);
    default: return 0;
  }
}

// The stylus is imprecise: each hit area reaches 12 px further left and up than the drawn button.
constexpr int kHitMargin = 12;

static Rect hitArea(uint8_t i) {
  const Rect& r = menuButtons[i].rect;
  return {static_cast<int16_t>(r.x - kHitMargin), static_cast<int16_t>(r.y - kHitMargin),
          static_cast<uint16_t>(r.w + kHitMargin), static_cast<uint16_t>(r.h + kHitMargin)};
}

uint8_t buttonAt(int x, int y) {
  for (uint8_t i = BUTTON_BACK; i <= BUTTON_EXIT; ++i)
    if (pointInRect(x, y, hitArea(i))) return i;
  return kNoFocus;
}

uint8_t tapButtons(int x, int y) {
  const uint8_t i = buttonAt(x, y);
  if (i == kNoFocus) return 0;
  focusButton(i);
  return activateButton(i);
}

uint8_t handleMenuKey(int key) {
  // Return answers EXIT's question (with EXIT focused, as asking leaves it); any other key forgets it.
  if (key != KEY_RETURN) forgetExitQuestion();
  switch (menuState.page) {
    case PAGE_OPTIONS: return handleOptionsKey(key);
    case PAGE_KEYBOARD: return handleKeyboardKey(key);
    default: return handleButtonKey(key);
  }
}

uint8_t handleMenuTap(int x, int y) {
  menuState.pressHeld = true;
  // Only a tap on EXIT answers its question; a tap anywhere else forgets it.
  if (buttonAt(x, y) != BUTTON_EXIT) forgetExitQuestion();
  switch (menuState.page) {
    case PAGE_OPTIONS: return handleOptionsTap(x, y);
    case PAGE_KEYBOARD: return handleKeyboardTap(x, y);
    default: return tapButtons(x, y);
  }
}

void handleMenuRelease(int x, int y) {
  if (menuState.page == PAGE_OPTIONS) releaseOptionsTap(x, y);
  menuState.sliderHeld = false;
  menuState.pressHeld = false;
  menuState.knobDragged = false;
}

void handleMenuDrag(int x, int y) {
  // A drag with no press held belongs to one the menu never saw: the web page's finger, whose first drag is where
  // it went down, or a press that opened the menu and is held on.
  const bool unseenPress = !menuState.pressHeld;
  menuState.pressHeld = true;
  if (menuState.page == PAGE_OPTIONS) dragOptionsKnob(x, y, unseenPress);
}

void guardOpeningTap(const Rect& spot, uint32_t now) {
  menuState.openingSpot = spot;
  menuState.openedAt = now;
  menuState.openingGuarded = true;
}

bool openingTapIgnored(int x, int y, uint32_t now) {
  return menuState.openingGuarded && now - menuState.openedAt < kOpeningGuardMs &&
         pointInRect(x, y, menuState.openingSpot);
}

void exitGame() {
  clickSound();
  platform::leave(0);
}
