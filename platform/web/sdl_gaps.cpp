// The SDL 1.2 calls the game makes that the browser's SDL layer leaves out or only pretends to do, made whole here:
// the key colour, the display format, blits that say what they drew, the periodic timer and the delay that runs it.
#include <SDL.h>
#include <emscripten.h>

#include <cstdint>

#include "platform/clock.h"
#include "platform/web/page.h"
#include "platform/web/sdl_gaps.h"

// A canvas has no key colour: the key's pixels are made see-through instead, once, when the key is set. Pictures
// are 32-bit RGBA on the web, so only the pictures' own key pixels match.
extern "C" int SDL_SetColorKey(SDL_Surface* surface, int flag, Uint32 key) {
  if (surface == nullptr) return -1;
  if ((flag & SDL_SRCCOLORKEY) == 0) {
    surface->flags &= ~SDL_SRCCOLORKEY;
    return 0;
  }
  surface->flags |= SDL_SRCCOLORKEY;
  const SDL_PixelFormat* format = surface->format;
  if (format->BytesPerPixel != 4 || SDL_LockSurface(surface) != 0) return 0;
  const Uint32 colour = format->Rmask | format->Gmask | format->Bmask;
  for (int y = 0; y < surface->h; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(surface->pixels) + y * surface->pitch);
    for (int x = 0; x < surface->w; ++x)
      if ((row[x] & colour) == (key & colour)) row[x] &= ~format->Amask;
  }
  SDL_UnlockSurface(surface);
  return 0;
}

// The layer numbers its file streams from 0 up, and the first stream would be 0, the null pointer the game takes
// for a file that cannot be opened: stream 0 is taken once, before the game opens any, and never given back.
static const SDL_RWops* const kStreamZero = SDL_RWFromFile("", "rb");

// Every canvas surface has the page's one format; the copy keeps the see-through pixels of a keyed picture.
extern "C" SDL_Surface* SDL_DisplayFormat(SDL_Surface* surface) { return SDL_DisplayFormatAlpha(surface); }

// SDL 1.2's blit clips the rectangles to both surfaces and writes what it drew back into the destination
// rectangle (the font advances by that width); the page's layer only draws. The clipping is done here as SDL 1.2
// does it, and the page's layer draws the clipped part. The game never narrows a surface's clipping rectangle, so
// the destination clips to the whole surface.
extern "C" int SDL_UpperBlit(SDL_Surface* src, const SDL_Rect* srcrect, SDL_Surface* dst, SDL_Rect* dstrect) {
  if (src == nullptr || dst == nullptr) return -1;
  SDL_Rect whole = {0, 0, dst->w, dst->h};
  SDL_Rect* to = dstrect != nullptr ? dstrect : &whole;
  int srcx = 0, srcy = 0, w = src->w, h = src->h;
  if (srcrect != nullptr) {
    srcx = srcrect->x;
    w = srcrect->w;
    if (srcx < 0) {
      w += srcx;
      to->x -= srcx;
      srcx = 0;
    }
    if (src->w - srcx < w) w = src->w - srcx;
    srcy = srcrect->y;
    h = srcrect->h;
    if (srcy < 0) {
      h += srcy;
      to->y -= srcy;
      srcy = 0;
    }
    if (src->h - srcy < h) h = src->h - srcy;
  }
  int over = -to->x;  // the destination's left edge
  if (over > 0) {
    w -= over;
    to->x += over;
    srcx += over;
  }
  over = to->x + w - dst->w;
  if (over > 0) w -= over;
  over = -to->y;
  if (over > 0) {
    h -= over;
    to->y += over;
    srcy += over;
  }
  over = to->y + h - dst->h;
  if (over > 0) h -= over;
  if (w <= 0 || h <= 0) {
    to->w = to->h = 0;
    return 0;
  }
  to->w = w;
  to->h = h;
  SDL_Rect part = {srcx, srcy, w, h};
  return EM_ASM_INT({ return SDL.blitSurface($0, $1, $2, $3, false); }, src, &part, dst, to);
}

// The one periodic timer has no thread of its own on the page: it is the pass timer (platform/clock.h), which runs
// every stage due at each of the game's waits, each counting from when the last was due.
extern "C" int SDL_SetTimer(Uint32 interval, SDL_OldTimerCallback callback) {
  platform::setPassTimer(interval, callback);
  return 0;
}

void sleepOnPage(uint32_t ms) {
  platform::runPassTimer();
  emscripten_sleep(ms);
  platform::runPassTimer();
}

void sleepOnPageUntilInput(uint32_t ms) {
  platform::runPassTimer();
  awaitPageEvent(ms, 0);
  platform::runPassTimer();
}

// The game's own delays (the frame pace, the death animation's pauses), noted for the page's frame-pace figures.
extern "C" void SDL_Delay(Uint32 ms) {
  notePageWait(ms);
  sleepOnPage(ms);
}
