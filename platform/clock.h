// Time and the game's waits behind one small table: SDL's clock for the game, a scripted one for tests.
#pragma once
#include <cstdint>

namespace platform {

// The periodic timer's callback: gets the interval it waited out and returns the next one, 0 to stop. With
// SDL's clock it runs on the timer's own thread.
using TimerCallback = uint32_t (*)(uint32_t interval);

// One clock's services. The game runs on sdlClock. Tests install the scripted clock (scripted/clock.h), on which
// time passes only while the game waits, and at once, and the press the game waits for has always just come:
// a replay then runs as fast as the machine allows and ends the same way every time.
struct Clock {
  uint32_t (*ticks)();                                          // milliseconds, never going back
  void (*delay)(uint32_t ms);                                   // the frame pace, the death animation's pauses
  void (*setTimer)(uint32_t interval, TimerCallback callback);  // the one periodic timer, restarted; 0 stops it
  void (*waitForPress)();                                       // until a stylus or key press is taken
};

// SDL's delay and timer, the monotonic clock's ticks and a real wait on the event queue.
extern const Clock sdlClock;

// Runs the game on `clock` from now on; it must outlive its use. Tests and benchmarks call it, the game never; it
// stays here because the clock in use is private to clock.cpp.
void useClock(const Clock& clock);

// The services of the clock in use, called by the game.
uint32_t ticks();
void delay(uint32_t ms);
void setTimer(uint32_t interval, TimerCallback callback);
void waitForPress();

}  // namespace platform
