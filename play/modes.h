// The frightened timer and its stages, whose callback runs on the clock's timer thread, or on the main thread at
// pass boundaries where the clock keeps the timer there (demos).
#pragma once
#include <cstdint>

#include "common/records.h"

// The energizer: every ghost not on its way home becomes frightened, and the 8 s stage (re)starts.
void startFrightened();
// The timer callback: end of the 8 s stage, then 50 blink ticks of 100 ms, then back to normal.
uint32_t frightenedTick(uint32_t interval);
// Stops the frightened timer (a cleared maze).
void stopFrightenedTimer();
