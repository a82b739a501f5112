// Fuzz target: the bytes of a maze file, handed to the maze file reader in memory for level index 20. The grid
// must be the file's maze when the bytes form a usable maze file and the first built-in maze otherwise; then a
// few steps of the player and the ghosts run on it. Also feeds the bytes straight to the parser.
#include <cstring>
#include <string>

#include "assets/sound.h"
#include "common/records.h"
#include "fuzz_checks.h"
#include "maze/files.h"
#include "maze/maze.h"
#include "platform/scripted/clock.h"
#include "play/ghosts.h"
#include "play/level.h"
#include "play/modes.h"
#include "play/player.h"

namespace {

constexpr uint8_t kFileLevel = 20;  // the level of data/map21; its fallback is built-in maze 20 % 20 = 0

// The cell code a maze character must leave in the grid.
uint8_t expectedCode(char c) {
  switch (c) {
    case '*': return CELL_WALL;
    case '.': return CELL_DOT;
    case 'o': return CELL_ENERGIZER;
    case 'F': return CELL_FRUIT;
    case 'E': return CELL_PORTAL_E;
    case 'W': return CELL_PORTAL_W;
    case 'S': return CELL_PORTAL_S;
    case 'N': return CELL_PORTAL_N;
    default: return CELL_EMPTY;
  }
}

bool isPortal(char c) { return c == 'E' || c == 'W' || c == 'S' || c == 'N'; }

bool knownCode(uint8_t code) {
  switch (code) {
    case CELL_EMPTY:
    case CELL_WALL:
    case CELL_DOT:
    case CELL_ENERGIZER:
    case CELL_FRUIT:
    case CELL_PORTAL_E:
    case CELL_PORTAL_W:
    case CELL_PORTAL_S:
    case CELL_PORTAL_N: return true;
    default: return false;
  }
}

// Odd cells are never set, and every cell holds one of the codes the readers of the grid know.
void checkGridShape() {
  for (int x = 0; x < kMazeWidth; ++x)
    for (int y = 0; y < kMazeHeight; ++y) {
      FUZZ_CHECK(knownCode(mazeGrid[x][y]));
      if (x % 2 != 0 || y % 2 != 0) FUZZ_CHECK(mazeGrid[x][y] == CELL_EMPTY);
    }
}

// The maze characters of a text in reading order: carriage returns and line feeds skipped, at most 1517.
std::string mazeCharacters(const char* bytes, size_t length) {
  std::string cells;
  cells.reserve(kMazeTextCells);
  for (size_t i = 0; i < length && cells.size() < static_cast<size_t>(kMazeTextCells); ++i)
    if (bytes[i] != '\r' && bytes[i] != '\n') cells.push_back(bytes[i]);
  return cells;
}

// The grid, counters, portals and start positions that a parse of these maze characters must give, on top of
// the positions the records held before (a text without P or without a ghost's home leaves them).
void checkParsed(const std::string& cells, int16_t playerX, int16_t playerY, const int16_t homes[kGhostCount][2]) {
  uint32_t dots = 0;
  int portalCount = 0;
  bool fruit = false;
  int16_t px = playerX, py = playerY;
  int16_t hx[kGhostCount], hy[kGhostCount];
  for (int i = 0; i < kGhostCount; ++i) hx[i] = homes[i][0], hy[i] = homes[i][1];
  uint8_t firstX = 255, firstY = 255, secondX = 255, secondY = 255;
  for (size_t i = 0; i < cells.size(); ++i) {
    const char c = cells[i];
    const uint8_t x = static_cast<uint8_t>(2 * (i % kMazeTextColumns)),
                  y = static_cast<uint8_t>(2 * (i / kMazeTextColumns));
    FUZZ_CHECK(mazeGrid[x][y] == expectedCode(c));
    if (c == '.') ++dots;
    if (c == 'F') fruit = true;
    if (c == 'P') px = x, py = y;
    if (c >= '0' && c <= '3') hx[c - '0'] = x, hy[c - '0'] = y;
    if (isPortal(c)) {
      if (portalCount++ == 0)
        firstX = x, firstY = y;
      else
        secondX = x, secondY = y;
    }
  }
  FUZZ_CHECK(gameState.dotCount == dots);
  FUZZ_CHECK(gameState.dotsEaten == 0);
  FUZZ_CHECK(gameState.fruitShown == 0);
  FUZZ_CHECK(gameState.fruitLevel == (fruit ? gameState.levelIndex : 255));
  FUZZ_CHECK(portals.firstX == firstX && portals.firstY == firstY);
  FUZZ_CHECK(portals.secondX == secondX && portals.secondY == secondY);
  FUZZ_CHECK(player.startX == px && player.startY == py && player.x == px && player.y == py);
  for (int i = 0; i < kGhostCount; ++i) {
    FUZZ_CHECK(ghosts[i].homeX == hx[i] && ghosts[i].homeY == hy[i]);
    FUZZ_CHECK(ghosts[i].x == hx[i] && ghosts[i].y == hy[i]);  // resetGhost put them home
    FUZZ_CHECK(ghostMode(i) == GHOST_NORMAL);
  }
}

bool onGrid(int x, int y) { return x >= 0 && x < kMazeWidth && y >= 0 && y < kMazeHeight; }

// Dots and energizers on the grid: while more than one is left, a single step cannot clear the maze, and the step
// never reaches the level-up wait, which needs a screen.
int itemsLeft() {
  int items = 0;
  for (const auto& column : mazeGrid)
    for (uint8_t cell : column) items += cell == CELL_DOT || cell == CELL_ENERGIZER;
  return items;
}

// The player steps the ways the input names and the ghosts roam, a few frames long.
void playSomeFrames(const uint8_t* data, size_t size) {
  // A step eats at most one cell, so the count taken before play, less one per step, never overstates what is
  // left (and saves scanning the grid every frame).
  int items = itemsLeft();
  for (size_t frame = 0; frame < 24; ++frame) {
    const uint8_t direction = size > 0 ? data[(frame * 131) % size] % 4 : DIR_LEFT;
    if (items > 1 && canMove(direction)) {
      movePlayer(direction);
      --items;
    }
    FUZZ_CHECK(onGrid(player.x, player.y));
    stepGhosts();
    ++gameState.frameCounter;
    for (int i = 0; i < kGhostCount; ++i) FUZZ_CHECK(onGrid(ghosts[i].x, ghosts[i].y));
    platform::scripted::advance(700);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  soundVolume = 0;                                // no system sound player threads for energizers
  platform::useClock(platform::scripted::clock);  // the frightened timer runs on time the target lets pass
  stopFrightenedTimer();

  // Every input starts from the records a fresh program has, so a replay gives what the fuzzer saw.
  player.x = player.y = player.startX = player.startY = 0;
  for (GhostRecord& ghost : ghosts) ghost.x = ghost.y = ghost.homeX = ghost.homeY = 0;
  gameState.frameCounter = 0;
  const int16_t noHomes[kGhostCount][2] = {};

  // What startLevel does for a level whose maze file exists, with the file's bytes already in memory.
  const char* bytes = reinterpret_cast<const char*>(data);
  clearMaze(kFileLevel);
  loadMazeBytes(kFileLevel, bytes, size);
  resetForLevel(kFileLevel);
  for (int i = 0; i < kGhostCount; ++i) resetGhost(i);
  FUZZ_CHECK(gameState.levelIndex == kFileLevel);  // a refused file still plays as level 20
  checkGridShape();
  const std::string fileCells = mazeCharacters(bytes, size);
  const bool usable =
      size == static_cast<size_t>(kMazeFileBytes) && fileCells.size() == static_cast<size_t>(kMazeTextCells);
  static const std::string fallbackCells = mazeCharacters(builtinMazes[0], kMazeTextCells);
  checkParsed(usable ? fileCells : fallbackCells, 0, 0, noHomes);

  // Play only on the file's own maze: the fallback is the same built-in maze every time, which the play tests cover.
  if (usable) {
    playSomeFrames(data, size);
    stopFrightenedTimer();
  }

  // The parser on its own, over whatever the bytes are (the input buffer is exactly the input's size, under the
  // fuzzer and in the corpus replay alike): it places the maze characters they hold, up to 1517, and stops there.
  clearMaze(kFileLevel);
  player.x = player.y = player.startX = player.startY = 0;
  for (GhostRecord& ghost : ghosts) ghost.x = ghost.y = ghost.homeX = ghost.homeY = 0;
  parseMazeBytes(bytes, size);
  checkGridShape();
  checkParsed(fileCells, 0, 0, noHomes);
  FUZZ_CHECK(mazeCharacterCount(bytes, size) >= fileCells.size());
  return 0;
}
