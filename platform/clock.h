// Time and the game's waits behind one small table: SDL's clock for the game, a scripted one for tests.
#pragma once
#include <cstdint>

#include "platform/events.h"

namespace platform {

// The periodic timer's callback: gets the interval it waited out and returns the next one, 0 to stop. With
// SDL's clock it runs on the timer's own thread.
using TimerCallback = uint32_t (*)(uint32_t interval);

// One clock's services. The game runs on sdlClock. Tests install the scripted clock (scripted/clock.h), on which
// time passes only while the game waits, and at once, and the press the game waits for has always just come:
// a replay then runs as fast as the machine allows and ends the same way every time.
struct Clock {
  uint32_t (*ticks)();                               // milliseconds, never going back
  void (*delay)(uint32_t ms);                        // the frame pace, the death animation's pauses
  void (*delayUnless)(uint32_t ms, EventTest ends);  // the frame's wait, ended by a queued event `ends` answers
  void (*setTimer)(uint32_t interval, TimerCallback callback);  // the one periodic timer, restarted; 0 stops it
  void (*waitForPress)(uint32_t deafMs, GameEvent* press);      // until a stylus or key press is taken, past the wait's
                                                                // first deafMs; that press goes to `press`
  void (*atPass)();  // at every pass boundary of play; only a clock whose timer runs at passes does anything here
};

// SDL's delay and timer, the monotonic clock's ticks and real waits on the event queue.
extern const Clock sdlClock;

// SDL's clock with the timer kept on the main thread and run at pass boundaries, each stage at the tick the
// timer's own thread would have fired it: a recorded game then meets every stage at the same pass when it is
// played back. For recording and playing demos; ordinary play keeps the timer on its thread.
extern const Clock passTimerClock;

// The timer of passTimerClock, for clocks built on it: setPassTimer only notes the interval and the tick it
// starts from; runPassTimer fires, on the calling thread and in order, every stage due by the clock's ticks,
// and each next stage counts from when the last was due, not from when it ran, as a periodic timer does.
void setPassTimer(uint32_t interval, TimerCallback callback);
void runPassTimer();

// Runs the game on `clock` from now on; it must outlive its use. Tests and benchmarks call it, the game never; it
// stays here because the clock in use is private to clock.cpp.
void useClock(const Clock& clock);

// The processor time the whole process has used, its threads included, in seconds: on a shared machine, the cost
// of the game alone. Called by --timedemo's summary.
double processorSeconds();

// The services of the clock in use, called by the game.
uint32_t ticks();
void delay(uint32_t ms);
// A frame's wait: `ms` as delay waits, but over as soon as the player's input holds an event `ends` answers (a
// press that stops play: its effect is then drawn at once, not a frame later). Called by the play loop.
void delayUnless(uint32_t ms, EventTest ends);
void setTimer(uint32_t interval, TimerCallback callback);
// Waits for a stylus or key press and hands it back in `press`; those in the wait's first `deafMs` are passed over
// (a quit request never is).
void waitForPress(uint32_t deafMs, GameEvent* press);
// The wait of SDL's clock and of the demos': takes events until a press comes `deafMs` or more after the call, by
// the clock in use, and hands that press back. A demo's clock moves when a wait takes an event, so the same presses
// are passed over when the demo is played back.
void takePressAfter(uint32_t deafMs, GameEvent* press);
// Called by the play loop before each pass.
void atPass();

}  // namespace platform
