// Pixels for the drawing tests: copies of the screen, comparisons of surfaces box by box, and made-up font strips.
#pragma once
#include <SDL.h>

#include <cstdint>
#include <string>
#include <vector>

// A copy of the screen as it is now, in its format, to draw the expected picture on or to compare with later.
// The caller frees it.
SDL_Surface* copyOfScreen();
// Every screen pixel, row after row.
std::vector<uint32_t> screenPixels();

// Pixels of a's w x h box at (ax, ay) that differ from b's box at (bx, by); the surfaces share a format.
int differingPixels(SDL_Surface* a, int ax, int ay, SDL_Surface* b, int bx, int by, int w, int h);
// The same for the same box of both.
int differingPixels(SDL_Surface* a, SDL_Surface* b, int x, int y, int w, int h);
// Whether the screen and a picture in its format agree over the w x h box at (x, y).
bool sameAsPicture(SDL_Surface* picture, int x, int y, int w, int h);
// Pixels of the w x h box at (x, y) of a surface that are not the given colour.
int pixelsOtherThan(SDL_Surface* surface, uint32_t colour, int x, int y, int w, int h);

// A 32-bit font strip whose marker row (row 0) follows the pattern: 'm' a marker pixel, anything else a pixel of a
// glyph's run. Every row below is ink under the runs and paper under the markers, so the paper at the bottom left
// is the transparent colour.
SDL_Surface* fontStrip(const std::string& row0, int height);
constexpr uint32_t kStripMarker = 0xff0000ff, kStripInk = 0xffffffff, kStripPaper = 0xff000000;
