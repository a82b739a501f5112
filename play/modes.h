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

// What a ghost looks like on the play field: its own picture, the frightened one, the returning eyes, or nothing
// (the off phase of the blinking).
enum class GhostLook : uint8_t { OWN, FRIGHTENED, RETURNING, NONE };
// The calm blinking holds each phase this many blink ticks (400 ms): its picture changes at most 3 times in any
// second of the blinking stage, the stage's end included, where the plain one changes every 100 ms.
constexpr uint32_t kCalmBlinkTicks = 4;
// Ghost `ghost`'s look now. Plain, it follows the mode (a hidden ghost is not drawn). With `calm`, an edible ghost
// is shown or not by the blinking stage's phase of kCalmBlinkTicks ticks instead; the modes, which the rules read,
// are the same either way. Called by drawGhost, on the main thread.
GhostLook ghostLook(int ghost, bool calm);
