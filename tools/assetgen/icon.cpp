// The window's icon: the hero mid-snap on a rounded night-blue tile, 32 x 32, readable in a task bar.
#include "art.h"

Canvas makeIcon() {
  Canvas c = makeCanvas(32, 32, kKey);
  gradientRoundRect(c, 0, 0, 32, 32, 7, rgb(0x2a3a8c), rgb(0x141c4a));
  frameRoundRect(c, 0, 0, 32, 32, 7, rgb(0x6a86ff));
  drawHero(c, 16.5, 16.5, 11.5, 1, 0.8);
  return c;
}
