// The player's geometry against the maze cells, and the step rule.
#include "play/player.h"

#include <algorithm>

#include "maze/maze.h"
#include "play/records.h"

// The 3 x 3 middle of a cell's 9 x 9 tile.
static Rect cellCore(int cx, int cy) {
  return Rect{static_cast<int16_t>(3 * cx + 12), static_cast<int16_t>(3 * cy + 40), 3, 3};
}

Rect playerRect() {
  return Rect{static_cast<int16_t>(3 * player.x + 4), static_cast<int16_t>(3 * player.y + 32), 19, 19};
}

bool cellBlocksPlayerAt(int cx, int cy, int px, int py) {
  const Rect box{static_cast<int16_t>(3 * px + 4), static_cast<int16_t>(3 * py + 32), 16, 16};
  return rectsTouch(cellCore(cx, cy), box);
}

bool cellTouchesPlayer(int cx, int cy) {
  const Rect box{static_cast<int16_t>(3 * player.x + 4), static_cast<int16_t>(3 * player.y + 32), 15, 15};
  return rectsTouch(cellCore(cx, cy), box);
}

// Only cells from 3 before to 2 after the player on each axis can touch its boxes; scanning that
// neighbourhood gives what a scan of the whole grid gives.
bool canMove(uint8_t direction) {
  if (direction > DIR_DOWN) return false;
  const int nx = static_cast<int16_t>(player.x + kStepX[direction]);
  const int ny = static_cast<int16_t>(player.y + kStepY[direction]);
  if (nx < 0 || nx > kMazeWidth - 1 || ny < 0 || ny > kMazeHeight - 1) return false;
  for (int cx = std::max(nx - 3, 0); cx <= std::min(nx + 2, kMazeWidth - 1); ++cx)
    for (int cy = std::max(ny - 3, 0); cy <= std::min(ny + 2, kMazeHeight - 1); ++cy)
      if (mazeGrid[cx][cy] == CELL_WALL && cellBlocksPlayerAt(cx, cy, nx, ny)) return false;
  return true;
}
