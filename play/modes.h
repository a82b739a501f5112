// Ghost modes and the frightened timer, whose callback runs on SDL's timer thread.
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

// Arms SDL's periodic timer with frightenedTick for that interval, or stops it with 0.
// Called by startFrightened and stopFrightenedTimer.
void setFrightenedTimer(uint32_t interval);

// Tests and benchmarks replace the real-time timer with a clock they advance themselves, so that a replay
// gives the same result however fast it runs: while set, setFrightenedTimer only notes the interval.
extern bool frightenedClockManual;
// The interval the timer is waiting out (0 when it is stopped); meaningful with the manual clock.
uint32_t frightenedTimerInterval();
// Lets `ms` milliseconds of the manual clock pass, calling frightenedTick wherever the real timer would.
void advanceFrightenedClock(uint32_t ms);
