// Ghost modes and the stages of the frightened timer.
#include "play/modes.h"

#include "platform/clock.h"
#include "play/records.h"

// The timer thread and the main thread both change modes. Every change is an atomic operation on the
// one-byte mode: the main thread's changes are plain stores or compare-and-swap, and the timer's
// read-and-change is always a compare-and-swap from the value it read. If the main thread changes a mode
// in between (above all, an eaten ghost becoming Returning), the timer's swap fails and its stale decision
// is dropped, so no change of either side is ever overwritten. No lock is taken, so the timer thread never
// waits on a main thread that is busy drawing or blocked in a wait for a tap. Sequentially consistent order
// is used throughout: four bytes a few times a frame cost nothing worth weakening it for.
constexpr uint32_t kFrightenedStageMs = 8000;

void setGhostMode(int ghost, GhostMode mode) { ghosts[ghost].mode.store(mode); }

bool changeGhostMode(int ghost, GhostMode from, GhostMode to) {
  uint8_t expected = from;
  return ghosts[ghost].mode.compare_exchange_strong(expected, to);
}

GhostMode ghostMode(int ghost) { return static_cast<GhostMode>(ghosts[ghost].mode.load()); }

void startFrightened() {
  for (int i = 0; i < kGhostCount; ++i) {
    uint8_t mode = ghosts[i].mode.load();
    // A failed swap reloads the mode the timer just set; the loop ends at Returning or once Frightened is in.
    while (mode != GHOST_RETURNING && !ghosts[i].mode.compare_exchange_weak(mode, GHOST_FRIGHTENED)) {
    }
  }
  platform::setTimer(kFrightenedStageMs, frightenedTick);
}

void stopFrightenedTimer() { platform::setTimer(0, nullptr); }

constexpr uint32_t kBlinkTickMs = 100;
constexpr uint32_t kBlinkTicks = 50;

// Touched by the timer callback only.
static uint32_t blinkCount = 0;

uint32_t frightenedTick(uint32_t interval) {
  if (interval == kFrightenedStageMs) {
    for (int i = 0; i < kGhostCount; ++i) changeGhostMode(i, GHOST_FRIGHTENED, GHOST_FRIGHTENED_HIDDEN);
    blinkCount = 0;
    return kBlinkTickMs;
  }
  if (interval != kBlinkTickMs) return 0;
  if (blinkCount == kBlinkTicks) {
    for (int i = 0; i < kGhostCount; ++i) changeGhostMode(i, GHOST_FRIGHTENED_HIDDEN, GHOST_NORMAL);
    return 0;
  }
  ++blinkCount;
  for (int i = 0; i < kGhostCount; ++i)
    if (!changeGhostMode(i, GHOST_FRIGHTENED, GHOST_FRIGHTENED_HIDDEN))
      changeGhostMode(i, GHOST_FRIGHTENED_HIDDEN, GHOST_FRIGHTENED);
  return kBlinkTickMs;
}
