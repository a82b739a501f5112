// The clock in use and SDL's clock, the one the game runs on.
#include "platform/clock.h"

#include <SDL.h>
#include <time.h>

#include "platform/events.h"

namespace platform {

static uint32_t monotonicTicks() {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<uint32_t>(ts.tv_sec * 1000u + ts.tv_nsec / 1000000);
}

static void sdlDelay(uint32_t ms) { SDL_Delay(ms); }

// SDL 1.2 keeps one such timer: setting it again replaces the one still running, so a second energizer starts
// the stages afresh. A failure to arm it is not reported: the ghosts then stay frightened until eaten or a new maze.
static void sdlSetTimer(uint32_t interval, TimerCallback callback) {
  SDL_SetTimer(interval, interval != 0 ? callback : nullptr);
}

void takePressAfter(uint32_t deafMs, GameEvent* press) {
  const uint32_t start = ticks();
  for (;;) {
    waitEvent(press);  // acts on a quit request, deaf or not
    const bool pressed = press->kind == EventKind::TAP || press->kind == EventKind::KEY_PRESS;
    if (pressed && ticks() - start >= deafMs) return;
  }
}

static void nothingAtPasses() {}

const Clock sdlClock{monotonicTicks, sdlDelay, delayUnlessQueued, sdlSetTimer, takePressAfter, nothingAtPasses};

static const Clock* current = &sdlClock;

// The pass timer: touched by the main thread only.
static uint32_t passInterval = 0;  // 0 while stopped
static uint32_t passDue = 0;       // the tick the next stage falls due at
static TimerCallback passCallback = nullptr;

void setPassTimer(uint32_t interval, TimerCallback callback) {
  passInterval = interval;
  passCallback = interval != 0 ? callback : nullptr;
  passDue = current->ticks() + interval;
}

void runPassTimer() {
  const uint32_t now = current->ticks();
  // Signed: the tick count may wrap between two passes.
  while (passInterval != 0 && static_cast<int32_t>(now - passDue) >= 0) {
    passInterval = passCallback(passInterval);
    passDue += passInterval;
  }
}

const Clock passTimerClock{monotonicTicks, sdlDelay, delayUnlessQueued, setPassTimer, takePressAfter, runPassTimer};

void useClock(const Clock& clock) { current = &clock; }

double processorSeconds() {
  timespec ts;
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return static_cast<double>(ts.tv_sec) + ts.tv_nsec / 1e9;
}

uint32_t ticks() { return current->ticks(); }
void delay(uint32_t ms) { current->delay(ms); }
void delayUnless(uint32_t ms, EventTest ends) { current->delayUnless(ms, ends); }
void setTimer(uint32_t interval, TimerCallback callback) { current->setTimer(interval, callback); }
void waitForPress(uint32_t deafMs, GameEvent* press) { current->waitForPress(deafMs, press); }
void atPass() { current->atPass(); }

}  // namespace platform
