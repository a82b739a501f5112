// The ghosts' path search and movement.
#include "play/ghosts.h"

#include <algorithm>
#include <cstring>

#include "common/records.h"
#include "maze/maze.h"
#include "platform/platform.h"

PathGrid pathGrids[4];

// What the running search is looking for; only one search runs at a time, on the main thread.
static int16_t searchTargetX, searchTargetY;
static uint8_t searchGhost;

// A ghost needs its text cell and the eight around it free of walls: it walks the middle of 3-wide corridors.
bool isBlocked(int16_t x, int16_t y) {
  for (int cx = std::max(x - 2, 0); cx <= std::min(x + 2, kMazeWidth - 1); ++cx)
    for (int cy = std::max(y - 2, 0); cy <= std::min(y + 2, kMazeHeight - 1); ++cy)
      if (mazeGrid[cx][cy] == CELL_WALL) return true;
  return false;
}

void clearPathGrid(int ghost) { std::memset(pathGrids[ghost], 0, sizeof pathGrids[ghost]); }

// A plain exchange sort. Equal distances are never swapped, yet an unequal swap can carry a label past its
// equal partner, so ties do not keep their first order: the ghosts' choice of way depends on exactly this.
void sortDirections(uint16_t distances[4], uint8_t labels[4]) {
  for (int i = 0; i < 3; ++i)
    for (int j = i + 1; j < 4; ++j)
      if (distances[j] < distances[i]) {
        std::swap(distances[i], distances[j]);
        std::swap(labels[i], labels[j]);
      }
}

static bool insideGrid(int x, int y, uint8_t direction) {
  switch (direction) {
    case DIR_LEFT: return x >= 2;
    case DIR_RIGHT: return x + 2 <= kMazeWidth - 1;
    case DIR_UP: return y >= 2;
    default: return y + 2 <= kMazeHeight - 1;
  }
}

// One level of the search, waiting for the answer of the neighbour it is trying.
struct SearchFrame {
  int16_t x, y;
  uint8_t order[4];  // the directions, nearest to the target first
  uint8_t next;      // how many of them have been tried
};

// Every frame on the stack holds a distinct positive mark, and a search only reaches cells of one parity
// class (37 x 41 of them), so the stack never holds more than that many frames.
static SearchFrame searchStack[kMazeTextCells];

enum class Entry { Refused, Found, Opened };

// What a call of the search on (x, y) does before it turns to the neighbours.
static Entry enterCell(int16_t x, int16_t y, int16_t depth, SearchFrame* frame) {
  int16_t& mark = pathGrids[searchGhost][x][y];
  if (mark != 0) return Entry::Refused;
  if (x == searchTargetX && y == searchTargetY) {
    mark = depth;
    return Entry::Found;
  }
  if (isBlocked(x, y)) {
    mark = -1;
    return Entry::Refused;
  }
  mark = depth;
  const int dxl = x - 2 - searchTargetX, dxr = x + 2 - searchTargetX, dx = x - searchTargetX;
  const int dyu = y - 2 - searchTargetY, dyd = y + 2 - searchTargetY, dy = y - searchTargetY;
  uint16_t distances[4] = {static_cast<uint16_t>(dxl * dxl + dy * dy), static_cast<uint16_t>(dxr * dxr + dy * dy),
                           static_cast<uint16_t>(dx * dx + dyu * dyu), static_cast<uint16_t>(dx * dx + dyd * dyd)};
  frame->x = x;
  frame->y = y;
  frame->order[0] = DIR_LEFT;
  frame->order[1] = DIR_RIGHT;
  frame->order[2] = DIR_UP;
  frame->order[3] = DIR_DOWN;
  frame->next = 0;
  sortDirections(distances, frame->order);
  return Entry::Opened;
}

// The depth-first search, written with a stack of its own instead of recursion: a path may be 1517 cells
// long. It visits the cells in the order the recursive form would and leaves the same marks.
bool visitCell(int16_t x, int16_t y, int16_t depth) {
  Entry entry = enterCell(x, y, depth, &searchStack[0]);
  if (entry != Entry::Opened) return entry == Entry::Found;
  int top = 1;
  while (top > 0) {
    SearchFrame& frame = searchStack[top - 1];
    if (frame.next == 4) {  // every way on failed: a dead end, and the level below tries its next way
      pathGrids[searchGhost][frame.x][frame.y] = -1;
      --top;
      continue;
    }
    const uint8_t direction = frame.order[frame.next++];
    if (!insideGrid(frame.x, frame.y, direction)) continue;
    const int16_t nx = static_cast<int16_t>(frame.x + kStepX[direction]);
    const int16_t ny = static_cast<int16_t>(frame.y + kStepY[direction]);
    entry = enterCell(nx, ny, static_cast<int16_t>(depth + top), &searchStack[top]);
    if (entry == Entry::Found) return true;
    if (entry == Entry::Opened) ++top;
  }
  return false;
}

bool searchPath(int ghost, int16_t fromX, int16_t fromY, int16_t toX, int16_t toY) {
  clearPathGrid(ghost);
  searchTargetX = toX;
  searchTargetY = toY;
  searchGhost = static_cast<uint8_t>(ghost);
  if (isBlocked(toX, toY)) {
    pathGrids[ghost][fromX][fromY] = 1;
    return true;
  }
  return visitCell(fromX, fromY, 1);
}

bool followPath(int ghost) {
  GhostRecord& g = ghosts[ghost];
  const PathGrid& grid = pathGrids[ghost];
  const uint32_t mark = static_cast<uint16_t>(grid[g.x][g.y]);
  if (mark == 0xFFFF) return false;  // a dead end has no successor
  const uint32_t want = mark + 1;
  int cx = -1, cy = -1;
  for (uint8_t direction = DIR_LEFT; direction <= DIR_DOWN; ++direction) {
    if (!insideGrid(g.x, g.y, direction)) continue;
    const int nx = g.x + kStepX[direction], ny = g.y + kStepY[direction];
    if (static_cast<uint16_t>(grid[nx][ny]) == want) {
      cx = nx;
      cy = ny;
    }
  }
  if (cx < 0) return false;
  g.x = static_cast<int16_t>(cx);
  g.y = static_cast<int16_t>(cy);
  return true;
}

bool roamGhost(int ghost) {
  if (followPath(ghost)) return true;
  GhostRecord& g = ghosts[ghost];
  for (int draw = 0; draw < kMaxTargetDraws; ++draw) {
    const int tx = platform::random() % kMazeWidth;
    const int ty = platform::random() % kMazeHeight;
    if (mazeGrid[tx][ty] == CELL_WALL || tx % 2 != 0 || ty % 2 != 0) continue;
    if (!searchPath(ghost, g.x, g.y, static_cast<int16_t>(tx), static_cast<int16_t>(ty))) continue;
    return followPath(ghost);
  }
  return false;  // nothing reachable was drawn: the ghost stands still until its next decision
}

void stepGhosts() {
  for (int i = 0; i < kGhostCount; ++i) {
    if (ghostMode(i) == GHOST_RETURNING) {
      // Home, or no way on: dangerous again where it stands.
      if (!followPath(i)) changeGhostMode(i, GHOST_RETURNING, GHOST_NORMAL);
    } else if (ghosts[i].movePeriod != 0 && gameState.frameCounter % ghosts[i].movePeriod == 0) {
      roamGhost(i);
    }
  }
}

void resetGhost(int ghost) {
  GhostRecord& g = ghosts[ghost];
  g.x = g.homeX;
  g.y = g.homeY;
  searchPath(ghost, g.homeX, g.homeY, g.homeX, g.homeY);
  g.movePeriod = 4;
  g.animRow = static_cast<uint8_t>(platform::random() % 4);
}

void sendGhostHome(int ghost) {
  GhostRecord& g = ghosts[ghost];
  searchPath(ghost, g.x, g.y, g.homeX, g.homeY);
  setGhostMode(ghost, GHOST_RETURNING);
}

Rect ghostRect(int ghost) { return spriteRectAt(ghosts[ghost].x, ghosts[ghost].y); }
