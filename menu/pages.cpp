// Drawing of the menu screen and its pages onto the display surface.
#include "menu/pages.h"

#include <SDL.h>

#include <cstdio>

#include "assets/font.h"
#include "assets/registry.h"
#include "assets/sound.h"
#include "common/system.h"
#include "common/version.h"
#include "menu/buttons.h"
#include "menu/hof.h"
#include "menu/keyboard.h"
#include "menu/options.h"
#include "platform/clock.h"
#include "platform/events.h"

// Composes one menu frame on the display surface from state kept elsewhere: the loaded pictures
// and typed text in menuState, the button table, the sound volume and the hall of fame.
// drawMenuPage runs the sequence, and because later drawing covers earlier, its order is the
// layering: background, buttons, page content, exit question. The page functions only draw; the
// flip at the end of drawMenuPage presents the result. The pictures, button strips and font must
// be loaded before any of this runs.
static void blitAt(PagePicture picture, int16_t x, int16_t y) {
  SDL_Rect to = {x, y, 0, 0};
  SDL_BlitSurface(menuState.pictures[picture], nullptr, screen, &to);
}

// The row is looked up before drawButtonFromRow can test i, so the table read needs its own range
// check; the 0 passed for a bad i is never used.
void drawButton(uint8_t i) { drawButtonFromRow(i, i < kMenuButtonCount ? menuButtons[i].stripRow : 0); }

void drawButtonFromRow(uint8_t i, uint8_t stripRow) {
  if (i >= kMenuButtonCount) return;
  const MenuButton& button = menuButtons[i];
  // Both strips share one row layout, so a press changes only the surface that is cut from.
  SDL_Surface* strip = surfaceOf(button.pressed ? button.downStrip : button.upStrip);
  const Rect from = {0, static_cast<int16_t>(stripRow * kButtonStripRowHeight), button.rect.w, button.rect.h};
  blitPart(strip, from, button.rect.x, button.rect.y);
}

// The version line's place; its text comes from the game's version.
constexpr int16_t kAboutVersionX = 96;
constexpr int16_t kAboutVersionY = 140;

// x and y are screen positions, not offsets into the page picture.
struct TextLine {
  const char* text;
  int16_t x, y;
};
constexpr TextLine kAboutLines[] = {
    {"Made by the Nibbex crew", 21, 160},
    {"Pictures drawn by code", 21, 180},
    {"Sounds made by code too", 21, 200},
    {"Thanks for playing!", 21, 220},
};

void drawAboutPage() {
  blitAt(PIC_ABOUT, kPageX, kPageY);
  // The fixed words take 15 characters, leaving 16 for the version before the terminator; snprintf
  // cuts anything longer.
  char version[32];
  std::snprintf(version, sizeof version, "Nibbex Version %s", kVersion);
  drawText(gameFont, screen, kAboutVersionX, kAboutVersionY, version);
  for (const TextLine& line : kAboutLines) drawText(gameFont, screen, line.x, line.y, line.text);
}

static void drawCentred(const char* text, int16_t y);

void drawOptionsPage() {
  blitAt(PIC_OPTIONS, kPageX, kPageY);
  // Drawn after the page picture so that it lies on top; volume 65 puts its left edge at 26 + 65 *
  // 160 / 130 = 106.
  blitAt(PIC_KNOB, knobX(soundVolume), kKnobY);
  drawButton(BUTTON_VOLUME);
  drawCentred(volumeHowToLine(platform::playedByTouch()), kVolumeHowToY);
  drawButtonFromRow(BUTTON_CALM, calmFlashing ? kCalmOnStripRow : menuButtons[BUTTON_CALM].stripRow);
}

void drawRecordsPage() {
  blitAt(PIC_RECORDS, kPageX, kPageY);
  const uint16_t pictureWidth = static_cast<uint16_t>(menuState.pictures[PIC_RECORDS]->w);
  for (int i = 0; i < kHallOfFameSize; ++i) {
    const HallOfFameEntry& entry = hallOfFame[i];
    const int16_t y = static_cast<int16_t>(kRecordsFirstLineY + kRecordsLineStep * i);
    char number[16];
    drawText(gameFont, screen, kRecordsNameX, y, entry.name);
    std::snprintf(number, sizeof number, "%u", hofMazeNumber(entry));
    drawText(gameFont, screen, kRecordsLevelX, y, number);
    // The buffer is reused, so the level must already be drawn; 16 bytes hold the ten digits of
    // the largest 32-bit score.
    std::snprintf(number, sizeof number, "%u", static_cast<unsigned>(entry.score));
    drawText(gameFont, screen, recordsScoreX(pictureWidth, textWidth(gameFont, number)), y, number);
  }
}

// Centres on the screen's width, not the page picture's. An empty string draws nothing, but the
// pointer must not be null.
static void drawCentred(const char* text, int16_t y) {
  if (text[0] == '\0') return;
  drawText(gameFont, screen, static_cast<int16_t>((kScreenWidth - textWidth(gameFont, text)) / 2), y, text);
}

void drawKeyboardPage() {
  blitAt(PIC_REGISTER, kPageX, kPageY);
  blitAt(PIC_KEYS_UP, kKeyboardX, kKeyboardY);
  drawCentred(menuState.promptLine1, kPromptLine1Y);
  drawCentred(menuState.promptLine2, kPromptLine2Y);
  drawCentred(menuState.typedText, kTypedTextY);
  const KeyCell cell = cellOfKey(menuState.cursor);
  // A cursor on no key of the picture yields kNoCell, and no square is highlighted.
  if (cell.column != kNoCell.column) {
    // The pressed-look keyboard holds the same keys at the same places: copy the one square over.
    const Rect from = {static_cast<int16_t>(kKeyCellSize * cell.column + kKeyInset),
                       static_cast<int16_t>(kKeyCellSize * cell.row + kKeyInset), kKeyCellSize, kKeyCellSize};
    // `from` is relative to the keyboard picture, so adding the keyboard's origin lands the square
    // exactly over its unpressed twin.
    blitPart(menuState.pictures[PIC_KEYS_DOWN], from, from.x + kKeyboardX, from.y + kKeyboardY);
  }
  drawButton(BUTTON_DONE);
}

// EXIT's question over the lower part of whatever page it was pressed on.
static void drawExitQuestion() {
  blitAt(PIC_LEAVE, kExitPanelX, kExitPanelY);
  for (int line = 0; line < 2; ++line) drawCentred(kExitQuestion[line], kExitQuestionY[line]);
}

void drawMenuPage(uint8_t page) {
  blitAt(PIC_BACKGROUND, 0, 0);
  for (uint8_t i = BUTTON_BACK; i <= BUTTON_EXIT; ++i) drawButton(i);
  switch (page) {
    case PAGE_HOME:
    case PAGE_ABOUT: drawAboutPage(); break;
    case PAGE_OPTIONS: drawOptionsPage(); break;
    case PAGE_RECORDS: drawRecordsPage(); break;
    case PAGE_KEYBOARD: drawKeyboardPage(); break;
    default: break;
  }
  // Depends on the time of drawing, so a question that has lapsed disappears only with the next
  // redraw.
  if (exitQuestionOpen(platform::ticks())) drawExitQuestion();
  SDL_Flip(screen);
}
