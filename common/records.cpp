// The one instance of each play record, and the ghost mode functions.
#include "common/records.h"

GameState gameState;
PlayerState player;
GhostRecord ghosts[kGhostCount];

// The timer thread and the main thread both change modes. Every change is an atomic operation on the
// one-byte mode: the main thread's changes are plain stores or compare-and-swap, and the timer's
// read-and-change is always a compare-and-swap from the value it read. If the main thread changes a mode
// in between (above all, an eaten ghost becoming Returning), the timer's swap fails and its stale decision
// is dropped, so no change of either side is ever overwritten. No lock is taken, so the timer thread never
// waits on a main thread that is busy drawing or blocked in a wait for a tap. Sequentially consistent order
// is used throughout: four bytes a few times a frame cost nothing worth weakening it for.
void setGhostMode(int ghost, GhostMode mode) { ghosts[ghost].mode.store(mode); }

bool changeGhostMode(int ghost, GhostMode from, GhostMode to) {
  uint8_t expected = from;
  return ghosts[ghost].mode.compare_exchange_strong(expected, to);
}

GhostMode ghostMode(int ghost) { return static_cast<GhostMode>(ghosts[ghost].mode.load()); }
