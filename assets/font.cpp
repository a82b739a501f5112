// Font strips: scanning the marker row into a glyph table, drawing and measuring text.
#include "assets/font.h"

#include <SDL.h>

#include <algorithm>
#include <cstring>

#include "assets/registry.h"

FontHandle gameFont = kNoHandle;

static FontRecord fontRegistry[kFontSlots];
static uint16_t fontRegistryCount;

FontHandle loadFont(const char* name) { return addFontStrip(loadImage(name, false, false)); }

void scanFontStrip(const uint8_t* markerRow, int width, int bytesPerPixel, int height, Rect glyphs[256]) {
  // Pixels compare by their bytes: the same bytes are the same raw value in any format.
  const auto isMarker = [&](int x) {
    return std::memcmp(markerRow + x * bytesPerPixel, markerRow, bytesPerPixel) == 0;
  };
  const uint16_t glyphHeight = static_cast<uint16_t>(height - 1);
  std::fill(glyphs, glyphs + 256, Rect{});
  uint8_t code = 33;  // the strip starts at '!'; codes wrap after 255 as the byte they are
  int x = 0;
  while (x < width) {
    if (isMarker(x)) {
      ++x;
      continue;
    }
    int end = x;
    while (end < width && !isMarker(end)) ++end;
    glyphs[code] = Rect{static_cast<int16_t>(x), 1, static_cast<uint16_t>(end - x), glyphHeight};
    x = end;
    ++code;
  }
  // The space is never drawn; it is as wide as '!' of this font.
  glyphs[uint8_t{' '}] = Rect{0, 0, glyphs[uint8_t{'!'}].w, static_cast<uint16_t>(height)};
}

FontHandle addFontStrip(SDL_Surface* strip) {
  if (fontRegistryCount >= kFontSlots) {
    SDL_FreeSurface(strip);
    return kNoHandle;
  }
  FontRecord& record = fontRegistry[fontRegistryCount];
  const bool locked = SDL_MUSTLOCK(strip) && SDL_LockSurface(strip) == 0;
  scanFontStrip(static_cast<const uint8_t*>(strip->pixels), strip->w, strip->format->BytesPerPixel, strip->h,
                record.glyphs);
  record.strip = strip;
  const uint32_t key = readPixel(strip, 0, strip->h - 1);
  if (locked) SDL_UnlockSurface(strip);
  SDL_SetColorKey(strip, SDL_SRCCOLORKEY, key);
  return fontRegistryCount++;
}

const FontRecord& fontRecord(FontHandle font) { return fontRegistry[font]; }

uint16_t drawGlyph(const FontRecord& record, SDL_Surface* target, int16_t x, int16_t y, char c) {
  const uint8_t code = static_cast<uint8_t>(c);
  const Rect& glyph = record.glyphs[code];
  if (code == ' ') return glyph.w;
  if (glyph.w == 0) return 0;
  SDL_Rect src = {glyph.x, glyph.y, glyph.w, glyph.h};
  SDL_Rect dst = {x, y, 0, 0};
  SDL_BlitSurface(record.strip, &src, target, &dst);
  return dst.w;  // what the blit drew after clipping
}

int16_t drawText(FontHandle font, SDL_Surface* target, int16_t x, int16_t y, const char* text) {
  const FontRecord& record = fontRegistry[font];
  for (const char* p = text; *p != '\0'; ++p) x = static_cast<int16_t>(x + drawGlyph(record, target, x, y, *p));
  return x;
}

uint16_t textWidth(FontHandle font, const char* text) {
  const FontRecord& record = fontRegistry[font];
  uint16_t width = 0;
  for (const char* p = text; *p != '\0'; ++p)
    width = static_cast<uint16_t>(width + record.glyphs[static_cast<uint8_t>(*p)].w);
  return width;
}

void clearFontRegistry() {
  for (FontRecord& record : fontRegistry) record.strip = nullptr;
}

void freeFontRegistry() {
  for (uint16_t i = 0; i < fontRegistryCount; ++i) SDL_FreeSurface(fontRegistry[i].strip);
  fontRegistryCount = 0;
}
