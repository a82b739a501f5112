// Placeholders until the play subsystem lands; replaced file by file.
#include <SDL.h>

#include "app/app.h"
#include "assets/registry.h"
#include "play/ghosts.h"
#include "play/loop.h"
#include "play/modes.h"
#include "play/playfield.h"


// Overwrites whatever mode is there, even one the timer callback has just stored.
void setGhostMode(int ghost, GhostMode mode) { ghosts[ghost].mode.store(mode); }
void drawPlayField() { SDL_BlitSurface(surfaceOf(backgroundImage), nullptr, screen, nullptr); }
void redrawAndWait() {
  drawPlayField();
  SDL_Flip(screen);
  waitForTap();
}
void playLoop() {
  for (;;) {
    drawPlayField();
    SDL_Flip(screen);
    // Comes on top of the drawing time, so a pass lasts longer than 15 ms.
    SDL_Delay(15);
  }
}
// Only the position goes home; the mode stays.
void resetGhost(int ghost) {
  ghosts[ghost].x = ghosts[ghost].homeX;
  ghosts[ghost].y = ghosts[ghost].homeY;
}
