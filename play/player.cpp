// The player's geometry against the maze cells, the step rule, and the step itself with eating and portals.
#include "play/player.h"

#include <algorithm>

#include "assets/sound.h"
#include "common/records.h"
#include "maze/maze.h"
#include "play/level.h"
#include "play/loop.h"
#include "play/media.h"
#include "play/modes.h"
#include "play/playfield.h"

// The 3 x 3 middle of a cell's 9 x 9 tile.
static Rect cellCore(int cx, int cy) {
  return Rect{static_cast<int16_t>(3 * cx + 12), static_cast<int16_t>(3 * cy + 40), 3, 3};
}

Rect playerRect() { return spriteRectAt(player.x, player.y); }

bool cellBlocksPlayerAt(int cx, int cy, int px, int py) {
  return rectsTouch(cellCore(cx, cy), spriteRectAt(px, py, 16));
}

bool cellTouchesPlayer(int cx, int cy) { return rectsTouch(cellCore(cx, cy), spriteRectAt(player.x, player.y, 15)); }

CellWindow cellsNearPlayer(int px, int py) {
  return CellWindow{std::max(px - 3, 0), std::min(px + 2, kMazeWidth - 1), std::max(py - 3, 0),
                    std::min(py + 2, kMazeHeight - 1)};
}

// Where one step in a direction would take the player; false for no direction or a target off the grid.
static bool stepTarget(uint8_t direction, int* nx, int* ny) {
  if (direction > DIR_DOWN) return false;
  *nx = static_cast<int16_t>(player.x + kStepX[direction]);
  *ny = static_cast<int16_t>(player.y + kStepY[direction]);
  return *nx >= 0 && *nx <= kMazeWidth - 1 && *ny >= 0 && *ny <= kMazeHeight - 1;
}

bool canMove(uint8_t direction) {
  int nx, ny;
  if (!stepTarget(direction, &nx, &ny)) return false;
  const CellWindow near = cellsNearPlayer(nx, ny);
  for (int cx = near.x0; cx <= near.x1; ++cx)
    for (int cy = near.y0; cy <= near.y1; ++cy)
      if (mazeGrid[cx][cy] == CELL_WALL && cellBlocksPlayerAt(cx, cy, nx, ny)) return false;
  return true;
}

// The whole grid read column by column would end on the touching cell with the largest x and, among
// those, the largest y; walking the same neighbourhood in the same order keeps the last one as well.
uint8_t hitCell(int* hx, int* hy) {
  uint8_t code = CELL_EMPTY;
  const CellWindow near = cellsNearPlayer(player.x, player.y);
  for (int cx = near.x0; cx <= near.x1; ++cx)
    for (int cy = near.y0; cy <= near.y1; ++cy)
      if (mazeGrid[cx][cy] != CELL_EMPTY && cellTouchesPlayer(cx, cy)) {
        code = mazeGrid[cx][cy];
        *hx = cx;
        *hy = cy;
      }
  return code;
}

static bool portalTouchesPlayer(uint8_t px, uint8_t py) { return px != 255 && py != 255 && cellTouchesPlayer(px, py); }

bool playerTouchesAPortal() {
  return portalTouchesPlayer(portals.firstX, portals.firstY) || portalTouchesPlayer(portals.secondX, portals.secondY);
}

// An ordinary step: the latch set by a portal jump lasts until the player has stepped clear of both portals.
static void stepTo(int nx, int ny) {
  player.x = static_cast<int16_t>(nx);
  player.y = static_cast<int16_t>(ny);
  if (!playerTouchesAPortal()) player.portalLatch = 0;
}

// The fruit shows from the dot that reaches half of the maze's dots and hides again past two thirds.
static void updateFruitWindow() {
  if (gameState.fruitLevel == 255) return;
  if (gameState.dotsEaten == gameState.dotCount / 2) gameState.fruitShown = 1;
  if (gameState.dotsEaten > (2 * gameState.dotCount) / 3) gameState.fruitShown = 0;
}

// Jumps to the partner of the portal at (hx, hy) and leaves it the way that portal's letter names.
static void enterPortal(uint8_t code, int hx, int hy) {
  const PortalExit partner = portalExit(hx, hy);
  if (partner.x == 255 || partner.y == 255) return;  // a lone portal holds the player until a step leads away
  player.x = partner.x;
  player.y = partner.y;
  player.facing = player.wanted = static_cast<uint8_t>(code - CELL_PORTAL_E);
  player.portalLatch = partner.latch;
}

void movePlayer(uint8_t direction) {
  int nx, ny;
  if (!stepTarget(direction, &nx, &ny)) return;
  int hx = 0, hy = 0;
  const uint8_t code = player.portalLatch == 0 ? hitCell(&hx, &hy) : static_cast<uint8_t>(CELL_EMPTY);
  switch (code) {
    case CELL_WALL: break;
    case CELL_DOT:
      player.x = static_cast<int16_t>(nx);
      player.y = static_cast<int16_t>(ny);
      mazeGrid[hx][hy] = CELL_EMPTY;
      gameState.score += kDotScore;
      ++gameState.dotsEaten;
      playSound(eatSound);
      updateFruitWindow();
      break;
    case CELL_ENERGIZER:
      player.x = static_cast<int16_t>(nx);
      player.y = static_cast<int16_t>(ny);
      mazeGrid[hx][hy] = CELL_EMPTY;
      gameState.score += kEnergizerScore;
      playSystemSound("energizer.wav");
      startFrightened();
      break;
    case CELL_PORTAL_E:
    case CELL_PORTAL_W:
    case CELL_PORTAL_S:
    case CELL_PORTAL_N: enterPortal(code, hx, hy); break;
    case CELL_FRUIT:
      if (gameState.fruitShown == 1 && gameState.fruitLevel != 255) {
        mazeGrid[hx][hy] = CELL_EMPTY;
        gameState.score += (gameState.levelIndex + 1) * 100;
        playSystemSound("energizer.wav");
      }
      stepTo(nx, ny);
      break;
    default: stepTo(nx, ny); break;
  }
  // Checked after every step, also one that a wall or a lone portal held back.
  if (nextLevelIfCleared()) {
    playSound(levelUpSound);
    dropPendingInput();
    stopFrightenedTimer();
    redrawAndWait(kMessageDeafMs);
  }
}
