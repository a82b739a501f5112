// Full-screen pictures of play: the splash, the play-field background with its status bars, and the three
// message banners; plus the panel and star helpers the menu pictures share.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "art.h"
#include "common/version.h"
#include "glyphs.h"

void drawPanel(Canvas& c, int x, int y, int w, int h, int radius, Rgb top, Rgb bottom, Rgb light, Rgb dark) {
  gradientRoundRect(c, x, y, w, h, radius, top, bottom);
  // Bevel: a lit edge inside the top, a shaded one inside the bottom, ink all round.
  for (int i = x + radius; i < x + w - radius; ++i) {
    put(c, i, y + 1, light);
    put(c, i, y + h - 2, dark);
  }
  for (int j = y + radius; j < y + h - radius; ++j) {
    put(c, x + 1, j, mix(light, top, 0.5));
    put(c, x + w - 2, j, mix(dark, bottom, 0.5));
  }
  frameRoundRect(c, x, y, w, h, radius, pal::ink);
}

// A sunken window, dark inside, shaded on its upper and left edges, lit on its lower and right ones.
static void drawInset(Canvas& c, int x, int y, int w, int h, Rgb inside) {
  fillRoundRect(c, x, y, w, h, 2, inside);
  for (int i = x + 2; i < x + w - 2; ++i) {
    put(c, i, y, pal::ink);
    put(c, i, y + h - 1, pal::bevel);
  }
  for (int j = y + 2; j < y + h - 2; ++j) {
    put(c, x, j, pal::ink);
    put(c, x + w - 1, j, mix(pal::bevel, pal::panel, 0.4));
  }
}

void drawStars(Canvas& c, int x, int y, int w, int h, int count, unsigned seed, std::initializer_list<Box> keepClear) {
  uint32_t state = seed * 2654435761u + 1;
  auto next = [&]() {
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
  };
  const Rgb tints[] = {rgb(0x8a96e8), rgb(0xc6d0ff), rgb(0xffe6b0), rgb(0x6a78c8)};
  for (int k = 0; k < count; ++k) {
    const int sx = x + static_cast<int>(next() % w), sy = y + static_cast<int>(next() % h);
    const Rgb tint = tints[next() % 4];
    const unsigned kind = next() % 10;
    // A star with its glow reaches one pixel around its heart.
    auto inTheWay = [&](const Box& b) { return inBox(Box{b.x - 1, b.y - 1, b.w + 2, b.h + 2}, sx, sy); };
    if (std::any_of(keepClear.begin(), keepClear.end(), inTheWay)) continue;
    if (kind < 7) {
      blend(c, sx, sy, tint, 0.55);
    } else {  // a few bright ones with a small cross
      put(c, sx, sy, tint);
      blend(c, sx - 1, sy, tint, 0.35);
      blend(c, sx + 1, sy, tint, 0.35);
      blend(c, sx, sy - 1, tint, 0.35);
      blend(c, sx, sy + 1, tint, 0.35);
    }
  }
}

// The night sky behind title pictures: a vertical gradient with stars.
static void drawSky(Canvas& c, unsigned seed, std::initializer_list<Box> keepClear) {
  for (int y = 0; y < c.h; ++y)
    for (int x = 0; x < c.w; ++x) put(c, x, y, mix(rgb(0x0a0b1e), rgb(0x1c1a48), y / static_cast<double>(c.h)));
  drawStars(c, 0, 0, c.w, c.h, c.w * c.h / 180, seed, keepClear);
}

// The hero for title pictures: drawn with more detail in a 32 x 32 box, then doubled to stay chunky.
static void drawBigHero(Canvas& c, int x, int y, int facing) {
  Canvas one = makeCanvas(32, 32, kKey);
  drawHero(one, 16, 16, 13.0, facing, 1.0);
  blitScaled(c, one, x, y, 2);
}

static int titleDepth(int scale) { return scale >= 3 ? 2 : 1; }

static void drawTitle(Canvas& c, int cx, int y, int scale) {
  drawBigTextCentred(c, cx, y, "Nibbex", scale, rgb(0xd8ff8a), rgb(0x2fc49a), rgb(0x0a2a30), rgb(0x05101c),
                     titleDepth(scale));
}

Canvas makeSplash() {
  Canvas c = makeCanvas(240, 320, pal::night);
  const char* const tagline = "the hungry maze runner";
  const char* const names = "Ember   Violet   Frost   Amber";
  char splashVersion[16];
  std::snprintf(splashVersion, sizeof splashVersion, "v%s", kVersion);
  drawSky(c, 7,
          {bigTextBoxCentred(120, 34, "Nibbex", 5, titleDepth(5)), textBoxCentred(120, 84, tagline),
           textBoxCentred(120, 244, names), textBoxCentred(120, 304, splashVersion)});
  glow(c, 120, 150, 90, rgb(0x2a3a80), 0.35);
  drawTitle(c, 120, 34, 5);
  drawTextCentred(c, 120, 84, tagline, pal::label, pal::labelDeep, pal::ink);
  // The hero, mouth wide, chasing a line of crumbs toward the right.
  for (int k = 0; k < 4; ++k) {
    fillRect(c, 158 + k * 18, 147, 4, 4, rgb(0xffc27a));
    fillRect(c, 159 + k * 18, 148, 2, 2, rgb(0xfff4dc));
  }
  glow(c, 96, 150, 46, rgb(0x2fd3a0), 0.25);
  drawBigHero(c, 64, 118, 1);
  // The four wisps below, each in its own colour.
  for (int g = 0; g < 4; ++g) stampWisp(c, 24 + g * 50, 196, g, (g + 1) % 4, 2);
  drawTextCentred(c, 120, 244, names, pal::label, pal::labelDeep, pal::ink);
  drawPanel(c, 56, 270, 128, 24, 8, pal::panelLight, pal::panel, pal::bevel, pal::panelDark);
  drawTextCentred(c, 120, 276, "tap to start", pal::textTop, pal::textBottom, pal::ink);
  drawTextCentred(c, 120, 304, splashVersion, pal::labelDeep, pal::labelDeep, pal::ink);
  return c;
}

Canvas makeBackground() {
  Canvas c = makeCanvas(240, 320, pal::panel);
  // Status bars: a panel along the top and one along the bottom.
  drawPanel(c, 0, 0, 240, 35, 0, pal::panelLight, pal::panelDark, pal::bevel, pal::ink);
  drawPanel(c, 0, 287, 240, 33, 0, pal::panelLight, pal::panelDark, pal::bevel, pal::ink);
  // The maze field: calm and dark, a touch lighter in the middle, with a thin frame. The maze is drawn
  // from (9, 37); its wall tiles reach to x 233 and y 285.
  fillRect(c, 0, 35, 240, 252, rgb(0x080916));
  for (int y = 36; y < 286; ++y)
    for (int x = 5; x < 235; ++x) {
      const double dx = (x - 120) / 130.0, dy = (y - 160) / 150.0;
      put(c, x, y, mix(rgb(0x10132c), pal::night, std::sqrt(dx * dx + dy * dy)));
    }
  frameRect(c, 4, 35, 232, 252, pal::panelLight);
  // Top bar: the level number goes at (87, 6), the score at (196, 21), each into its own window.
  stampHero(c, 6, 8, 1, 1.0, 1);
  drawText(c, 83 - textWidth("LEVEL"), 6, "LEVEL", pal::label, pal::labelDeep, pal::ink);
  drawInset(c, 84, 3, 34, 16, pal::night);
  drawTitle(c, 152, 4, 2);
  drawText(c, 191 - textWidth("SCORE"), 21, "SCORE", pal::label, pal::labelDeep, pal::ink);
  drawInset(c, 193, 19, 45, 15, pal::night);
  // Bottom bar: menu button, fruit socket at (70, 294), lives tray from (100, 295), pause button.
  drawPanel(c, 10, 295, 50, 20, 5, rgb(0x4a52a0), pal::panel, rgb(0x8a94e8), pal::panelDark);
  drawTextCentred(c, 35, 299, "MENU", pal::textTop, pal::textBottom, pal::ink);
  drawInset(c, 68, 292, 23, 23, pal::night);
  drawInset(c, 97, 292, 64, 23, pal::night);
  drawPanel(c, 178, 295, 50, 20, 5, rgb(0x4a52a0), pal::panel, rgb(0x8a94e8), pal::panelDark);
  drawTextCentred(c, 203, 299, "PAUSE", pal::textTop, pal::textBottom, pal::ink);
  return c;
}

Canvas makeGameMessages() {
  Canvas c = makeCanvas(180, 120, kKey);
  struct Banner {
    const char* text;
    Rgb top, bottom, edge, frame;
  };
  const Banner banners[3] = {
      {"GET READY!", rgb(0xe6ff9a), rgb(0x2fd3a0), rgb(0x0a2a30), rgb(0x2fd3a0)},
      {"GAME OVER", rgb(0xffd0b0), rgb(0xff6a78), rgb(0x3a0a1a), rgb(0xff5a6a)},
      {"PAUSED", rgb(0xfff2b0), rgb(0xffa21c), rgb(0x3a2000), rgb(0xffc94a)},
  };
  for (int i = 0; i < 3; ++i) {
    const int y = i * 40;
    const Banner& b = banners[i];
    fillRoundRect(c, 1, y + 2, 178, 36, 9, pal::ink);
    drawPanel(c, 2, y + 3, 176, 34, 8, pal::panel, pal::panelDark, pal::panelLight, pal::ink);
    frameRoundRect(c, 4, y + 5, 172, 30, 6, b.frame);
    drawBigTextCentred(c, 90, y + 11, b.text, 2, b.top, b.bottom, b.edge, pal::ink, 1);
  }
  // Emblems at both ends: the hero ready to go, wisps at game over, pause bars.
  stampHero(c, 12, 10, 1, 1.0, 1);
  stampHero(c, 149, 10, 0, 1.0, 1);
  for (int side = 0; side < 2; ++side) {
    stampWisp(c, side == 0 ? 12 : 149, 50, side == 0 ? 0 : 2, side == 0 ? 2 : 0, 1);
    const int px = side == 0 ? 18 : 153;
    for (int bar = 0; bar < 2; ++bar) {
      fillRect(c, px + bar * 6, 91, 4, 18, pal::ink);
      fillRect(c, px + bar * 6 + 1, 92, 2, 16, bar == 0 ? pal::gold : pal::goldDeep);
    }
  }
  return c;
}
