// What the menu pages draw where: the records page's seven lines and three columns, the name entry's centred
// lines and its highlighted key.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "app/app.h"
#include "assets/font.h"
#include "assets/registry.h"
#include "menu/buttons.h"
#include "menu/hof.h"
#include "menu/keyboard.h"
#include "menu/menu.h"
#include "menu/pages.h"
#include "support/game_folder.h"

namespace {

constexpr int kGlyphHeight = 7;

// A font of solid glyphs kGlyphHeight high from '!' to 'Z', 1 to 3 pixels wide by code, so that where a text
// lands shows as an exact run of ink; its paper, at the bottom left, is transparent.
SDL_Surface* solidFontStrip() {
  std::string row0 = "m";
  for (int code = '!'; code <= 'Z'; ++code) row0 += std::string(1 + code % 3, 'x') + "m";
  SDL_Surface* strip = SDL_CreateRGBSurface(SDL_SWSURFACE, static_cast<int>(row0.size()), kGlyphHeight + 1, 32,
                                            0xff0000, 0xff00, 0xff, 0xff000000);
  for (int y = 0; y < strip->h; ++y)
    for (int x = 0; x < strip->w; ++x) {
      const bool run = row0[x] != 'm';
      static_cast<Uint32*>(strip->pixels)[y * strip->pitch / 4 + x] =
          run ? 0xffffffff : (y == 0 ? 0xff0000ff : 0xff000000);
    }
  return strip;
}

// The menu's assets as start-up loads them, then the solid font as the game's font and plain dark page pictures.
class MenuPages : public ::testing::Test {
 protected:
  void SetUp() override {
    openHeadlessScreen();
    loadMenuAssets();
    gameFont = addFontStrip(solidFontStrip());
    ASSERT_NE(gameFont, kNoHandle);
    for (int i = 0; i < kPagePictureCount; ++i) menuState.pictures[i] = plainPicture(227, 193, 0x20, 0x20, 0x30);
    ink = SDL_MapRGB(screen->format, 0xff, 0xff, 0xff);
    SDL_FillRect(screen, nullptr, 0);  // the pages cover only the page area
  }
  void TearDown() override {
    for (SDL_Surface*& picture : menuState.pictures) {
      SDL_FreeSurface(picture);
      picture = nullptr;
    }
    freeRegistries();
    closeHeadlessScreen();
  }
  static SDL_Surface* plainPicture(int w, int h, Uint8 r, Uint8 g, Uint8 b) {
    SDL_Surface* picture = SDL_CreateRGBSurface(SDL_SWSURFACE, w, h, 16, 0xf800, 0x07e0, 0x001f, 0);
    SDL_FillRect(picture, nullptr, SDL_MapRGB(picture->format, r, g, b));
    return picture;
  }
  // Screen row y as 'x' for ink and '.' for anything else.
  std::string inkRow(int y) const {
    std::string row;
    for (int x = 0; x < screen->w; ++x) row += readPixel(screen, x, y) == ink ? 'x' : '.';
    return row;
  }
  // Marks where a text drawn at x puts ink: every character but the space, which only advances.
  static void markText(std::string& row, int x, const char* text) {
    for (const char* p = text; *p != '\0'; ++p) {
      const char one[] = {*p, '\0'};
      const int width = textWidth(gameFont, one);
      if (*p != ' ') row.replace(x, width, width, 'x');
      x += width;
    }
  }
  ScratchGame game;
  Uint32 ink = 0;
};

TEST_F(MenuPages, RecordsStandOnSevenLinesWithScoresEndingAtTheSameX) {
  const HallOfFameEntry entries[kHallOfFameSize] = {
      {"WIDEST-NAME-MMM", 255, 4294967295u}, {"A", 0, 0}, {"BC", 7, 19}, {"NIBBEX", 12, 123456},
      {"Q", 99, 5000}, {"ZZ", 1, 4200}, {"-", 3, 1}};
  for (int i = 0; i < kHallOfFameSize; ++i) hallOfFame[i] = entries[i];
  drawRecordsPage();
  for (int i = 0; i < kHallOfFameSize; ++i) {
    const int y = 100 + 20 * i;
    std::string expected(screen->w, '.');
    char number[16];
    markText(expected, 23, entries[i].name);
    std::snprintf(number, sizeof number, "%u", static_cast<unsigned>(entries[i].level));
    markText(expected, 120, number);
    std::snprintf(number, sizeof number, "%u", static_cast<unsigned>(entries[i].score));
    markText(expected, 213 - textWidth(gameFont, number), number);
    EXPECT_EQ(inkRow(y), expected) << "top row of line " << i;
    EXPECT_EQ(inkRow(y + kGlyphHeight - 1), expected) << "bottom row of line " << i;
    EXPECT_EQ(inkRow(y - 1), std::string(screen->w, '.')) << "above line " << i;
    EXPECT_EQ(inkRow(y + kGlyphHeight), std::string(screen->w, '.')) << "below line " << i;
  }
  loadHallOfFame();
}

TEST_F(MenuPages, TheNameEntryCentresItsLinesAndHighlightsTheCursorsKey) {
  // The pressed-look keyboard is blue but for the square of 'Y' (column 11, row 2), which is red.
  SDL_FreeSurface(menuState.pictures[PIC_KEYS_DOWN]);
  SDL_Surface* down = plainPicture(220, 50, 0, 0, 0xff);
  SDL_Rect square = {16 * 11 + 2, 16 * 2 + 2, 16, 16};
  SDL_FillRect(down, &square, SDL_MapRGB(down->format, 0xff, 0, 0));
  menuState.pictures[PIC_KEYS_DOWN] = down;
  std::snprintf(menuState.promptLine1, kMenuLineSize, "%s", "PLEASE, ENTER");
  std::snprintf(menuState.promptLine2, kMenuLineSize, "%s", "");
  std::snprintf(menuState.typedText, kMenuLineSize, "%s", "NIBB");
  menuState.cursor = 'Y';
  drawKeyboardPage();
  const struct {
    int y;
    const char* text;
  } lines[] = {{85, menuState.promptLine1}, {105, menuState.promptLine2}, {143, menuState.typedText}};
  for (const auto& line : lines) {
    std::string expected(screen->w, '.');
    markText(expected, (240 - textWidth(gameFont, line.text)) / 2, line.text);
    EXPECT_EQ(inkRow(line.y), expected) << line.text;
  }
  const Uint32 red = SDL_MapRGB(screen->format, 0xff, 0, 0), blue = SDL_MapRGB(screen->format, 0, 0, 0xff);
  int misplaced = 0, highlighted = 0;
  for (int y = 166; y < 216; ++y)
    for (int x = 15; x < 235; ++x) {
      const Uint32 pixel = readPixel(screen, x, y);
      const bool inSquare = x >= 17 + 16 * 11 && x < 17 + 16 * 12 && y >= 168 + 16 * 2 && y < 168 + 16 * 3;
      highlighted += pixel == red;
      misplaced += pixel == blue || (pixel == red) != inSquare;
    }
  EXPECT_EQ(highlighted, 16 * 16);
  EXPECT_EQ(misplaced, 0);
  // A cursor without a key, as on the done button, highlights nothing.
  menuState.cursor = 0;
  drawKeyboardPage();
  int anyDown = 0;
  for (int y = 166; y < 216; ++y)
    for (int x = 15; x < 235; ++x) anyDown += readPixel(screen, x, y) == red || readPixel(screen, x, y) == blue;
  EXPECT_EQ(anyDown, 0);
}

}  // namespace
