// The play records shared by the maze, the player, the ghosts and the play field, and the play asset handles.
#pragma once
#include <atomic>
#include <cstdint>

#include "app/types.h"

struct GameState {
  int32_t score;
  uint8_t lives;          // including the one in play
  uint8_t levelIndex;     // the status line shows it plus 1
  uint8_t fruitShown;     // 1 while the fruit can be seen and eaten
  uint8_t fruitLevel;     // 255 when the maze has no fruit spot
  SurfaceHandle fruitImage;
  uint32_t dotCount;      // dots of the maze text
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
  uint32_t passCounter;    // unpaused passes since the level started
  uint8_t stepDivisor;     // the player steps every third pass
  uint8_t portalLatch;     // after a jump: 2 at the second portal, 1 at the first; no eating while set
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
  // of the ghost modes, which make each read-and-change indivisible. One byte, as the record always had.
  std::atomic<uint8_t> mode;
  uint8_t movePeriod;  // roaming ghosts move on frames that are multiples of it; always 4
  uint8_t animRow;
};

constexpr int kGhostCount = 4;

extern GameState gameState;
extern PlayerState player;
extern GhostRecord ghosts[kGhostCount];

extern SurfaceHandle backgroundImage;
extern SurfaceHandle eatGhostImage;
extern SurfaceHandle deathImage;
extern SoundHandle eatSound;
extern SoundHandle energizerSound;
extern SoundHandle deathSound;
extern SoundHandle levelUpSound;

// Start-up step: the six play pictures and four sounds, and the first values of the records.
void loadPlayAssets();
