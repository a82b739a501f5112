// Fuzz target: a font strip. The first bytes choose the pixel depth and the size, the rest are the pixels. The
// marker-row scan, fed the row in memory, must find exactly the row's runs and keep every glyph inside the strip;
// the same strip as a picture must give the same font, and draw and measure any text without touching anything
// outside it.
#include <SDL.h>

#include <cstring>

#include "assets/font.h"
#include "fuzz_checks.h"
#include "support/lookups.h"

namespace {

constexpr int kHeaderBytes = 5;
constexpr int kSpace = 32;
constexpr int kMaxStripWidth = 1024;  // wide enough for more than 255 runs, so the codes wrap
constexpr int kMaxStripHeight = 48;
constexpr int kMaxPixelBytes = 4;

SDL_Surface* makeStrip(int bitsPerPixel, int width, int height) {
  switch (bitsPerPixel) {
    case 8: return SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, 8, 0, 0, 0, 0);
    case 16: return SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, 16, 0xF800, 0x07E0, 0x001F, 0);
    case 24: return SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, 24, 0xFF0000, 0x00FF00, 0x0000FF, 0);
    default:
      return SDL_CreateRGBSurface(SDL_SWSURFACE, width, height, 32, 0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000);
  }
}

// The raw value of pixel x of a row, read as the game's own pixel reader does (little-endian low bytes).
uint32_t pixelAt(const uint8_t* row, int bytesPerPixel, int x) {
  uint32_t value = 0;
  std::memcpy(&value, row + x * bytesPerPixel, bytesPerPixel);
  return value;
}

bool sameRect(const Rect& a, const Rect& b) { return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static SDL_Surface* const target = [] {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return static_cast<SDL_Surface*>(nullptr);
    return SDL_CreateRGBSurface(SDL_SWSURFACE, kScreenWidth, kScreenHeight, kScreenBits, 0xF800, 0x07E0, 0x001F, 0);
  }();
  FUZZ_CHECK(target != nullptr);
  if (size < kHeaderBytes) return 0;
  static const int depths[4] = {8, 16, 24, 32};
  const int bitsPerPixel = depths[data[0] % 4];
  const int bytesPerPixel = bitsPerPixel / 8;
  // A picture that loads always has at least one row and one column.
  const int width = 1 + (data[1] | data[2] << 8) % kMaxStripWidth;
  const int height = 1 + data[3] % kMaxStripHeight;
  const int16_t textX = static_cast<int16_t>(static_cast<int8_t>(data[4]) * 2);
  data += kHeaderBytes;
  size -= kHeaderBytes;

  // The pixel bytes fill the strip row by row, repeated when the input is short; the marker row comes first.
  static uint8_t pixels[kMaxStripHeight][kMaxStripWidth * kMaxPixelBytes];
  const size_t rowBytes = static_cast<size_t>(width) * bytesPerPixel;
  for (int y = 0; y < height; ++y)
    for (size_t i = 0; i < rowBytes; ++i) pixels[y][i] = size > 0 ? data[(y * rowBytes + i) % size] : 0;

  // The glyph table the marker row asks for: runs of non-marker pixels become codes 33, 34, ... (wrapping).
  Rect expected[256] = {};
  const uint32_t marker = pixelAt(pixels[0], bytesPerPixel, 0);
  uint8_t code = 33;
  for (int x = 0; x < width;) {
    if (pixelAt(pixels[0], bytesPerPixel, x) == marker) {
      ++x;
      continue;
    }
    int end = x;
    while (end < width && pixelAt(pixels[0], bytesPerPixel, end) != marker) ++end;
    expected[code++] =
        Rect{static_cast<int16_t>(x), 1, static_cast<uint16_t>(end - x), static_cast<uint16_t>(height - 1)};
    x = end;
  }
  expected[kSpace] = Rect{0, 0, expected[kSpace + 1].w, static_cast<uint16_t>(height)};  // as wide as '!'

  Rect glyphs[256];
  scanFontStrip(pixels[0], width, bytesPerPixel, height, glyphs);
  for (int c = 0; c < 256; ++c) {
    const Rect& glyph = glyphs[c];
    FUZZ_CHECK(sameRect(glyph, expected[c]));
    if (c == kSpace || glyph.w == 0) continue;
    FUZZ_CHECK(glyph.x > 0 && glyph.x + glyph.w <= width);  // x = 0 is always the marker
    FUZZ_CHECK(glyph.y == 1 && glyph.y + glyph.h == height);
  }

  // The same pixels as a picture make the same font.
  SDL_Surface* strip = makeStrip(bitsPerPixel, width, height);
  FUZZ_CHECK(strip != nullptr);
  for (int y = 0; y < height; ++y)
    std::memcpy(static_cast<uint8_t*>(strip->pixels) + y * strip->pitch, pixels[y], rowBytes);
  const FontHandle font = addFontStrip(strip);
  FUZZ_CHECK(font == 0);  // the registry is emptied after every input
  const FontRecord& record = fontRecord(font);
  FUZZ_CHECK(record.strip == strip);
  for (int c = 0; c < 256; ++c) FUZZ_CHECK(sameRect(record.glyphs[c], expected[c]));
  FUZZ_CHECK(fontHeight(font) == height - 1);

  // Every code once, drawn across a screen-sized target from an x the input picks, maybe off its left edge.
  char text[256];
  uint32_t width16 = 0;
  for (int c = 1; c < 256; ++c) {
    text[c - 1] = static_cast<char>(c);
    width16 += expected[c].w;
  }
  text[255] = '\0';
  FUZZ_CHECK(textWidth(font, text) == static_cast<uint16_t>(width16));
  int16_t x = textX;
  for (int c = 1; c < 256; ++c) {
    const char one[2] = {static_cast<char>(c), '\0'};
    const int16_t after = drawText(font, target, x, 10, one);
    // The pen moves by what the blit drew: never more than the glyph, never backwards.
    const uint16_t advance = static_cast<uint16_t>(after - x);
    FUZZ_CHECK(advance <= expected[c].w);
    x = after;
  }
  freeFontRegistry();  // frees the strip
  return 0;
}
