// The generated pictures and waves: the sizes and layouts the game cuts from, the font strip as the game
// scans it, the contrast of what must stand out, the wisps' colours apart in every way of seeing, the wave format the
// mixer expects, and the web page's icons.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "assets/colourvision.h"
#include "assets/contrast.h"
#include "assets/font.h"
#include "assets/registry.h"
#include "common/records.h"
#include "common/system.h"
#include "common/version.h"
#include "menu/buttons.h"
#include "menu/hof.h"
#include "menu/menu.h"
#include "menu/options.h"
#include "menu/pages.h"
#include "play/media.h"
#include "play/playfield.h"
#include "support/game_folder.h"
#include "support/lookups.h"
#include "support/pixels.h"

namespace {

enum class Look { Opaque, Keyed };

// cellW x cellH: every cell of a sprite sheet must show something and leave its top-left corner keyed.
struct ExpectedPicture {
  const char* name;
  int w, h;
  Look look;
  int cellW, cellH;
};

constexpr ExpectedPicture kPictures[] = {
    {"splash.png", 240, 320, Look::Opaque, 0, 0},          {"background.png", 240, 320, Look::Opaque, 0, 0},
    {"options-nibbex.png", 240, 320, Look::Opaque, 0, 0},  {"menu-about.png", 227, 193, Look::Opaque, 0, 0},
    {"menu-records.png", 227, 193, Look::Opaque, 0, 0},    {"menu-screen.png", 227, 193, Look::Opaque, 0, 0},
    {"menu-register.png", 227, 193, Look::Opaque, 0, 0},   {"player.png", 152, 19, Look::Keyed, 19, 19},
    {"ghosts.png", 76, 76, Look::Keyed, 19, 19},           {"eat-ghost.png", 38, 76, Look::Keyed, 19, 19},
    {"player-dies.png", 76, 19, Look::Keyed, 19, 19},      {"fruits.png", 190, 19, Look::Keyed, 19, 19},
    {"brickpoint.png", 18, 9, Look::Keyed, 9, 9},          {"energizer.png", 13, 13, Look::Keyed, 13, 13},
    {"game-messages.png", 180, 120, Look::Keyed, 180, 40}, {"menu-note.png", 44, 18, Look::Keyed, 44, 18},
    {"menu-buttons-up.png", 76, 220, Look::Keyed, 0, 0},   {"menu-buttons-down.png", 76, 220, Look::Keyed, 0, 0},
    {"keyboard-up.png", 220, 50, Look::Keyed, 0, 0},       {"keyboard-down.png", 220, 50, Look::Keyed, 0, 0},
    {"menu-leave.png", 207, 46, Look::Opaque, 0, 0},
};

using Picture = std::unique_ptr<SDL_Surface, void (*)(SDL_Surface*)>;

// Luminance of every screen pixel, row after row, and the raw pixels beside them.
struct ScreenShot {
  std::vector<double> luminance;
  std::vector<uint32_t> raw;
};

ScreenShot takeScreenShot() {
  ScreenShot shot;
  shot.raw = screenPixels();
  for (const uint32_t pixel : shot.raw) {
    Uint8 r, g, b;
    SDL_GetRGB(pixel, screen->format, &r, &g, &b);
    shot.luminance.push_back(relativeLuminance(r, g, b));
  }
  return shot;
}

// The pictures are read with the game's own loader, unconverted, so pixels keep their file colours.
class GeneratedPictures : public ::testing::Test {
 protected:
  void SetUp() override { openHeadlessScreen(); }
  void TearDown() override { closeHeadlessScreen(); }
  static Picture load(const char* name) {
    // loadImage ends the process on a missing file; a plain failure reads better.
    if (!fileExists(std::string(NIBBEX_GAME_DIR "/images/") + name)) return Picture(nullptr, SDL_FreeSurface);
    return Picture(loadImage(name, false, false), SDL_FreeSurface);
  }
  static bool keyed(SDL_Surface* s, int x, int y) {
    Uint8 r, g, b;
    SDL_GetRGB(readPixel(s, x, y), s->format, &r, &g, &b);
    return r == 255 && g == 255 && b == 254;
  }
  static int keyedIn(SDL_Surface* s, int x, int y, int w, int h) {
    int n = 0;
    for (int j = y; j < y + h; ++j)
      for (int i = x; i < x + w; ++i) n += keyed(s, i, j);
    return n;
  }
  // Luminance of each pixel of a picture as the game shows it: converted as the game converts it, blitted
  // onto the 16-bit screen at (0, 0) and read back. Row after row, w x h.
  static std::vector<double> shownLuminances(const char* name, bool alpha) {
    SDL_Surface* picture = loadImage(name, true, alpha);
    SDL_FillRect(screen, nullptr, 0);
    SDL_BlitSurface(picture, nullptr, screen, nullptr);
    const ScreenShot shot = takeScreenShot();
    std::vector<double> shown;
    for (int y = 0; y < picture->h; ++y)
      for (int x = 0; x < picture->w; ++x) shown.push_back(shot.luminance[static_cast<size_t>(y) * screen->w + x]);
    SDL_FreeSurface(picture);
    return shown;
  }
  ScratchGame game;
};

TEST_F(GeneratedPictures, EveryPictureHasItsSizeAndItsTransparency) {
  for (const ExpectedPicture& want : kPictures) {
    SCOPED_TRACE(want.name);
    const Picture picture = load(want.name);
    ASSERT_NE(picture, nullptr) << "missing";
    SDL_Surface* s = picture.get();
    EXPECT_EQ(s->w, want.w);
    EXPECT_EQ(s->h, want.h);
    if (s->w != want.w || s->h != want.h) continue;
    const int keys = keyedIn(s, 0, 0, s->w, s->h);
    if (want.look == Look::Opaque) {
      EXPECT_EQ(keys, 0);
    } else {
      EXPECT_GT(keys, 0);
    }
    for (int y = 0; want.cellW > 0 && y < want.h; y += want.cellH)
      for (int x = 0; x < want.w; x += want.cellW) {
        EXPECT_TRUE(keyed(s, x, y)) << "cell corner " << x << "," << y;
        EXPECT_LT(keyedIn(s, x, y, want.cellW, want.cellH), want.cellW * want.cellH) << "empty cell " << x << "," << y;
      }
  }
}

TEST_F(GeneratedPictures, ButtonsAndKeysFillTheirCutRectanglesAndThePressedLookDiffers) {
  const Picture upStrip = load("menu-buttons-up.png"), downStrip = load("menu-buttons-down.png");
  ASSERT_TRUE(upStrip != nullptr && downStrip != nullptr);
  SDL_Surface* up = upStrip.get();
  SDL_Surface* down = downStrip.get();
  struct Cut {
    int y, w, h;
  };
  const Cut cuts[] = {{0, 50, 22},   {22, 70, 22},  {44, 70, 22},  {66, 50, 22}, {88, 36, 22},
                      {110, 76, 22}, {154, 41, 16}, {176, 44, 20}, {198, 44, 20}};
  for (const Cut& cut : cuts) {
    SCOPED_TRACE(cut.y);
    for (SDL_Surface* strip : {up, down}) {
      EXPECT_EQ(keyedIn(strip, 2, cut.y + 2, cut.w - 4, cut.h - 4), 0);  // no hole inside the button
      if (cut.w < 76) {
        EXPECT_TRUE(keyed(strip, cut.w, cut.y + cut.h / 2));  // and nothing beyond its width
      }
    }
    EXPECT_NE(readPixel(up, 3, cut.y + cut.h / 2), readPixel(down, 3, cut.y + cut.h / 2));
  }
  const Picture keyboardUp = load("keyboard-up.png"), keyboardDown = load("keyboard-down.png");
  ASSERT_TRUE(keyboardUp != nullptr && keyboardDown != nullptr);
  SDL_Surface* keysUp = keyboardUp.get();
  SDL_Surface* keysDown = keyboardDown.get();
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 13; ++c) {
      if (r == 0 && c == 11) continue;  // no key there
      const int x = 16 * c + 2, y = 16 * r + 2;
      EXPECT_EQ(keyedIn(keysDown, x + 2, y + 2, 12, 12), 0) << c << "," << r;
      int differing = 0;
      for (int j = y; j < y + 16; ++j)
        for (int i = x; i < x + 16; ++i) differing += readPixel(keysUp, i, j) != readPixel(keysDown, i, j);
      EXPECT_GT(differing, 64) << "key " << c << "," << r << " looks the same when highlighted";
    }
}

TEST_F(GeneratedPictures, WallTilesSixPixelsApartJoinIntoBandsWithoutGaps) {
  const Picture picture = load("brickpoint.png");
  ASSERT_NE(picture, nullptr);
  // Three wall tiles in a row, or in a column, drawn 6 pixels apart as the maze draws neighbouring wall
  // cells: the inner seven lines of the band must be solid from the first tile to the last.
  auto wallAt = [&](int along, int across, bool row) {
    for (int t = 0; t < 3; ++t) {
      const int o = along - 6 * t;
      if (o >= 0 && o <= 8 && !keyed(picture.get(), 9 + (row ? o : across), row ? across : o)) return true;
    }
    return false;
  };
  for (int along = 1; along <= 12 + 7; ++along)
    for (int across = 1; across <= 7; ++across) {
      EXPECT_TRUE(wallAt(along, across, true)) << "gap in a row of walls at " << along << "," << across;
      EXPECT_TRUE(wallAt(along, across, false)) << "gap in a column of walls at " << across << "," << along;
    }
}

TEST_F(GeneratedPictures, FrightenedWispsStandOutFromTheWallsAndTheFloor) {
  const Picture brickFile = load("brickpoint.png"), ghostFile = load("eat-ghost.png");
  ASSERT_TRUE(brickFile != nullptr && ghostFile != nullptr);
  // Every colour of the wall tile, and every colour of the floor where the maze lies (222 x 246 from (9, 37)).
  std::vector<double> around;
  const std::vector<double> bricks = shownLuminances("brickpoint.png", true);
  for (int y = 0; y < 9; ++y)
    for (int x = 9; x < 18; ++x)
      if (!keyed(brickFile.get(), x, y)) around.push_back(bricks[y * 18 + x]);
  const std::vector<double> field = shownLuminances("background.png", false);
  for (int y = 37; y < 37 + 246; ++y)
    for (int x = 9; x < 9 + 222; ++x) around.push_back(field[y * 240 + x]);
  // Column 0 holds the frightened wisp in its four animation rows. The blinking shows it and hides it in
  // turn, so it is the same contrast that makes the blinking plain to see. Its body is everything inside
  // its outline but the few dark pixels of its face: at least four in five of those pixels must stand at 3:1
  // from every wall and floor colour.
  const std::vector<double> ghost = shownLuminances("eat-ghost.png", true);
  for (int row = 0; row < 4; ++row) {
    int inside = 0, standingOut = 0;
    for (int y = 19 * row; y < 19 * row + 19; ++y)
      for (int x = 0; x < 19; ++x) {
        auto opaque = [&](int i, int j) {
          return i >= 0 && i < 19 && j >= 19 * row && j < 19 * row + 19 && !keyed(ghostFile.get(), i, j);
        };
        if (!opaque(x, y) || !opaque(x - 1, y) || !opaque(x + 1, y) || !opaque(x, y - 1) || !opaque(x, y + 1))
          continue;  // the outline
        ++inside;
        const double lum = ghost[y * 38 + x];
        standingOut += std::all_of(around.begin(), around.end(),
                                   [&](double other) { return contrastRatio(lum, other) >= kFigureContrast; });
      }
    EXPECT_GT(inside, 100) << "row " << row;
    EXPECT_GE(standingOut * 5, inside * 4) << "row " << row << ": " << standingOut << " of " << inside;
  }
}

// The four wisps and the frightened one, by the body colour of their columns (wispBodyColour, the rule the asset
// generator checks by too): any two at least kWispDistance apart in CIEDE2000 with normal vision and with each
// dichromacy, so that no player has to tell them apart by their shapes and faces alone.
TEST_F(GeneratedPictures, EveryEyeTellsTheWispsApartByTheirBodyColours) {
  const Picture ghostFile = load("ghosts.png"), frightenedFile = load("eat-ghost.png");
  ASSERT_TRUE(ghostFile != nullptr && frightenedFile != nullptr);
  auto bodyOf = [](SDL_Surface* sheet, int column) {
    return wispBodyColour(column, [&](int x, int y, uint8_t* rgb) {
      if (keyed(sheet, x, y)) return false;
      SDL_GetRGB(readPixel(sheet, x, y), sheet->format, &rgb[0], &rgb[1], &rgb[2]);
      return true;
    });
  };
  const char* names[] = {"wisp 0", "wisp 1", "wisp 2", "wisp 3", "the frightened wisp"};
  const LinearRgb bodies[] = {bodyOf(ghostFile.get(), 0), bodyOf(ghostFile.get(), 1), bodyOf(ghostFile.get(), 2),
                              bodyOf(ghostFile.get(), 3), bodyOf(frightenedFile.get(), 0)};
  const int close = closeWispPairs(bodies, 5, [&](int one, int two, Vision vision, double distance) {
    ADD_FAILURE() << names[one] << " and " << names[two] << " stand " << distance << " apart in "
                  << kVisionNames[vision];
  });
  EXPECT_EQ(close, 0);
}

// The volume track against the rule that turns a tap into a volume: its drawn ends are the quietest and the
// loudest a tap can set, both can be tapped, and wherever the stylus taps on it the knob comes to lie under
// the stylus.
TEST_F(GeneratedPictures, TheVolumeTrackSpansExactlyTheTapsThatSetTheVolume) {
  const Picture pagePicture = load("menu-screen.png"), knobPicture = load("menu-note.png");
  ASSERT_TRUE(pagePicture != nullptr && knobPicture != nullptr);
  SDL_Surface* page = pagePicture.get();
  SDL_Surface* knob = knobPicture.get();
  // The row through the knob's middle crosses nothing but the track on the page's plain paper.
  const int y = kKnobY + knob->h / 2;
  const uint32_t paper = readPixel(page, 2, y - kPageY);
  int left = kSliderArea.x + kSliderArea.w / 2, right = left;
  ASSERT_NE(readPixel(page, left - kPageX, y - kPageY), paper) << "no track across the slider's middle";
  while (readPixel(page, left - 1 - kPageX, y - kPageY) != paper) --left;
  while (readPixel(page, right + 1 - kPageX, y - kPageY) != paper) ++right;

  EXPECT_TRUE(pointInRect(left, y, kSliderArea)) << left;
  EXPECT_TRUE(pointInRect(right, y, kSliderArea)) << right;
  EXPECT_FALSE(pointInRect(right + 1, y, kSliderArea)) << "taps past the track's end still count: " << right;
  EXPECT_EQ(volumeAtSliderX(left - 1), 0) << left;
  EXPECT_EQ(volumeAtSliderX(left), 0) << left;
  EXPECT_GT(volumeAtSliderX(left + 2), 0) << "the volume starts climbing before the track begins: " << left;
  int misses = 0, firstMiss = -1;
  for (int x = left; x <= right; ++x) {
    const int column = x - knobX(volumeAtSliderX(x));
    if (column >= 0 && column < knob->w && !keyed(knob, column, knob->h / 2)) continue;
    if (misses++ == 0) firstMiss = x;
  }
  EXPECT_EQ(misses, 0) << "the knob lands beside the stylus, first for a tap at x " << firstMiss << ", knob at "
                       << knobX(volumeAtSliderX(firstMiss));
}

// Every place the game writes with its font, each drawn by the game's own code over the picture it belongs
// on: the status line, the about lines, full records, and the name entry's prompts and typed name. Each
// scene is drawn twice, first with a font whose glyphs are all paper, so the second drawing differs from
// the first exactly where the text is. Text pixels nearer the text's lightest tone than its darkest are
// ink, the others its drop shadow; every ink pixel must stand at 4.5:1 from the picture around it (under
// itself and its eight neighbours), as the 16-bit screen shows them.
TEST_F(GeneratedPictures, TheGamesTextsStandOutFromThePicturesUnderThem) {
  loadMenuAssets();
  const FontHandle font = gameFont;
  SDL_Surface* blankStrip = loadImage("font01.png", false, false);
  const SDL_Rect glyphRows = {0, 1, static_cast<Uint16>(blankStrip->w), static_cast<Uint16>(blankStrip->h - 1)};
  SDL_FillRect(blankStrip, const_cast<SDL_Rect*>(&glyphRows), readPixel(blankStrip, 0, blankStrip->h - 1));
  const FontHandle blank = addFontStrip(blankStrip);
  ASSERT_NE(blank, kNoHandle);

  backgroundImage = registerImage("background.png", true, false);
  player.image = registerImage("player.png", true, true);
  gameState.levelIndex = 18;
  gameState.score = 9876543;
  gameState.lives = 3;
  menuState.pictures[PIC_ABOUT] = loadImage("menu-about.png", true, false);
  menuState.pictures[PIC_RECORDS] = loadImage("menu-records.png", true, true);
  menuState.pictures[PIC_REGISTER] = loadImage("menu-register.png", true, true);
  menuState.pictures[PIC_KEYS_UP] = loadImage("keyboard-up.png", true, true);
  menuState.pictures[PIC_KEYS_DOWN] = loadImage("keyboard-down.png", true, true);
  for (HallOfFameEntry& entry : hallOfFame) {
    std::snprintf(entry.name, sizeof entry.name, "%s", "MWMWMWMWMWMWMWM");
    entry.level = 99;
    entry.score = 4294967295u;
  }
  std::snprintf(menuState.promptLine1, kMenuLineSize, "%s", "Please, enter");
  std::snprintf(menuState.promptLine2, kMenuLineSize, "%s", "your name!");
  std::snprintf(menuState.typedText, kMenuLineSize, "%s", "NIBBLER-0123456");
  menuState.cursor = 'A';

  struct Scene {
    const char* what;
    void (*draw)();
  };
  const Scene scenes[] = {{"status line", drawHud},
                          {"status line of a demo played back",
                           [] {
                             setStatusMark("DEMO");
                             drawHud();
                             setStatusMark(nullptr);
                           }},
                          {"about page", drawAboutPage},
                          {"records page", drawRecordsPage},
                          {"name entry", drawKeyboardPage}};
  for (const Scene& scene : scenes) {
    SCOPED_TRACE(scene.what);
    gameFont = blank;
    scene.draw();
    const ScreenShot under = takeScreenShot();
    gameFont = font;
    scene.draw();
    const ScreenShot over = takeScreenShot();
    std::vector<size_t> text;
    double darkest = 1, lightest = 0;
    for (int y = 1; y + 1 < screen->h; ++y)
      for (int x = 1; x + 1 < screen->w; ++x) {
        const size_t at = static_cast<size_t>(y) * screen->w + x;
        if (over.raw[at] == under.raw[at]) continue;
        text.push_back(at);
        darkest = std::min(darkest, over.luminance[at]);
        lightest = std::max(lightest, over.luminance[at]);
      }
    int ink = 0, faint = 0;
    double worst = 21;
    for (size_t at : text) {
      if (over.luminance[at] - darkest < lightest - over.luminance[at]) continue;  // nearer the shadow's tone
      ++ink;
      double least = 21;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx)
          least = std::min(least, contrastRatio(over.luminance[at], under.luminance[at + dy * screen->w + dx]));
      worst = std::min(worst, least);
      faint += least < kTextContrast;
    }
    EXPECT_GE(ink * 3, static_cast<int>(text.size())) << "the text is hardly more than its shadow";
    EXPECT_EQ(faint, 0) << "of " << ink << " ink pixels; the worst stands at " << worst << ":1";
  }
  for (SDL_Surface*& picture : menuState.pictures) {
    SDL_FreeSurface(picture);
    picture = nullptr;
  }
  freeRegistries();
}

// The web page's icons, drawn beside the game folder (<build>/web-icons): each of its size; the home screen's own
// shapes cut from the full-bleed ones, so those are opaque to every edge, and a maskable icon keeps everything but
// its background inside the circle of 40% of its side around its centre.
TEST(GeneratedWebIcons, EachOfItsSizeTheFullBleedOnesOpaqueTheMaskableArtInsideTheSafeCircle) {
  struct WebIcon {
    const char* name;
    int size;
    bool fullBleed;
    bool maskable;
  };
  constexpr WebIcon kIcons[] = {{"icon-192.png", 192, false, false},
                                {"icon-512.png", 512, false, false},
                                {"icon-maskable-512.png", 512, true, true},
                                {"apple-touch-icon.png", 180, true, false}};
  for (const WebIcon& icon : kIcons) {
    SCOPED_TRACE(icon.name);
    const std::string path = std::string(NIBBEX_GAME_DIR "/../web-icons/") + icon.name;
    const Picture picture(IMG_Load(path.c_str()), SDL_FreeSurface);
    ASSERT_NE(picture, nullptr) << IMG_GetError();
    SDL_Surface* s = picture.get();
    ASSERT_EQ(s->w, icon.size);
    ASSERT_EQ(s->h, icon.size);
    int seeThrough = 0, outsideArt = 0;
    const double centre = icon.size / 2.0, safe = 0.4 * icon.size;
    for (int y = 0; y < s->h; ++y) {
      Uint8 r0, g0, b0, a0;
      SDL_GetRGBA(readPixel(s, 0, y), s->format, &r0, &g0, &b0, &a0);  // the background's colour on this row
      for (int x = 0; x < s->w; ++x) {
        Uint8 r, g, b, a;
        SDL_GetRGBA(readPixel(s, x, y), s->format, &r, &g, &b, &a);
        seeThrough += a < 255;
        const double dx = x + 0.5 - centre, dy = y + 0.5 - centre;
        if (dx * dx + dy * dy > safe * safe && (r != r0 || g != g0 || b != b0)) ++outsideArt;
      }
    }
    if (icon.fullBleed) {
      EXPECT_EQ(seeThrough, 0);
    } else {
      EXPECT_GT(seeThrough, 0) << "the rounded tile's corners are see-through";
    }
    if (icon.maskable) {
      EXPECT_EQ(outsideArt, 0) << "pixels of the art outside the safe circle";
    }
  }
}

TEST(GeneratedFont, TheGamesScanFindsEveryPrintableCharacterAndTextFitsItsPlaces) {
  ScratchGame game;
  openHeadlessScreen();
  const FontHandle font = loadFont("font01.png");
  ASSERT_NE(font, kNoHandle);
  const FontRecord& record = fontRecord(font);
  const uint16_t height = fontHeight(font);
  EXPECT_GE(height, 9);
  EXPECT_LE(height, 14);
  for (int code = 33; code <= 126; ++code) {
    EXPECT_GT(record.glyphs[code].w, 0) << "no glyph for " << static_cast<char>(code);
    EXPECT_EQ(record.glyphs[code].h, height) << static_cast<char>(code);
  }
  EXPECT_EQ(record.glyphs[127].w, 0) << "the strip has more runs than characters";
  EXPECT_GE(record.glyphs[' '].w, 3) << "spaces too narrow to read";
  // Texts the game writes at fixed places stay on the screen or inside their page.
  EXPECT_LE(96 + textWidth(font, (std::string("Nibbex Version ") + kVersion).c_str()), 233);
  EXPECT_LE(196 + textWidth(font, "999999"), 240);
  EXPECT_LE(23 + textWidth(font, "WWWWWWWWWWWWWWW"), 120);
  // The paper of the strip is transparent: drawing 'o' changes well under half of its box.
  SDL_FillRect(screen, nullptr, 0);
  drawText(font, screen, 10, 10, "o");
  int changed = 0;
  for (int y = 10; y < 10 + height; ++y)
    for (int x = 10; x < 10 + record.glyphs['o'].w; ++x) changed += readPixel(screen, x, y) != 0;
  EXPECT_GT(changed, 0);
  EXPECT_LT(changed, record.glyphs['o'].w * height / 2);
  freeRegistries();
  closeHeadlessScreen();
}

uint32_t le32(const std::string& b, size_t at) {
  return static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8 | static_cast<uint8_t>(b[at + 2]) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(b[at + 3])) << 24;
}
uint16_t le16(const std::string& b, size_t at) {
  return static_cast<uint16_t>(static_cast<uint8_t>(b[at]) | static_cast<uint8_t>(b[at + 1]) << 8);
}

TEST(GeneratedSounds, EveryWaveIsMono16Bit11025HzOfItsLengthWithQuietEnds) {
  struct ExpectedWave {
    const char* name;
    int minMs, maxMs;
  };
  const ExpectedWave waves[] = {
      {"eat.wav", 40, 150}, {"energizer.wav", 250, 600}, {"player-caught.wav", 450, 1000}, {"levelup.wav", 700, 1500}};
  for (const ExpectedWave& wave : waves) {
    SCOPED_TRACE(wave.name);
    const std::string b = readFile(std::string(NIBBEX_GAME_DIR "/sounds/") + wave.name);
    ASSERT_GE(b.size(), 44u);
    EXPECT_EQ(b.substr(0, 4), "RIFF");
    EXPECT_EQ(b.substr(8, 8), "WAVEfmt ");
    EXPECT_EQ(le16(b, 20), 1);  // PCM
    EXPECT_EQ(le16(b, 22), 1);  // mono
    EXPECT_EQ(le32(b, 24), 11025u);
    EXPECT_EQ(le16(b, 34), 16);
    ASSERT_EQ(b.substr(36, 4), "data");
    const uint32_t bytes = le32(b, 40);
    ASSERT_EQ(b.size(), 44u + bytes);
    const int samples = static_cast<int>(bytes / 2), ms = samples * 1000 / 11025;
    EXPECT_GE(ms, wave.minMs);
    EXPECT_LE(ms, wave.maxMs);
    int peak = 0;
    for (int i = 0; i < samples; ++i) peak = std::max(peak, std::abs(static_cast<int16_t>(le16(b, 44 + 2 * i))));
    EXPECT_GT(peak, 3000);   // audible
    EXPECT_LT(peak, 30000);  // with headroom
    // Starting and ending near silence keeps the effects free of clicks.
    EXPECT_LT(std::abs(static_cast<int16_t>(le16(b, 44))), 1000);
    EXPECT_LT(std::abs(static_cast<int16_t>(le16(b, 44 + 2 * (samples - 1)))), 1000);
  }
}

}  // namespace
