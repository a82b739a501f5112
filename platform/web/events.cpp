// The page's input as the game's events: the page's script turns keys, gamepads, taps, drags, swipes and a hidden tab
// into the game's own events and queues them; here they are taken, and the held keys read, as the desktop reads SDL's.
#include "platform/events.h"

#include <SDL.h>
#include <emscripten.h>

#include <algorithm>

#include "platform/clock.h"
#include "platform/exit.h"
#include "platform/keys.h"
#include "platform/storage.h"
#include "platform/web/page.h"
#include "platform/web/sdl_gaps.h"

namespace platform {

// How long a wait for an event gives the page its turn before it looks again, if no event wakes it first (the
// frightened timer runs at each look).
constexpr uint32_t kWaitLookMs = 10;
// Room for every key symbol the game reads: the highest is KEY_MENU.
constexpr int kKeyCount = KEY_MENU + 1;

// The last way out shows the page's message: after the records and volumes were saved, before SDL goes.
static void showEnd() { showPageEnded(); }

void initEvents(QuitRequests) {
  // A page is never asked to quit: a closed tab just ends. Only the game's EXIT leaves.
  atExit(showEnd, false);
}

void catchQuitSignals() {}

bool quitRequested() { return false; }

bool leftOnQuitRequest() { return false; }

// SDL's own layer queues the canvas's mouse and touch events as well; the page's script has them already.
static void dropSdlQueue() {
  SDL_Event ignored;
  while (SDL_PollEvent(&ignored) != 0) {
  }
}

static bool pagePoll(GameEvent* event) {
  dropSdlQueue();
  // The records the player saves or loads by the page's links pass between looks at the queue; records that came in
  // are drawn at once where they show (the records page), as a window uncovered is.
  if (serveRecordsTransfer()) {
    *event = GameEvent{EventKind::REDRAW, 0, 0, 0};
    return true;
  }
  int kind, key, x, y;
  if (!takePageEvent(&kind, &key, &x, &y)) return false;
  *event = GameEvent{static_cast<EventKind>(kind), key, static_cast<int16_t>(x), static_cast<int16_t>(y)};
  return true;
}

static const uint8_t* pageKeyState() {
  static uint8_t keys[kKeyCount];
  for (GameKey key : kSteeringKeys) keys[key] = pageHoldsKey(key) ? 1 : 0;
  return keys;
}

static void pageWait(GameEvent* event, uint32_t limitMs) {
  // Whatever the last event changed (a volume, a record) is saved, and handed to the browser's storage, before the
  // next is waited for: a tab may be closed at any moment, and no way out runs then.
  saveNow();
  const double end = emscripten_get_now() + limitMs;
  do {
    while (!pagePoll(event)) {
      const double left = end - emscripten_get_now();
      if (limitMs != kWaitUnlimited && left <= 0) {
        *event = GameEvent{EventKind::REDRAW, 0, 0, 0};
        return;
      }
      sleepOnPageUntilInput(limitMs != kWaitUnlimited && left < kWaitLookMs ? static_cast<uint32_t>(left) + 1
                                                                            : kWaitLookMs);
    }
  } while (event->kind == EventKind::LEAVE_WINDOW);
}

static void pageDrop(int limit) {
  GameEvent event;
  for (int n = 0; (limit < 0 || n < limit) && pagePoll(&event); ++n) {
  }
}

void delayUnlessQueued(uint32_t ms, EventTest ends) {
  // A touch reaches the page well after its own time (up to a frame, in chromium), and the browser shows what the
  // game drew only at its next paint: a press that waited out the frame as well would show two or three frames late.
  notePageWait(ms);
  runPassTimer();
  const double deadline = emscripten_get_now() + ms;
  int looked = 0;  // the queued events looked at already: the wait sleeps until one more comes
  for (;;) {
    int kind, key, x, y;
    for (; peekPageEvent(looked, &kind, &key, &x, &y); ++looked) {
      if (ends(GameEvent{static_cast<EventKind>(kind), key, static_cast<int16_t>(x), static_cast<int16_t>(y)})) {
        notePageWaitCut();
        runPassTimer();
        return;
      }
    }
    // Whole milliseconds, as SDL's delay waits: the last fraction of one is not waited again.
    const auto left = static_cast<uint32_t>(std::max(0.0, deadline - emscripten_get_now()));
    if (left == 0) break;
    awaitPageEvent(left, looked);
  }
  runPassTimer();
}

bool playedByTouch() { return pagePlayedByTouch(); }

void offerNameTyping(bool open) { offerPageNameField(open); }

const EventSource liveEvents{pagePoll, pageWait, pageKeyState, pageDrop};

}  // namespace platform
