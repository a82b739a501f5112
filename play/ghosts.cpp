// The ghosts' path search and movement.
#include "play/ghosts.h"

#include <algorithm>

#include "maze/maze.h"
#include "play/records.h"

// A ghost needs its text cell and the eight around it free of walls: it walks the middle of 3-wide corridors.
bool isBlocked(int16_t x, int16_t y) {
  for (int cx = std::max(x - 2, 0); cx <= std::min(x + 2, kMazeWidth - 1); ++cx)
    for (int cy = std::max(y - 2, 0); cy <= std::min(y + 2, kMazeHeight - 1); ++cy)
      if (mazeGrid[cx][cy] == CELL_WALL) return true;
  return false;
}
