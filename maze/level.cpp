// Starting levels, the order of levels, and reading maze files.
#include "maze/level.h"

#include <cstdio>

#include "assets/registry.h"
#include "maze/maze.h"
#include "play/ghosts.h"
#include "play/records.h"

bool mazeFilePath(char* path, uint8_t levelIndex) {
  char folder[kPathCapacity], name[16];
  std::snprintf(name, sizeof name, "map%.2d", levelIndex + 1);
  return dataFolderPath(folder, sizeof folder) && joinPath(path, kPathCapacity, folder, name);
}

bool mazeFileExists(uint8_t levelIndex) {
  char path[kPathCapacity];
  if (!mazeFilePath(path, levelIndex)) return false;
  FILE* file = std::fopen(path, "r");
  if (file == nullptr) return false;
  // Some systems open a folder for reading as if it were a file; the first read then fails. A folder
  // named like a maze file is no maze file, so it ends the sequence as a missing file does.
  std::fgetc(file);
  const bool readable = !std::ferror(file);
  std::fclose(file);
  return readable;
}

void loadMazeFile(uint8_t levelIndex) {
  // One buffer, reused for every file; read a little more than a maze so a longer file shows itself.
  static char buffer[kMazeFileBufferBytes];
  char path[kPathCapacity];
  FILE* file = mazeFilePath(path, levelIndex) ? std::fopen(path, "rb") : nullptr;
  size_t length = 0;
  if (file != nullptr) {
    length = std::fread(buffer, 1, sizeof buffer, file);
    std::fclose(file);
  }
  loadMazeBytes(levelIndex, buffer, length);
}

void loadMazeBytes(uint8_t levelIndex, const char* bytes, size_t length) {
  // A file of the right length but short of maze characters is refused like one of the wrong length,
  // so the parser never runs past the bytes read.
  if (length == kMazeFileBytes && mazeCharacterCount(bytes, length) >= static_cast<size_t>(kMazeTextCells)) {
    parseMazeBytes(bytes, length);
  } else {
    parseMazeText(builtinMazes[levelIndex % kBuiltinMazeCount]);
  }
}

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
