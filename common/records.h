// The play records shared by the maze, the player, the ghosts and the play field, and the ghost mode functions.
#pragma once
#include <atomic>
#include <cstdint>

#include "common/types.h"

struct GameState {
  int32_t score;
  uint8_t lives;       // including the one in play
  uint8_t levelIndex;  // the status line shows it plus 1
  uint8_t fruitShown;  // 1 while the fruit can be seen and eaten
  uint8_t fruitLevel;  // 255 when the maze has no fruit spot
  SurfaceHandle fruitImage;
  uint32_t dotCount;  // dots of the maze text
  uint32_t dotsEaten;
  uint32_t frameCounter;  // frames drawn since start-up; paces the ghosts
  uint8_t paused;
};

struct PlayerState {
  SurfaceHandle image;
  int16_t x, y;            // fine grid
  int16_t startX, startY;  // from the maze's P
  uint8_t facing;          // goes on this way when the wish cannot be carried out
  uint8_t wanted;          // asked for by the keys; DIR_NONE when none
  uint8_t mouthFrame;
  uint32_t passCounter;  // unpaused passes since the level started
  uint8_t stepDivisor;   // the player steps every third pass
  uint8_t portalLatch;   // after a jump: 2 at the second portal, 1 at the first; no eating while set
};

enum GhostMode : uint8_t {
  GHOST_NORMAL = 0,             // roams, deadly
  GHOST_FRIGHTENED = 1,         // roams, edible, drawn frightened
  GHOST_FRIGHTENED_HIDDEN = 2,  // roams, edible, not drawn (the off phase of blinking)
  GHOST_RETURNING = 3,          // eaten, walking home, harmless
};

struct GhostRecord {
  SurfaceHandle image;
  int16_t x, y;
  int16_t homeX, homeY;
  // The frightened timer changes modes from its own thread; every change goes through the mode functions
  // below, which make each read-and-change indivisible. One byte, as the record always had.
  std::atomic<uint8_t> mode;
  uint8_t movePeriod;  // roaming ghosts move on frames that are multiples of it; always 4
  uint8_t animRow;
};

constexpr int kGhostCount = 4;

extern GameState gameState;
extern PlayerState player;
extern GhostRecord ghosts[kGhostCount];

// Mode changes made on the main thread (eaten, a new maze).
void setGhostMode(int ghost, GhostMode mode);
// Changes the mode only if it still is `from`; the check and the change are one indivisible step.
bool changeGhostMode(int ghost, GhostMode from, GhostMode to);
GhostMode ghostMode(int ghost);
