// The frightened timer on SDL's single periodic timer, or on a clock that tests advance by hand.
#include <SDL.h>

#include "play/modes.h"

bool frightenedClockManual = false;
static uint32_t manualInterval = 0;  // the manual clock's pending interval; 0 when stopped
static uint32_t manualElapsed = 0;   // how much of it has run

// SDL's timer replaces a timer that is still running, so a second energizer starts the stages afresh.
// A failure to arm it is not reported: the ghosts then stay frightened until eaten or a new maze.
void setFrightenedTimer(uint32_t interval) {
  if (frightenedClockManual) {
    manualInterval = interval;
    manualElapsed = 0;
    return;
  }
  if (interval == 0) {
    SDL_SetTimer(0, nullptr);
  } else {
    SDL_SetTimer(interval, frightenedTick);
  }
}

uint32_t frightenedTimerInterval() { return manualInterval; }

void advanceFrightenedClock(uint32_t ms) {
  manualElapsed += ms;
  while (manualInterval != 0 && manualElapsed >= manualInterval) {
    manualElapsed -= manualInterval;
    manualInterval = frightenedTick(manualInterval);
  }
  if (manualInterval == 0) manualElapsed = 0;
}
