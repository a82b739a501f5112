// Fuzz target: the menu and its name entry under a stream of key presses, taps, drags and releases, fed to the menu's
// own handlers as its event loop feeds them. Whatever arrives, the menu must stay in a state it can draw and leave: a
// page that exists, a focus on that page's ring (or none) with just that button pressed, a highlighted key that exists
// (or none), typed text of at most 15 typeable characters, and a caller's name buffer that is never overrun. Each input
// ends by drawing the page it leaves the menu on.
#include <SDL.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

#include "assets/registry.h"
#include "assets/sound.h"
#include "common/system.h"
#include "fuzz_checks.h"
#include "menu/buttons.h"
#include "menu/hof.h"
#include "menu/keyboard.h"
#include "menu/menu.h"
#include "menu/options.h"
#include "menu/pages.h"

namespace {

// The pictures openMenu loads for the pages, by PagePicture, with their alpha flag.
struct PagePictureFile {
  const char* name;
  bool alpha;
};
constexpr PagePictureFile kPagePictures[kPagePictureCount] = {
    {"options-nibbex.png", false}, {"menu-records.png", true},  {"menu-note.png", true},
    {"menu-screen.png", true},     {"menu-about.png", false},   {"menu-register.png", true},
    {"keyboard-up.png", true},     {"keyboard-down.png", true}, {"menu-leave.png", false},
};

// The button pages an opening may show: the game opens the menu on the home page (play loop) or the records (game
// over), and opening on the other two as well reaches their states sooner.
constexpr uint8_t kButtonPages[] = {PAGE_HOME, PAGE_OPTIONS, PAGE_RECORDS, PAGE_ABOUT};

// Keys beyond one byte that the menu knows (and two it does not), named by the highest byte values; any other
// byte is the key itself.
constexpr int kWideKeys[] = {KEY_UP, KEY_DOWN, KEY_RIGHT, KEY_LEFT, KEY_F1, KEY_F2, KEY_F3, KEY_F4, 277, 322};
constexpr int kWideKeyCount = sizeof kWideKeys / sizeof kWideKeys[0];
constexpr int kFirstWideKeyByte = 256 - kWideKeyCount;

// The exit button ends the program, so the stream never presses it: a tap anywhere near it (its drawn rectangle
// widened on every side by more than its hit area reaches) is left out, and so is Return while it has the focus.
constexpr int kExitClearance = 16;

// A press of the exit button that slips through ends the program in the middle of an input; that is a failure.
bool insideInput = false;
void exitedDuringInput() {
  if (!insideInput) return;
  std::fprintf(stderr, "the menu ended the program: the exit button was pressed\n");
  _exit(1);
}

// The game's screen and the menu's assets, once: the images come from the built game beside the scratch data.
bool standUpMenu() {
  const std::string root = fuzzDataFolder().substr(0, fuzzDataFolder().rfind('/'));
  if (symlink(NIBBEX_GAME_DIR "/images", (root + "/images").c_str()) != 0) return false;
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return false;
  screen = SDL_SetVideoMode(kScreenWidth, kScreenHeight, kScreenBits, 0);
  if (screen == nullptr) return false;
  clearRegistries();
  loadMenuAssets();
  for (int i = 0; i < kPagePictureCount; ++i)
    menuState.pictures[i] = loadImage(kPagePictures[i].name, true, kPagePictures[i].alpha);
  std::atexit(exitedDuringInput);
  return true;
}

// The state openMenu sets at each opening: the name entry with its prompts and the caller's buffer, or a page
// of buttons with the back button focused.
void openAs(uint8_t choice, char* nameBuffer) {
  menuState.resultText = nullptr;
  menuState.sliderHeld = menuState.pressHeld = menuState.knobDragged = false;
  if (choice % 2 == 1) {
    menuState.page = PAGE_KEYBOARD;
    menuState.cursor = '0';
    focusButton(kNoFocus);
    menuState.typedText[0] = '\0';
    std::strcpy(menuState.promptLine1, "You made it into the records!");
    std::strcpy(menuState.promptLine2, "Please enter your name:");
    nameBuffer[0] = '\0';  // game over hands over an empty name
    menuState.resultText = nameBuffer;
  } else {
    menuState.page = kButtonPages[(choice / 2) % sizeof kButtonPages];
    focusButton(BUTTON_BACK);
  }
}

bool wouldPressExit(bool tap, int key, int x, int y) {
  // The name entry takes Return for itself; the exit button around it still answers taps.
  if (!tap) return menuState.page != PAGE_KEYBOARD && key == KEY_RETURN && menuState.focus == BUTTON_EXIT;
  const Rect& exit = menuButtons[BUTTON_EXIT].rect;
  return x > exit.x - kExitClearance && x < exit.x + exit.w + kExitClearance && y > exit.y - kExitClearance &&
         y < exit.y + exit.h + kExitClearance;
}

// The buttons the arrow keys walk on each page; the name entry has only its done button.
bool onRingOfPage(uint8_t focus, uint8_t page) {
  switch (page) {
    case PAGE_KEYBOARD: return focus == BUTTON_DONE;
    case PAGE_OPTIONS: return focus <= BUTTON_EXIT || focus == BUTTON_VOLUME || focus == BUTTON_CALM;
    default: return focus <= BUTTON_EXIT;
  }
}

// Digits, capitals and '-': the only characters a name can hold.
bool typeable(char c) { return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || c == '-'; }

bool holdsAName(const char* text, size_t capacity) {
  const void* end = std::memchr(text, '\0', capacity);
  if (end == nullptr) return false;
  for (const char* p = text; p != end; ++p)
    if (!typeable(*p)) return false;
  return static_cast<const char*>(end) - text <= kMaxNameLength;
}

void checkMenuState(uint8_t highestVolume) {
  const uint8_t page = menuState.page, focus = menuState.focus;
  FUZZ_CHECK(page == PAGE_HOME || page == PAGE_OPTIONS || page == PAGE_RECORDS || page == PAGE_ABOUT ||
             page == PAGE_KEYBOARD);
  FUZZ_CHECK(focus == kNoFocus || onRingOfPage(focus, page));
  for (uint8_t i = 0; i < kMenuButtonCount; ++i) FUZZ_CHECK(menuButtons[i].pressed == (i == focus ? 1 : 0));
  const uint8_t cursor = menuState.cursor;
  FUZZ_CHECK(cursor == 0 ||
             (cursor < keyboardMap.size() && keyAtCell(cellOfKey(cursor).column, cellOfKey(cursor).row) == cursor));
  FUZZ_CHECK(holdsAName(menuState.typedText, kMenuLineSize));
  FUZZ_CHECK(std::memchr(menuState.promptLine1, '\0', kMenuLineSize) != nullptr);
  FUZZ_CHECK(std::memchr(menuState.promptLine2, '\0', kMenuLineSize) != nullptr);
  // Only a held press holds the knob, and only a held knob is dragged.
  FUZZ_CHECK(!menuState.sliderHeld || menuState.pressHeld);
  FUZZ_CHECK(!menuState.knobDragged || menuState.sliderHeld);
  // The volume steps stay within 0..130, except that a stored volume above it only ever goes down.
  FUZZ_CHECK(soundVolume <= std::max(highestVolume, kMaxSoundVolume));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const bool ready = standUpMenu();
  FUZZ_CHECK(ready);
  if (size < 2) return 0;
  insideInput = true;
  // The name buffer is exactly as large as the game's, on the heap, so that any overrun is caught.
  const std::unique_ptr<char[]> name(new char[kHofNameSize]);
  openAs(data[0], name.get());
  const uint8_t startVolume = data[1];
  setSoundVolume(startVolume);
  checkMenuState(startVolume);

  // Each event: a byte whose low bit tells a key from the stylus, then the key's byte or the stylus's two
  // coordinates; for the stylus, bits 3 and 4 say a drag (1) or a release (2), else a tap. A press that closes the
  // menu is followed by the next opening, chosen by the byte after it.
  for (size_t at = 2; at + 1 < size;) {
    const uint8_t kind = data[at++];
    const bool tap = (kind & 1) != 0;
    int key = 0, x = 0, y = 0;
    if (tap) {
      if (at + 1 >= size) break;
      x = data[at++];
      y = (data[at++] | (kind & 0x06) << 7) % (kScreenHeight + 16);  // a little beyond the screen's edges too
    } else {
      const uint8_t byte = data[at++];
      key = byte >= kFirstWideKeyByte ? kWideKeys[byte - kFirstWideKeyByte] : byte;
    }
    const int stylus = kind >> 3 & 3;
    const bool nameEntry = menuState.page == PAGE_KEYBOARD;
    if (tap && (stylus == 1 || stylus == 2)) {
      (stylus == 1 ? handleMenuDrag : handleMenuRelease)(x, y);
      checkMenuState(startVolume);
      continue;
    }
    if (wouldPressExit(tap, key, x, y)) continue;
    const uint8_t close = tap ? handleMenuTap(x, y) : handleMenuKey(key);
    if (nameEntry) FUZZ_CHECK(holdsAName(name.get(), kHofNameSize));
    checkMenuState(startVolume);
    if (close != 0) {
      if (at >= size) break;
      openAs(data[at++], name.get());
    }
  }
  drawMenuPage(menuState.page);
  menuState.resultText = nullptr;  // as at the menu's closing: the name buffer goes with this input
  insideInput = false;
  return 0;
}
