// The player's reach over a maze, found with the player's own step rule and portal rule.
#include "play/reach.h"

#include <cstring>

#include "common/records.h"
#include "play/player.h"

PlayerReach playerReach;

namespace {

// A walk state is a position plus the portal latch, which decides whether the next step eats and jumps.
struct WalkState {
  int16_t x, y;
  uint8_t latch;
};

constexpr int kLatchStates = 3;                // 0 free, 1 came out of the first portal, 2 came out of the second
uint8_t seenLatches[kMazeWidth][kMazeHeight];  // bit n set: (x, y) visited with latch n
WalkState pending[kMazeWidth * kMazeHeight * kLatchStates];
int pendingCount;

bool isItem(uint8_t code) { return code == CELL_DOT || code == CELL_ENERGIZER; }
bool isPortal(uint8_t code) { return code >= CELL_PORTAL_E && code <= CELL_PORTAL_N; }

void push(int16_t x, int16_t y, uint8_t latch) {
  const uint8_t bit = static_cast<uint8_t>(1u << latch);
  if (seenLatches[x][y] & bit) return;
  seenLatches[x][y] |= bit;
  pending[pendingCount++] = WalkState{x, y, latch};
}

// The step's hit cell is the touching non-empty cell that comes last in the scan (x, then y). Dots and
// energizers are eaten when they are that cell and never stop a step, so what a step does is decided by
// the last touching wall, portal or fruit spot; every item after it in the scan gets eaten from here.
// The fruit spot counts as lasting: it may never be eaten.
struct LastingHit {
  int x, y;
  uint8_t code;  // CELL_EMPTY when nothing lasting touches
};

LastingHit scanTouchingCells(int px, int py) {
  LastingHit hit{-1, -1, CELL_EMPTY};
  int items[9 * 9][2];
  int itemCount = 0;
  const CellWindow near = cellsNearPlayer(px, py);
  for (int cx = near.x0; cx <= near.x1; ++cx) {
    for (int cy = near.y0; cy <= near.y1; ++cy) {
      const uint8_t code = mazeGrid[cx][cy];
      if (code == CELL_EMPTY || !cellTouchesPlayer(cx, cy)) continue;
      if (isItem(code)) {
        items[itemCount][0] = cx;
        items[itemCount][1] = cy;
        ++itemCount;
      } else {
        hit = LastingHit{cx, cy, code};
        itemCount = 0;  // items before a lasting cell in the scan are hidden behind it here
      }
    }
  }
  for (int i = 0; i < itemCount; ++i) playerReach.eaten[items[i][0]][items[i][1]] = true;
  return hit;
}

}  // namespace

void walkPlayerReach(int16_t startX, int16_t startY) {
  const int16_t savedX = player.x, savedY = player.y;
  std::memset(&playerReach, 0, sizeof playerReach);
  std::memset(seenLatches, 0, sizeof seenLatches);
  pendingCount = 0;
  push(startX, startY, 0);
  while (pendingCount > 0) {
    const WalkState state = pending[--pendingCount];
    player.x = state.x;
    player.y = state.y;
    bool canStep[4];
    bool anyStep = false;
    for (uint8_t d = DIR_LEFT; d <= DIR_DOWN; ++d) anyStep |= (canStep[d] = canMove(d));

    if (state.latch == 0) {
      const LastingHit hit = scanTouchingCells(state.x, state.y);
      if (hit.code == CELL_WALL) {
        // A wall as the hit cell holds the player where it is. Every step lands clear of walls (canMove) and
        // a portal landing is latched, so with the latch free only the start can be like this.
        if (state.x == startX && state.y == startY) playerReach.startStuck = true;
        continue;
      }
      if (hit.code == CELL_FRUIT) playerReach.fruitReached = true;
      if (isPortal(hit.code)) {
        // movePlayer runs only after canMove agreed to some step; the jump itself ignores walls.
        if (!anyStep) continue;
        const PortalExit partner = portalExit(hit.x, hit.y);
        if (partner.x == 255 || partner.y == 255) continue;         // no partner: the player stays put
        playerReach.jumpedFrom[partner.latch == 2 ? 0 : 1] = true;  // latch 2: out of the second, so in by the first
        push(partner.x, partner.y, partner.latch);
        continue;
      }
    }
    for (uint8_t d = DIR_LEFT; d <= DIR_DOWN; ++d) {
      if (!canStep[d]) continue;
      player.x = static_cast<int16_t>(state.x + kStepX[d]);
      player.y = static_cast<int16_t>(state.y + kStepY[d]);
      // The latch holds while the player still touches either portal, and clears once it touches neither.
      push(player.x, player.y, playerTouchesAPortal() ? state.latch : 0);
    }
  }
  player.x = savedX;
  player.y = savedY;
}
