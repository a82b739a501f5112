// Starting levels and the order of levels.
#include "play/level.h"

#include "common/records.h"
#include "maze/files.h"
#include "maze/maze.h"
#include "play/ghosts.h"

void resetForLevel(uint8_t levelIndex) {
  player.facing = DIR_RIGHT;
  player.wanted = DIR_RIGHT;
  player.mouthFrame = 1;
  player.passCounter = 0;
  player.stepDivisor = 3;
  player.portalLatch = 0;
  if (levelIndex == 0) {
    gameState.score = 0;
    gameState.lives = 3;
  }
}

void startLevel(uint8_t levelIndex) {
  if (levelIndex >= kBuiltinMazeCount && !mazeFileExists(levelIndex)) levelIndex = 0;
  loadMaze(levelIndex);
  resetForLevel(levelIndex);
  for (int i = 0; i < kGhostCount; ++i) resetGhost(i);
}

bool nextLevelIfCleared() {
  for (const auto& column : mazeGrid)
    for (uint8_t cell : column)
      if (cell == CELL_DOT || cell == CELL_ENERGIZER) return false;
  const uint8_t level = gameState.levelIndex;
  // Level 255 is the last a byte can name: after it the sequence ends like any other.
  if (level < kBuiltinMazeCount - 1 || (level < 255 && mazeFileExists(static_cast<uint8_t>(level + 1)))) {
    startLevel(static_cast<uint8_t>(level + 1));
    return true;
  }
  const int32_t score = gameState.score;
  startLevel(0);
  gameState.score = score;
  return true;
}
