// Screen copies, box comparisons and font strips for the drawing tests.
#include "support/pixels.h"

#include "assets/registry.h"
#include "common/system.h"

SDL_Surface* copyOfScreen() { return SDL_ConvertSurface(screen, screen->format, SDL_SWSURFACE); }

std::vector<uint32_t> screenPixels() {
  std::vector<uint32_t> pixels;
  SDL_LockSurface(screen);
  for (int y = 0; y < screen->h; ++y)
    for (int x = 0; x < screen->w; ++x) pixels.push_back(readPixel(screen, x, y));
  SDL_UnlockSurface(screen);
  return pixels;
}

int differingPixels(SDL_Surface* a, int ax, int ay, SDL_Surface* b, int bx, int by, int w, int h) {
  int differ = 0;
  SDL_LockSurface(a);
  if (b != a) SDL_LockSurface(b);
  for (int dy = 0; dy < h; ++dy)
    for (int dx = 0; dx < w; ++dx) differ += readPixel(a, ax + dx, ay + dy) != readPixel(b, bx + dx, by + dy);
  if (b != a) SDL_UnlockSurface(b);
  SDL_UnlockSurface(a);
  return differ;
}

int differingPixels(SDL_Surface* a, SDL_Surface* b, int x, int y, int w, int h) {
  return differingPixels(a, x, y, b, x, y, w, h);
}

bool sameAsPicture(SDL_Surface* picture, int x, int y, int w, int h) {
  return differingPixels(screen, picture, x, y, w, h) == 0;
}

int pixelsOtherThan(SDL_Surface* surface, uint32_t colour, int x, int y, int w, int h) {
  int other = 0;
  SDL_LockSurface(surface);
  for (int py = y; py < y + h; ++py)
    for (int px = x; px < x + w; ++px) other += readPixel(surface, px, py) != colour;
  SDL_UnlockSurface(surface);
  return other;
}

SDL_Surface* fontStrip(const std::string& row0, int height) {
  SDL_Surface* strip = SDL_CreateRGBSurface(SDL_SWSURFACE, static_cast<int>(row0.size()), height, 32, 0xff0000,
                                            0xff00, 0xff, 0xff000000);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < strip->w; ++x) {
      const bool run = row0[x] != 'm';
      static_cast<uint32_t*>(strip->pixels)[y * strip->pitch / 4 + x] =
          run ? kStripInk : (y == 0 ? kStripMarker : kStripPaper);
    }
  return strip;
}
