// Ghost modes and the frightened timer, whose callback runs on the clock's timer thread.
#pragma once
#include <cstdint>

#include "play/records.h"

// Mode changes made on the main thread (eaten, a new maze).
void setGhostMode(int ghost, GhostMode mode);
// Changes the mode only if it still is `from`; the check and the change are one indivisible step.
bool changeGhostMode(int ghost, GhostMode from, GhostMode to);
GhostMode ghostMode(int ghost);

// The energizer: every ghost not on its way home becomes frightened, and the 8 s stage (re)starts.
void startFrightened();
// The timer callback: end of the 8 s stage, then 50 blink ticks of 100 ms, then back to normal.
uint32_t frightenedTick(uint32_t interval);
// Stops the frightened timer (a cleared maze).
void stopFrightenedTimer();

