// The menu's loop: openMenu shows the menu and runs its own blocking event loop until it closes; and the menu's
// long-lived assets with its page pictures.
#include <SDL.h>

#include <algorithm>

#include "assets/font.h"
#include "assets/registry.h"
#include "common/types.h"
#include "menu/buttons.h"
#include "menu/keyboard.h"
#include "menu/menu.h"
#include "menu/options.h"
#include "menu/pages.h"
#include "platform/clock.h"
#include "platform/events.h"
#include "platform/exit.h"

struct PagePictureFile {
  const char* name;
  bool alpha;  // converted keeping the alpha channel, else plain display format
};
// Indexed by PagePicture, in loading order.
constexpr PagePictureFile kPagePictureFiles[kPagePictureCount] = {
    {"options-nibbex.png", false}, {"menu-records.png", true},  {"menu-note.png", true},
    {"menu-screen.png", true},     {"menu-about.png", false},   {"menu-register.png", true},
    {"keyboard-up.png", true},     {"keyboard-down.png", true}, {"menu-leave.png", false},
};

void loadMenuAssets() {
  gameFont = loadFont("font01.png");
  const SurfaceHandle up = registerImage("menu-buttons-up.png", false, false);
  const SurfaceHandle down = registerImage("menu-buttons-down.png", false, false);
  for (MenuButton& button : menuButtons) {
    button.upStrip = up;
    button.downStrip = down;
  }
  buildKeyboardMap();
}

int openMenu(const char* prompt1, const char* prompt2, char* resultText, uint8_t page) {
  // The pages' pictures take memory only while the menu is open.
  for (int i = 0; i < kPagePictureCount; ++i) {
    menuState.pictures[i] = loadImage(kPagePictureFiles[i].name, true, kPagePictureFiles[i].alpha);
  }
  menuState.page = page;
  menuState.resultText = nullptr;
  forgetExitQuestion();
  menuState.sliderHeld = false;
  menuState.pressHeld = false;
  menuState.knobDragged = false;
  if (prompt1 != nullptr) {
    menuState.cursor = '0';
    menuState.page = PAGE_KEYBOARD;
    focusButton(kNoFocus);
    menuState.typedText[0] = '\0';
    menuState.typedOnKeyboard = false;
    menuState.promptLine2[0] = '\0';
    copyCut(menuState.promptLine1, kMenuLineSize, prompt1);  // a prompt line holds 255 characters
    if (prompt2 != nullptr) copyCut(menuState.promptLine2, kMenuLineSize, prompt2);
    menuState.resultText = resultText;
  } else {
    focusButton(BUTTON_BACK);
  }

  // The page shows at once: the event that opened the menu may have taken its release along (a click sends
  // both together), and a menu that waited for the next event would stay invisible until then. After that, one
  // redraw per event, before the event is handled: a press shows its effect when its release arrives.
  drawMenuPage(menuState.page);
  bool nameOffered = menuState.resultText != nullptr;
  if (nameOffered) platform::offerNameTyping(true);
  uint8_t close = 0;
  while (close == 0) {
    platform::GameEvent event;
    // EXIT's question goes from the page when its time is up, and a held step of the volume is due: the wait ends
    // then, and the page is drawn anew.
    const uint32_t now = platform::ticks();
    const uint32_t limit =
        std::min(exitQuestionOpen(now) ? exitQuestionLeft(now) : platform::kWaitUnlimited, volumeRepeatLeft(now));
    if (limit == platform::kWaitUnlimited)
      platform::waitEvent(&event);
    else
      platform::waitEventFor(&event, limit);
    if (event.kind == platform::EventKind::REDRAW && repeatVolumeStep(platform::keyState(), platform::ticks())) {
      drawMenuPage(menuState.page);
      continue;
    }
    stopVolumeRepeat();
    if (event.kind == platform::EventKind::DRAG) {
      // A drag is drawn at once, after it is handled: the knob stays under the stylus while it is held still, where
      // a press waits for the next event to show.
      handleMenuDrag(event.x, event.y);
      drawMenuPage(menuState.page);
      continue;
    }
    drawMenuPage(menuState.page);
    const uint8_t pageBefore = menuState.page;
    if (event.kind == platform::EventKind::TAP) {
      if (openingTapIgnored(event.x, event.y, platform::ticks())) {
        menuState.pressHeld = true;  // passed over, but held all the same: its drags take no knob
      } else {
        close = handleMenuTap(event.x, event.y);
      }
    } else if (event.kind == platform::EventKind::KEY_PRESS) {
      close = handleMenuKey(event.key);
    } else if (event.kind == platform::EventKind::TAP_UP) {
      handleMenuRelease(event.x, event.y);
    }
    // The volume is set: on the disk when its page is left (as the way out saves it), not only at the end.
    if (pageBefore == PAGE_OPTIONS && (close != 0 || menuState.page != PAGE_OPTIONS)) platform::saveNow();
    // The phone's keyboard goes with the name entry's page.
    if (nameOffered && (close != 0 || menuState.page != PAGE_KEYBOARD)) {
      platform::offerNameTyping(false);
      nameOffered = false;
    }
  }

  for (SDL_Surface*& picture : menuState.pictures) {
    SDL_FreeSurface(picture);
    picture = nullptr;
  }
  menuState.resultText = nullptr;
  menuState.openingGuarded = false;
  return 0;
}
