// The proportional bitmap font: a picture strip whose top row marks where each character lies.
#pragma once
#include <cstdint>

#include "common/types.h"

struct SDL_Surface;

constexpr int kFontSlots = 5;

struct FontRecord {
  SDL_Surface* strip;  // as loaded, not converted: marker and key are raw pixels of its own format
  Rect glyphs[256];    // part of the strip for each code; all zero where the strip has no character
};

// The one font every text of the game is drawn with; loadMenuAssets sets it.
extern FontHandle gameFont;

// Scans "font01.png"-style strips: runs in row 0 become codes 33, 34, ...; kNoHandle after five fonts.
FontHandle loadFont(const char* name);
// Builds a font from a strip the caller hands over (the registry then owns it). Used by loadFont and tests.
FontHandle addFontStrip(SDL_Surface* strip);
// The scan behind addFontStrip, on the strip's marker row in memory: `width` pixels of `bytesPerPixel` bytes in
// the strip's own format. Runs of pixels that differ from the first become codes 33, 34, ... (wrapping after 255)
// `height` - 1 rows tall from row 1; the space is as wide as '!'; every other glyph is zero. Also fuzzed.
void scanFontStrip(const uint8_t* markerRow, int width, int bytesPerPixel, int height, Rect glyphs[256]);
// A font's strip and glyph table. Only the tests and the font fuzzer look; it stays here because the registry is
// private to its file.
const FontRecord& fontRecord(FontHandle font);

// Draws text with its first character's top-left at (x, y); returns the pen x after the last character.
int16_t drawText(FontHandle font, SDL_Surface* target, int16_t x, int16_t y, const char* text);
// Sum of the glyph widths, space included; clipping plays no part.
uint16_t textWidth(FontHandle font, const char* text);
// Draws one character; returns the width the blit actually drew (less when clipped, 0 outside).
uint16_t drawGlyph(const FontRecord& record, SDL_Surface* target, int16_t x, int16_t y, char c);

// Registry upkeep, called by clearRegistries and freeRegistries.
void clearFontRegistry();
void freeFontRegistry();
