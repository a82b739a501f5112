// Screen copies, box comparisons and font strips for the drawing tests.
#include "support/pixels.h"

#include "assets/registry.h"
#include "common/system.h"

// Locks a surface only when SDL asks for it: the screen on the dummy driver needs none, and a picture may be read
// while another thread draws on it.
static void lock(SDL_Surface* surface) {
  if (SDL_MUSTLOCK(surface)) SDL_LockSurface(surface);
}
static void unlock(SDL_Surface* surface) {
  if (SDL_MUSTLOCK(surface)) SDL_UnlockSurface(surface);
}

SDL_Surface* copyOfScreen() { return SDL_ConvertSurface(screen, screen->format, SDL_SWSURFACE); }

// Pixel (x, y) lands at index y * width + x: on a screen 240 wide, (5, 2) is entry 485.
std::vector<uint32_t> screenPixels() {
  std::vector<uint32_t> pixels;
  lock(screen);
  for (int y = 0; y < screen->h; ++y)
    for (int x = 0; x < screen->w; ++x) pixels.push_back(readPixel(screen, x, y));
  unlock(screen);
  return pixels;
}

int differingPixels(SDL_Surface* a, int ax, int ay, SDL_Surface* b, int bx, int by, int w, int h) {
  int differ = 0;
  lock(a);
  // Both boxes may lie on one surface, which is then locked and unlocked once.
  if (b != a) lock(b);
  // Each mismatch adds 1. Raw pixel values are compared, so equal colours in different formats
  // would count as different. The boxes are not clipped here.
  for (int dy = 0; dy < h; ++dy)
    for (int dx = 0; dx < w; ++dx) differ += readPixel(a, ax + dx, ay + dy) != readPixel(b, bx + dx, by + dy);
  if (b != a) unlock(b);
  unlock(a);
  return differ;
}

int differingPixels(SDL_Surface* a, SDL_Surface* b, int x, int y, int w, int h) {
  return differingPixels(a, x, y, b, x, y, w, h);
}

bool sameAsPicture(SDL_Surface* picture, int x, int y, int w, int h) {
  // An empty box has no differing pixels and so counts as the same.
  return differingPixels(screen, picture, x, y, w, h) == 0;
}

int pixelsOtherThan(SDL_Surface* surface, uint32_t colour, int x, int y, int w, int h) {
  int other = 0;
  lock(surface);
  for (int py = y; py < y + h; ++py)
    for (int px = x; px < x + w; ++px) other += readPixel(surface, px, py) != colour;
  unlock(surface);
  return other;
}

SDL_Surface* fontStrip(const std::string& row0, int height) {
  SDL_Surface* strip = SDL_CreateRGBSurface(SDL_SWSURFACE, static_cast<int>(row0.size()), height, 32, 0xff0000, 0xff00,
                                            0xff, 0xff000000);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < strip->w; ++x) {
      // For row0 "mxxm" and height 3, row 0 becomes marker, ink, ink, marker, and rows 1 and 2
      // become paper, ink, ink, paper.
      const bool run = row0[x] != 'm';
      // The pitch is in bytes and may include padding, so it is divided by the 4 bytes of a pixel
      // instead of using the width.
      static_cast<uint32_t*>(strip->pixels)[y * strip->pitch / 4 + x] =
          run ? kStripInk : (y == 0 ? kStripMarker : kStripPaper);
    }
  return strip;
}
