// Lookups the tests make in the game's state through its public functions: the game itself never asks, so they
// live beside the tests rather than in the game's headers.
#pragma once
#include <SDL.h>

#include <cstdint>

#include "assets/font.h"
#include "maze/maze.h"
#include "play/reach.h"
#include "prefs/prefs.h"

// The number a key's value starts with, read as the store's getters read numbers; whether the key exists, with
// out untouched when its value holds no number.
inline bool prefGetInt(const char* key, int32_t* out) { return prefGetIntInRange(key, INT32_MIN, INT32_MAX, out); }

// Records in the preferences store: prefAt finds none from the count on.
inline uint32_t prefCount() {
  uint32_t count = 0;
  while (prefAt(count) != nullptr) ++count;
  return count;
}

// Height of every character of a font: its strip less the marker row.
inline uint16_t fontHeight(FontHandle font) { return static_cast<uint16_t>(fontRecord(font).strip->h - 1); }

// Dot and energizer cells of the grid that the last walkPlayerReach did not reach.
inline int unreachableItemCount() {
  int count = 0;
  for (int x = 0; x < kMazeWidth; ++x)
    for (int y = 0; y < kMazeHeight; ++y) {
      const uint8_t cell = mazeGrid[x][y];
      if ((cell == CELL_DOT || cell == CELL_ENERGIZER) && !playerReach.eaten[x][y]) ++count;
    }
  return count;
}
