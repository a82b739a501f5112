// The scripted clock: virtual milliseconds, a timer fired from advance, waits for a press that return at once.
#include "platform/scripted/clock.h"

namespace platform::scripted {

static uint32_t now = 0;
static uint32_t interval = 0;  // the timer's pending interval; 0 when stopped
static uint32_t elapsed = 0;   // how much of it has run
static TimerCallback callback = nullptr;

void reset() {
  now = interval = elapsed = 0;
  callback = nullptr;
}

void advance(uint32_t ms) {
  now += ms;
  elapsed += ms;
  while (interval != 0 && elapsed >= interval) {
    elapsed -= interval;
    interval = callback(interval);
  }
  if (interval == 0) elapsed = 0;
}

uint32_t timerInterval() { return interval; }

static uint32_t scriptedTicks() { return now; }

static void setScriptedTimer(uint32_t ms, TimerCallback onTick) {
  interval = ms;
  elapsed = 0;
  callback = onTick;
}

// The press that comes is one of no key: it starts play and opens nothing.
static void pressComesAtOnce(uint32_t, GameEvent* press) { *press = GameEvent{EventKind::KEY_PRESS, KEY_NONE, 0, 0}; }

// No one presses anything in a scripted run: the frame's wait is waited out.
static void scriptedDelayUnless(uint32_t ms, EventTest) { advance(ms); }
static void realDelayUnless(uint32_t ms, EventTest) { sdlClock.delay(ms); }

// The scripted timer fires within the delays themselves.
static void nothingAtPasses() {}

const Clock clock{scriptedTicks, advance, scriptedDelayUnless, setScriptedTimer, pressComesAtOnce, nothingAtPasses};

// sdlClock is constant-initialized, so it is complete before this copy of its services is made.
const Clock realTimeClock{sdlClock.ticks,    sdlClock.delay,   realDelayUnless,
                          sdlClock.setTimer, pressComesAtOnce, sdlClock.atPass};

}  // namespace platform::scripted
