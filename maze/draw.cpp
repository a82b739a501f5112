// Drawing the maze from its grid.
#include "maze/draw.h"

#include "assets/registry.h"
#include "play/records.h"

static SurfaceHandle brickImage;
static SurfaceHandle energizerImage;

void loadMazeImages() {
  brickImage = registerImage("brickpoint.png", true, true);
  energizerImage = registerImage("energizer.png", true, true);
}

void drawMaze() {}

Rect fruitSourceRect() {
  return Rect{static_cast<int16_t>((gameState.levelIndex % 10) * 19), 0, 19, 19};
}
