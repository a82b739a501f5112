// The maze grid, its cell codes and portals, the built-in maze texts and the maze text parser. The texts are in
// maze/builtin.cpp (builtinMazes), the grid, the portals and the parser in maze/parse.cpp.
#pragma once
#include <cstddef>
#include <cstdint>

#include "common/types.h"

// The fine grid: text column c, row r sits at (2c, 2r); odd cells are never set.
constexpr int kMazeWidth = 74;
constexpr int kMazeHeight = 82;
constexpr int kMazeTextColumns = 37;
constexpr int kMazeTextRows = 41;
constexpr int kMazeTextCells = kMazeTextColumns * kMazeTextRows;  // 1517
constexpr int kBuiltinMazeCount = 20;

enum CellCode : uint8_t {
  CELL_EMPTY = 0,
  CELL_WALL = 1,
  CELL_DOT = 7,
  CELL_ENERGIZER = 8,
  CELL_FRUIT = 9,
  CELL_PORTAL_E = 15,  // the player comes out of the partner going left
  CELL_PORTAL_W = 16,  // ... going right
  CELL_PORTAL_S = 17,  // ... going up
  CELL_PORTAL_N = 18,  // ... going down
};

constexpr uint8_t kDotScore = 50;
constexpr uint8_t kEnergizerScore = 100;

// Indexed [x][y]: the drawing walks x then y, and so does the player's hit-cell scan.
extern uint8_t mazeGrid[kMazeWidth][kMazeHeight];

// First and second portal cell in reading order; 255 where absent.
struct PortalPair {
  uint8_t firstX, firstY, secondX, secondY;
};
extern PortalPair portals;

// Where a jump through the portal at (x, y) comes out: the other portal, and the latch the jump sets
// (1 out of the first portal, 2 out of the second). x and y are 255 when the portal has no partner.
struct PortalExit {
  uint8_t x, y, latch;
};
PortalExit portalExit(int x, int y);

// A 19 x 19 sprite (player, ghost, fruit) standing on cell (x, y) has its top left corner at (3x + 4, 3y + 32);
// the player's smaller wall-test and eating boxes share that corner.
constexpr uint16_t kSpriteSize = 19;
constexpr Rect spriteRectAt(int x, int y, uint16_t size = kSpriteSize) {
  return Rect{static_cast<int16_t>(3 * x + 4), static_cast<int16_t>(3 * y + 32), size, size};
}

// The twenty built-in mazes, 1517 characters each, row after row.
extern const char* const builtinMazes[kBuiltinMazeCount];

// Clears everything that belongs to one maze and builds the grid for the level. Called by startLevel.
void loadMaze(uint8_t levelIndex);
// The clearing half of loadMaze: level index, grid, portals, ghost modes, fruit and dot counters.
// Also used by the maze checker before it parses a file.
void clearMaze(uint8_t levelIndex);
// Applies a built-in maze text to the grid: takes characters (carriage returns and line feeds skipped) until it
// has placed all 1517, looking for no end marker, so a zero byte among them is an empty cell. Called by loadMaze
// and by the maze file loader's fallback.
void parseMazeText(const char* text);
// The same for a buffer of known length: parsing also stops at its end. Called by the maze file loader.
void parseMazeBytes(const char* bytes, size_t length);
// How many maze characters (not carriage return or line feed) a buffer holds.
size_t mazeCharacterCount(const char* bytes, size_t length);
