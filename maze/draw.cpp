// Drawing the maze from its grid, every frame, and the level's fruit icon in the status line.
#include "maze/draw.h"

#include <SDL.h>

#include "assets/registry.h"
#include "common/records.h"
#include "maze/maze.h"

static SurfaceHandle brickImage = kNoHandle;
static SurfaceHandle energizerImage = kNoHandle;

// The status-line fruit icon sits left of the lives.
constexpr int16_t kFruitIconX = 70;
constexpr int16_t kFruitIconY = 294;

enum class TileImage : uint8_t { Brick, Energizer };

// How a cell is drawn: which picture, which part of it, and where relative to the cell's 9 x 9 tile at
// (3x + 9, 3y + 37). Neighbouring text cells are 6 pixels apart, so wall tiles overlap by 3 pixels and join
// into solid walls; the 13 x 13 energizer is centred on its tile.
struct TileLook {
  uint8_t code;
  TileImage image;
  Rect source;
  int8_t offsetX, offsetY;
};

constexpr TileLook kTileLooks[] = {
    {CELL_WALL, TileImage::Brick, Rect{9, 0, 9, 9}, 9, 37},
    {CELL_DOT, TileImage::Brick, Rect{0, 0, 9, 9}, 9, 37},
    {CELL_ENERGIZER, TileImage::Energizer, Rect{0, 0, 13, 13}, 7, 35},
};

// A refused registration leaves kNoHandle behind; drawing then skips that picture instead of reading
// past the registry.
static SDL_Surface* pictureOf(SurfaceHandle handle) { return handle == kNoHandle ? nullptr : surfaceOf(handle); }

void loadMazeImages() {
  brickImage = registerImage("brickpoint.png", true, true);
  energizerImage = registerImage("energizer.png", true, true);
}

void drawMaze() {
  SDL_Surface* const pictures[] = {pictureOf(brickImage), pictureOf(energizerImage)};
  SDL_Surface* const fruits = pictureOf(gameState.fruitImage);
  const Rect fruit = fruitSourceRect();
  // Column by column, top to bottom within each: where tiles overlap, the later cell covers the earlier.
  for (int x = 0; x < kMazeWidth; ++x) {
    for (int y = 0; y < kMazeHeight; ++y) {
      const uint8_t code = mazeGrid[x][y];
      if (code == CELL_EMPTY) continue;
      if (code == CELL_FRUIT) {
        // The fruit stands where a 19 x 19 sprite on this cell stands, and only while it is on show.
        const Rect at = spriteRectAt(x, y);
        if (gameState.fruitShown) blitPart(fruits, fruit, at.x, at.y);
        continue;
      }
      for (const TileLook& look : kTileLooks) {
        if (look.code != code) continue;
        blitPart(pictures[static_cast<int>(look.image)], look.source, 3 * x + look.offsetX, 3 * y + look.offsetY);
        break;
      }
    }
  }
  // The level's fruit in the status line, whether or not this maze has a fruit spot.
  blitPart(fruits, fruit, kFruitIconX, kFruitIconY);
}

Rect fruitSourceRect() { return Rect{static_cast<int16_t>((gameState.levelIndex % 10) * 19), 0, 19, 19}; }
