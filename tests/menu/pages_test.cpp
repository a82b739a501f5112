// What the menu pages draw where: the buttons from their strip rows, the about text and the volume knob, the
// records page's seven lines and three columns, the name entry's centred lines and its highlighted key.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "assets/font.h"
#include "assets/registry.h"
#include "assets/sound.h"
#include "common/system.h"
#include "common/version.h"
#include "menu/buttons.h"
#include "menu/hof.h"
#include "menu/keyboard.h"
#include "menu/menu.h"
#include "menu/pages.h"
#include "support/game_folder.h"
#include "support/pixels.h"

namespace {

constexpr int kGlyphHeight = 7;

// A font of solid glyphs kGlyphHeight high from '!' to 'Z', 1 to 3 pixels wide by code, so that where a text
// lands shows as an exact run of ink; its paper, at the bottom left, is transparent.
SDL_Surface* solidFontStrip() {
  std::string row0 = "m";
  for (int code = '!'; code <= 'Z'; ++code) row0 += std::string(1 + code % 3, 'x') + "m";
  return fontStrip(row0, kGlyphHeight + 1);
}

// The menu's assets as start-up loads them, then the solid font as the game's font and plain dark page pictures.
class MenuPages : public ::testing::Test {
 protected:
  void SetUp() override {
    openHeadlessScreen();
    loadMenuAssets();
    gameFontAsLoaded = gameFont;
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
  FontHandle gameFontAsLoaded = kNoHandle;  // the game's own font, "font01.png"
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

// Each row of the button strips painted in a colour of its own: red tells the row, blue the strip (none: up).
TEST_F(MenuPages, ButtonsAreCutFromTheirStripRowsAndTheFocusedOneLooksPressed) {
  for (const bool down : {false, true}) {
    SDL_Surface* strip = surfaceOf(down ? menuButtons[0].downStrip : menuButtons[0].upStrip);
    for (int row = 0; row < 8; ++row) {
      SDL_Rect band = {0, static_cast<Sint16>(row * 22), static_cast<Uint16>(strip->w), 22};
      SDL_FillRect(strip, &band, SDL_MapRGBA(strip->format, static_cast<Uint8>(32 * row), 0x80, down ? 0xff : 0, 0xff));
    }
  }
  // The page pictures shrink to a pixel: in the game their clear parts let the buttons show beside them.
  for (int i = PIC_BACKGROUND + 1; i < kPagePictureCount; ++i) {
    SDL_FreeSurface(menuState.pictures[i]);
    menuState.pictures[i] = plainPicture(1, 1, 0x20, 0x20, 0x30);
  }
  const auto look = [](int row, bool down) {
    return SDL_MapRGB(screen->format, static_cast<Uint8>(32 * row), 0x80, down ? 0xff : 0);
  };
  const struct {
    uint8_t page, focus, button;
    int row;
  } cases[] = {{PAGE_RECORDS, BUTTON_RECORDS, BUTTON_BACK, 0},    {PAGE_RECORDS, BUTTON_RECORDS, BUTTON_OPTIONS, 1},
               {PAGE_RECORDS, BUTTON_RECORDS, BUTTON_RECORDS, 2}, {PAGE_RECORDS, BUTTON_RECORDS, BUTTON_ABOUT, 3},
               {PAGE_HOME, BUTTON_BACK, BUTTON_EXIT, 4},          {PAGE_HOME, BUTTON_BACK, BUTTON_BACK, 0},
               {PAGE_OPTIONS, BUTTON_VOLUME, BUTTON_VOLUME, 5},   {PAGE_OPTIONS, BUTTON_BACK, BUTTON_VOLUME, 5},
               {PAGE_KEYBOARD, kNoFocus, BUTTON_DONE, 7},         {PAGE_KEYBOARD, BUTTON_DONE, BUTTON_DONE, 7}};
  for (const auto& c : cases) {
    SDL_FillRect(screen, nullptr, 0);
    menuState.page = c.page;
    focusButton(c.focus);
    drawMenuPage(c.page);
    const Rect& r = menuButtons[c.button].rect;
    const Uint32 want = look(c.row, c.button == c.focus);
    const std::string what = "page " + std::to_string(c.page) + ", button " + std::to_string(c.button);
    EXPECT_EQ(readPixel(screen, r.x, r.y), want) << what;
    EXPECT_EQ(readPixel(screen, r.x + r.w - 1, r.y + r.h - 1), want) << what;
    EXPECT_NE(readPixel(screen, r.x - 1, r.y), want) << what;
    EXPECT_NE(readPixel(screen, r.x + r.w, r.y + r.h - 1), want) << what;
  }
  focusButton(kNoFocus);
}

TEST_F(MenuPages, TheAboutLinesAndTheVolumeKnobStandWhereTheyBelong) {
  const int aboutLines[][2] = {{96, 140}, {21, 160}, {21, 180}, {21, 200}, {21, 220}};
  for (const uint8_t page : {PAGE_HOME, PAGE_ABOUT}) {
    SDL_FillRect(screen, nullptr, 0);
    drawMenuPage(page);
    std::string version(screen->w, '.');
    markText(version, 96, (std::string("Nibbex Version ") + kVersion).c_str());
    EXPECT_EQ(inkRow(140), version) << "page " << +page;
    for (const auto& line : aboutLines) {
      EXPECT_EQ(inkRow(line[1]).find('x'), static_cast<size_t>(line[0])) << "page " << +page << ", y " << line[1];
      EXPECT_EQ(inkRow(line[1] - 1).find('x'), std::string::npos) << "page " << +page << ", y " << line[1];
    }
  }
  // The knob: a green square whose top-left corner follows the volume.
  SDL_FreeSurface(menuState.pictures[PIC_KNOB]);
  menuState.pictures[PIC_KNOB] = plainPicture(8, 8, 0, 0xff, 0);
  const Uint32 green = SDL_MapRGB(screen->format, 0, 0xff, 0);
  const uint8_t kept = soundVolume;
  for (const auto& knob : {std::pair{0, 26}, std::pair{46, 82}, std::pair{130, 186}}) {
    SDL_FillRect(screen, nullptr, 0);
    soundVolume = static_cast<uint8_t>(knob.first);
    drawMenuPage(PAGE_OPTIONS);
    EXPECT_EQ(readPixel(screen, knob.second, 138), green) << "volume " << knob.first;
    EXPECT_NE(readPixel(screen, knob.second - 1, 138), green) << "volume " << knob.first;
    EXPECT_NE(readPixel(screen, knob.second, 137), green) << "volume " << knob.first;
  }
  soundVolume = kept;
}

TEST_F(MenuPages, RecordsStandOnSevenLinesWithScoresEndingAtTheSameX) {
  const HallOfFameEntry entries[kHallOfFameSize] = {{"WIDEST-NAME-MMM", 255, 4294967295u},
                                                    {"A", 0, 0},
                                                    {"BC", 7, 19},
                                                    {"NIBBEX", 12, 123456},
                                                    {"VERKO", 1, 5000},
                                                    {"ZZ", 1, 4200},
                                                    {"-", 3, 1}};
  // The maze each game ended on, as the status line showed it: the level index plus 1; a built-in entry, 1.
  const char* mazes[kHallOfFameSize] = {"256", "1", "8", "13", "1", "2", "4"};
  for (int i = 0; i < kHallOfFameSize; ++i) hallOfFame[i] = entries[i];
  drawRecordsPage();
  for (int i = 0; i < kHallOfFameSize; ++i) {
    const int y = 100 + 20 * i;
    std::string expected(screen->w, '.');
    char number[16];
    markText(expected, 23, entries[i].name);
    markText(expected, kRecordsLevelX, mazes[i]);
    std::snprintf(number, sizeof number, "%u", static_cast<unsigned>(entries[i].score));
    markText(expected, 213 - textWidth(gameFont, number), number);
    EXPECT_EQ(inkRow(y), expected) << "top row of line " << i;
    EXPECT_EQ(inkRow(y + kGlyphHeight - 1), expected) << "bottom row of line " << i;
    EXPECT_EQ(inkRow(y - 1), std::string(screen->w, '.')) << "above line " << i;
    EXPECT_EQ(inkRow(y + kGlyphHeight), std::string(screen->w, '.')) << "below line " << i;
  }
  loadHallOfFame();
}

// In the game's own font, the widest name a record can hold (15 of its widest letter) ends well before the maze
// number's column.
TEST_F(MenuPages, TheWidestNameEndsClearOfTheMazeColumn) {
  uint16_t widest = 0;
  char widestLetter = 0;
  for (const char* c = "ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789-"; *c != '\0'; ++c) {
    const char letter[2] = {*c, '\0'};
    if (textWidth(gameFontAsLoaded, letter) > widest) widest = textWidth(gameFontAsLoaded, letter), widestLetter = *c;
  }
  const std::string name(kHofNameSize - 1, widestLetter);
  EXPECT_LE(kRecordsNameX + textWidth(gameFontAsLoaded, name.c_str()) + kRecordsColumnGap, kRecordsLevelX)
      << name << " runs into the maze number";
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
