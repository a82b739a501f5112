// The level sequence: built-in mazes 0..19, then maze files map21, map22, ... from the data folder.
#pragma once
#include <cstdint>

// Begins play on a level: builds its maze, resets the player (and on level 0 the score and lives) and the ghosts.
// Called at start-up with "Last Level", after a cleared maze, and with 0 after a game over.
void startLevel(uint8_t levelIndex);
// After every player step: when no dot or energizer is left, starts the next level and returns true.
bool nextLevelIfCleared();
// The player's per-level reset; on level 0 also a fresh score and three lives.
void resetForLevel(uint8_t levelIndex);
