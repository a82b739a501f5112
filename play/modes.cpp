// The stages of the frightened timer.
#include "play/modes.h"

#include <atomic>

#include "common/records.h"
#include "platform/clock.h"

constexpr uint32_t kFrightenedStageMs = 8000;
constexpr uint32_t kBlinkTickMs = 100;
constexpr uint32_t kBlinkTicks = 50;

// The blink ticks done in the running blinking stage, for the calm blinking's drawing on the main thread; -1 outside
// it. Only a drawing reads it, no rule of play. A tick moves it on only from the count it left there, so a tick of
// the replaced timer that runs on after an energizer cannot put the new frightened stage back into blinking.
constexpr int32_t kNotBlinking = -1;
static std::atomic<int32_t> blinkTicksDrawn{kNotBlinking};

void startFrightened() {
  for (int i = 0; i < kGhostCount; ++i) {
    uint8_t mode = ghosts[i].mode.load();
    // A failed swap reloads the mode the timer just set; the loop ends at Returning or once Frightened is in.
    while (mode != GHOST_RETURNING && !ghosts[i].mode.compare_exchange_weak(mode, GHOST_FRIGHTENED)) {
    }
  }
  blinkTicksDrawn.store(kNotBlinking);
  platform::setTimer(kFrightenedStageMs, frightenedTick);
}

void stopFrightenedTimer() {
  platform::setTimer(0, nullptr);
  blinkTicksDrawn.store(kNotBlinking);
}

// Touched by the timer callback only.
static uint32_t blinkCount = 0;

uint32_t frightenedTick(uint32_t interval) {
  if (interval == kFrightenedStageMs) {
    for (int i = 0; i < kGhostCount; ++i) changeGhostMode(i, GHOST_FRIGHTENED, GHOST_FRIGHTENED_HIDDEN);
    blinkCount = 0;
    blinkTicksDrawn.store(0);
    return kBlinkTickMs;
  }
  int32_t drawn = static_cast<int32_t>(blinkCount);
  if (interval != kBlinkTickMs) {
    blinkTicksDrawn.compare_exchange_strong(drawn, kNotBlinking);
    return 0;
  }
  if (blinkCount == kBlinkTicks) {
    for (int i = 0; i < kGhostCount; ++i) changeGhostMode(i, GHOST_FRIGHTENED_HIDDEN, GHOST_NORMAL);
    blinkTicksDrawn.compare_exchange_strong(drawn, kNotBlinking);
    return 0;
  }
  ++blinkCount;
  blinkTicksDrawn.compare_exchange_strong(drawn, static_cast<int32_t>(blinkCount));
  for (int i = 0; i < kGhostCount; ++i)
    if (!changeGhostMode(i, GHOST_FRIGHTENED, GHOST_FRIGHTENED_HIDDEN))
      changeGhostMode(i, GHOST_FRIGHTENED_HIDDEN, GHOST_FRIGHTENED);
  return kBlinkTickMs;
}

GhostLook ghostLook(int ghost, bool calm) {
  const GhostMode mode = ghostMode(ghost);
  if (mode == GHOST_NORMAL) return GhostLook::OWN;
  if (mode == GHOST_RETURNING) return GhostLook::RETURNING;
  if (!calm) return mode == GHOST_FRIGHTENED ? GhostLook::FRIGHTENED : GhostLook::NONE;
  // Calm: shown through the 8 s stage, then hidden and shown by turns for kCalmBlinkTicks ticks each, starting
  // hidden as the plain blinking does, and hidden at the stage's end as it is (ticks 48 to 50).
  const int32_t ticks = blinkTicksDrawn.load();
  if (ticks == kNotBlinking) return GhostLook::FRIGHTENED;
  return (ticks / kCalmBlinkTicks) % 2 == 1 ? GhostLook::FRIGHTENED : GhostLook::NONE;
}
