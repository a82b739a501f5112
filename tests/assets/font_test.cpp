// Font strips: the marker-row scan, the space, measuring, drawing and clipping.
#include <SDL.h>
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "assets/font.h"
#include "assets/registry.h"
#include "common/system.h"
#include "support/game_folder.h"
#include "support/lookups.h"
#include "support/pixels.h"

namespace {

class Font : public ::testing::Test {
 protected:
  void SetUp() override { openHeadlessScreen(); }
  void TearDown() override {
    freeRegistries();
    closeHeadlessScreen();
  }
  Uint32 screenAt(int x, int y) { return readPixel(screen, x, y); }
};

TEST_F(Font, RunsInTheMarkerRowBecomeCodesFrom33) {
  const FontHandle font = addFontStrip(fontStrip("mxxxmmxxm", 10));
  ASSERT_NE(font, kNoHandle);
  const FontRecord& record = fontRecord(font);
  const Rect bang = record.glyphs['!'], quote = record.glyphs['"'];
  EXPECT_EQ((std::array<int, 4>{bang.x, bang.y, bang.w, bang.h}), (std::array<int, 4>{1, 1, 3, 9}));
  EXPECT_EQ((std::array<int, 4>{quote.x, quote.y, quote.w, quote.h}), (std::array<int, 4>{6, 1, 2, 9}));
  EXPECT_EQ(record.glyphs[' '].w, 3);
  EXPECT_EQ(record.glyphs['#'].w, 0);
  EXPECT_EQ(fontHeight(font), 9);
  EXPECT_EQ(textWidth(font, ""), 0);
  EXPECT_EQ(textWidth(font, "!!"), 6);
  EXPECT_EQ(textWidth(font, "! \"#"), 3 + 3 + 2 + 0);
}

// Only the bottom-left pixel names the transparent colour: here it differs from the paper above it, and a
// glyph holds ink, that colour and paper. The colour vanishes, the ink and the paper are drawn.
TEST_F(Font, TheBottomLeftPixelNamesTheTransparentColour) {
  constexpr Uint32 kClear = 0xff808080;
  SDL_Surface* strip = fontStrip("mxxm", 4);
  Uint32* pixels = static_cast<Uint32*>(strip->pixels);
  const int row = strip->pitch / 4;
  pixels[3 * row] = kClear;
  for (int x = 1; x <= 2; ++x) {
    pixels[2 * row + x] = kClear;
    pixels[3 * row + x] = kStripPaper;
  }
  const FontHandle font = addFontStrip(strip);
  SDL_FillRect(screen, nullptr, SDL_MapRGB(screen->format, 0, 0xff, 0));
  const Uint32 green = screenAt(0, 0), black = SDL_MapRGB(screen->format, 0, 0, 0);
  drawText(font, screen, 10, 10, "!");
  EXPECT_EQ(screenAt(10, 10), SDL_MapRGB(screen->format, 0xff, 0xff, 0xff)) << "ink";
  EXPECT_EQ(screenAt(10, 11), green) << "the transparent colour";
  EXPECT_EQ(screenAt(10, 12), black) << "paper of another colour";
  EXPECT_EQ(screenAt(12, 10), green) << "beside the glyph";
}

TEST_F(Font, ARunReachingTheRightEdgeEndsThere) {
  const FontHandle font = addFontStrip(fontStrip("mxxmxxxx", 4));
  EXPECT_EQ(fontRecord(font).glyphs['"'].w, 4);
}

TEST_F(Font, CodesWrapAfter255AndOnlyFiveFontsAreHeld) {
  std::string row = "m";
  for (int i = 0; i < 224; ++i) row += "xm";  // codes 33..255, then 0
  const FontHandle font = addFontStrip(fontStrip(row, 3));
  EXPECT_EQ(fontRecord(font).glyphs[255].x, 1 + 2 * 222);
  EXPECT_EQ(fontRecord(font).glyphs[0].x, 1 + 2 * 223);
  for (int i = 1; i < kFontSlots; ++i) EXPECT_EQ(addFontStrip(fontStrip("mxm", 3)), i);
  EXPECT_EQ(addFontStrip(fontStrip("mxm", 3)), kNoHandle);
}

TEST_F(Font, DrawingAdvancesByGlyphWidthsAndSkipsMissingCodes) {
  const FontHandle font = addFontStrip(fontStrip("mxxxmmxxm", 10));
  SDL_FillRect(screen, nullptr, 0);
  const Uint32 black = screenAt(0, 0);
  const char text[] = {'!', ' ', '"', static_cast<char>(200), '!', 0};
  EXPECT_EQ(drawText(font, screen, 10, 20, text), 10 + 3 + 3 + 2 + 0 + 3);
  EXPECT_NE(screenAt(10, 20), black);  // '!' drawn
  EXPECT_EQ(screenAt(13, 20), black);  // the space draws nothing
  EXPECT_NE(screenAt(16, 20), black);  // '"' after the space
  EXPECT_NE(screenAt(18, 20), black);  // the final '!' follows at once: code 200 has no glyph
  EXPECT_EQ(screenAt(21, 20), black);
}

TEST_F(Font, TheGlyphCrossingTheEdgeIsDrawnInPartAndLaterOnesNotAtAll) {
  const FontHandle font = addFontStrip(fontStrip("mxxxmmxxm", 10));
  SDL_FillRect(screen, nullptr, 0);
  // Third '!' starts at 238: two of its three columns are on the screen.
  EXPECT_EQ(drawText(font, screen, 232, 0, "!!!!!"), 232 + 3 + 3 + 2);
  EXPECT_NE(screenAt(239, 5), screenAt(0, 5));
}

}  // namespace
