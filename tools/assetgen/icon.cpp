// The game's icon: the hero mid-snap on a rounded night-blue tile. The window's, 32 x 32, readable in a task bar,
// the desktop's icon theme sizes and the web page's, drawn from the same shapes.
#include <algorithm>
#include <cmath>

#include "art.h"

Canvas makeIcon() {
  Canvas c = makeCanvas(32, 32, kKey);
  gradientRoundRect(c, 0, 0, 32, 32, 7, rgb(0x2a3a8c), rgb(0x141c4a));
  frameRoundRect(c, 0, 0, 32, 32, 7, rgb(0x6a86ff));
  drawHero(c, 16.5, 16.5, 11.5, 1, 0.8);
  return c;
}

Canvas makeIconAt(int size) {
  // Every length of the 32-pixel drawing scaled by size / 32; the frame keeps a 32nd of the tile's width.
  const double scale = size / 32.0;
  const int radius = static_cast<int>(std::lround(7 * scale)), rim = std::max(1, static_cast<int>(std::lround(scale)));
  Canvas c = makeCanvas(size, size, kKey);
  fillRoundRect(c, 0, 0, size, size, radius, rgb(0x6a86ff));
  gradientRoundRect(c, rim, rim, size - 2 * rim, size - 2 * rim, std::max(1, radius - rim), rgb(0x2a3a8c),
                    rgb(0x141c4a));
  drawHero(c, 16.5 * scale, 16.5 * scale, 11.5 * scale, 1, 0.8);
  return c;
}

Canvas makeFullBleedIconAt(int size, double heroShare) {
  // The tile's gradient over the whole square, no rim or rounded corners: the phone cuts its own shape from it.
  Canvas c = makeCanvas(size, size, kKey);
  gradientRoundRect(c, 0, 0, size, size, 0, rgb(0x2a3a8c), rgb(0x141c4a));
  drawHero(c, size * 16.5 / 32, size * 16.5 / 32, size * heroShare, 1, 0.8);
  return c;
}
