// The scripted clock for tests and benchmarks: time passes only when the game waits or a test says so.
#pragma once
#include <cstdint>

#include "platform/clock.h"

namespace platform::scripted {

// Ticks count from 0 at the last reset; a delay lets its time pass at once, firing the timer wherever SDL's
// would have fired in that time, on the calling thread; a wait for a press returns at once, as if the press
// had come, a press of no key (queued input is left for whatever reads the queue next).
extern const Clock clock;

// SDL's ticks, delay and timer with the scripted wait for a press: for runs against real time (the timer race
// test, the real-time benchmark) where no one is there to tap.
extern const Clock realTimeClock;

// Back to tick 0 with the timer stopped. Called before each test.
void reset();
// Lets `ms` milliseconds pass, as a delay does.
void advance(uint32_t ms);
// The interval the timer is waiting out; 0 while it is stopped.
uint32_t timerInterval();

}  // namespace platform::scripted
