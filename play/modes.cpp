// The stages of the frightened timer.
#include "play/modes.h"

#include "common/records.h"
#include "platform/clock.h"

constexpr uint32_t kFrightenedStageMs = 8000;
constexpr uint32_t kBlinkTickMs = 100;
constexpr uint32_t kBlinkTicks = 50;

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
