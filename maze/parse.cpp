// The maze text parser and the per-maze reset.
#include <cstdint>
#include <cstring>

#include "common/records.h"
#include "maze/files.h"
#include "maze/maze.h"

uint8_t mazeGrid[kMazeWidth][kMazeHeight];
PortalPair portals;

static void placePortal(uint8_t x, uint8_t y) {
  if (portals.firstX == 255) {
    portals.firstX = x;
    portals.firstY = y;
  } else {  // a third portal overwrites the second
    portals.secondX = x;
    portals.secondY = y;
  }
}

PortalExit portalExit(int x, int y) {
  const bool fromFirst = x == portals.firstX && y == portals.firstY;
  return fromFirst ? PortalExit{portals.secondX, portals.secondY, 2} : PortalExit{portals.firstX, portals.firstY, 1};
}

// What one maze character does to cell (x, y).
static void applyCharacter(char c, uint8_t x, uint8_t y) {
  uint8_t& cell = mazeGrid[x][y];
  switch (c) {
    case '*': cell = CELL_WALL; break;
    case '.':
      cell = CELL_DOT;
      ++gameState.dotCount;
      break;
    case 'o': cell = CELL_ENERGIZER; break;
    case 'F':
      cell = CELL_FRUIT;
      gameState.fruitLevel = gameState.levelIndex;
      break;
    case 'E':
      cell = CELL_PORTAL_E;
      placePortal(x, y);
      break;
    case 'W':
      cell = CELL_PORTAL_W;
      placePortal(x, y);
      break;
    case 'S':
      cell = CELL_PORTAL_S;
      placePortal(x, y);
      break;
    case 'N':
      cell = CELL_PORTAL_N;
      placePortal(x, y);
      break;
    case 'P':
      player.x = player.startX = x;
      player.y = player.startY = y;
      cell = CELL_EMPTY;
      break;
    case '0':
    case '1':
    case '2':
    case '3': {
      GhostRecord& ghost = ghosts[c - '0'];
      ghost.x = ghost.homeX = x;
      ghost.y = ghost.homeY = y;
      cell = CELL_EMPTY;
      break;
    }
    default: cell = CELL_EMPTY; break;  // space, '-' (the ghost-house door) and anything else
  }
}

// Every character is placed, a zero byte too: the count of placed cells alone ends the text.
void parseMazeBytes(const char* bytes, size_t length) {
  size_t at = 0;
  for (int r = 0; r < kMazeTextRows; ++r) {
    for (int c = 0; c < kMazeTextColumns; ++c) {
      while (at < length && (bytes[at] == '\r' || bytes[at] == '\n')) ++at;
      if (at >= length) return;
      applyCharacter(bytes[at++], static_cast<uint8_t>(2 * c), static_cast<uint8_t>(2 * r));
    }
  }
}

// A built-in text has no length to go by: the parser takes characters until it has placed 1517 of them, and a
// zero byte among them is one more empty cell, not the end of the text.
void parseMazeText(const char* text) { parseMazeBytes(text, SIZE_MAX); }

size_t mazeCharacterCount(const char* bytes, size_t length) {
  size_t count = 0;
  for (size_t i = 0; i < length; ++i)
    if (bytes[i] != '\r' && bytes[i] != '\n') ++count;
  return count;
}

void clearMaze(uint8_t levelIndex) {
  gameState.levelIndex = levelIndex;
  std::memset(mazeGrid, CELL_EMPTY, sizeof mazeGrid);
  portals = PortalPair{255, 255, 255, 255};
  for (int i = 0; i < kGhostCount; ++i) setGhostMode(i, GHOST_NORMAL);
  gameState.fruitShown = 0;
  gameState.fruitLevel = 255;
  gameState.dotCount = 0;
  gameState.dotsEaten = 0;
}

void loadMaze(uint8_t levelIndex) {
  clearMaze(levelIndex);
  if (levelIndex < kBuiltinMazeCount) {
    parseMazeText(builtinMazes[levelIndex]);
  } else {
    loadMazeFile(levelIndex);
  }
}
