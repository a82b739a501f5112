// Reading SDL's event queue, with quit requests from the window and from signals handed to the game's way out,
// and SDL's events turned into the game's own.
#include "platform/events.h"

#include "platform/exit.h"
#include "platform/gamepad.h"
#include "platform/keys.h"
#include "platform/sdl_events.h"
#include "platform/window.h"

#include <SDL.h>
#include <signal.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <initializer_list>
#include <thread>

// Unary plus: compare the values, not the two enum types.
static_assert(+KEY_BACKSPACE == +SDLK_BACKSPACE && +KEY_RETURN == +SDLK_RETURN && +KEY_PAUSE == +SDLK_PAUSE &&
                  +KEY_MENU == +SDLK_MENU && +KEY_ESCAPE == +SDLK_ESCAPE && +KEY_P == +SDLK_p,
              "the game's keys are SDL key symbols");
static_assert(+KEY_UP == +SDLK_UP && +KEY_DOWN == +SDLK_DOWN && +KEY_RIGHT == +SDLK_RIGHT && +KEY_LEFT == +SDLK_LEFT,
              "the game's keys are SDL key symbols");
static_assert(+KEY_W == +SDLK_w && +KEY_A == +SDLK_a && +KEY_S == +SDLK_s && +KEY_D == +SDLK_d,
              "the game's keys are SDL key symbols");
static_assert(+KEY_F1 == +SDLK_F1 && +KEY_F2 == +SDLK_F2 && +KEY_F3 == +SDLK_F3 && +KEY_F4 == +SDLK_F4,
              "the game's keys are SDL key symbols");

namespace platform {

static QuitRequests quitRequests = QuitRequests::PASS_ON;

bool leavesWindow(const SDL_Event& event) {
  return event.type == SDL_ACTIVEEVENT && event.active.gain == 0 &&
         (event.active.state & (SDL_APPINPUTFOCUS | SDL_APPACTIVE)) != 0;
}

// SDL's filter, run as each event comes in: the mouse entering and leaving the window, the window coming back,
// and the mouse moved with no button held mean nothing to the game and never take a place in the queue.
static int keepEvent(const SDL_Event* event) {
  if (event->type == SDL_MOUSEMOTION) return event->motion.state != 0;
  return event->type != SDL_ACTIVEEVENT || leavesWindow(*event);
}

// Up to four pads, by SDL's joystick index: what each holds, and which arrows that made it hold last time.
constexpr int kMaxPads = 4;
static GamepadState pads[kMaxPads];
static uint8_t padArrows[kMaxPads];
// Set by the signal handler, read by the main thread at every look at the queue.
static volatile sig_atomic_t quitSignalled = 0;

// A second request changes nothing: tools such as timeout signal the program and then its whole group at once.
static void onQuitSignal(int) { quitSignalled = 1; }

void catchQuitSignals() {
  // Replaces SDL's own SIGINT and SIGTERM handlers, which only queue a quit event, and adds the hang-up
  // that logging out sends.
  struct sigaction action {};
  action.sa_handler = onQuitSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int signalNumber : {SIGINT, SIGTERM, SIGHUP}) sigaction(signalNumber, &action, nullptr);
}

bool quitRequested() { return quitSignalled != 0; }

// In the game-controller mode start-up asks for, the compatibility layer hands on only SDL 2's game-controller
// events, and SDL 2 makes those only once its own game-controller part is started, which the layer never does:
// without this a pad is seen and opened but no press of it reaches the game. Reached by name, as the window's
// size is, so that nothing here depends on SDL 2's headers; without SDL 2 the game plays on keys and taps.
static void startControllerEvents() {
  constexpr uint32_t kSdl2InitGameController = 0x2000;  // SDL 2's SDL_INIT_GAMECONTROLLER
  auto initSubSystem = reinterpret_cast<int (*)(uint32_t)>(platform::sdl2Function("SDL_InitSubSystem"));
  if (initSubSystem != nullptr) initSubSystem(kSdl2InitGameController);  // SDL's own quit takes it down again
}

// SDL 1.2 knows only the pads there when its joysticks start, and the compatibility layer drops SDL 2's word of a
// pad plugged in or out (and the presses of a pad it does not know). So the game listens for that word on SDL 2 itself
// and, at the next look at the queue, has the layer look for pads again: a pad plugged in while the game runs plays,
// and one unplugged lets go of what it held. The word may come on any thread (SDL 2 makes it where the pad was
// found), hence the atomic note.
static std::atomic<bool> padsChanged{false};

static int notePadComingOrGoing(void*, void* sdl2Event) {
  constexpr uint32_t kSdl2JoyDeviceAdded = 0x605, kSdl2JoyDeviceRemoved = 0x606;  // SDL 2's SDL_JOYDEVICE...
  const uint32_t type = *static_cast<const uint32_t*>(sdl2Event);                 // the first field of every event
  if (type == kSdl2JoyDeviceAdded || type == kSdl2JoyDeviceRemoved) padsChanged = true;
  return 1;
}

static void watchPadsComingAndGoing() {
  using Watch = int (*)(void*, void*);
  auto addEventWatch = reinterpret_cast<void (*)(Watch, void*)>(platform::sdl2Function("SDL_AddEventWatch"));
  if (addEventWatch != nullptr) addEventWatch(notePadComingOrGoing, nullptr);  // SDL's own quit drops it again
}

// Opens every pad the layer knows (up to kMaxPads) and takes what each holds now, so that a d-pad already held
// when the pads are looked for again steers on without being pressed anew.
static void openPads() {
  for (int i = 0; i < SDL_NumJoysticks() && i < kMaxPads; ++i) {
    SDL_Joystick* joystick = SDL_JoystickOpen(i);
    if (joystick == nullptr) continue;
    GamepadState& state = pads[i];
    for (int b = 0; b < kGamepadButtons && b < SDL_JoystickNumButtons(joystick); ++b)
      state.buttons[b] = SDL_JoystickGetButton(joystick, b) != 0;
    if (SDL_JoystickNumHats(joystick) > 0) state.hat = SDL_JoystickGetHat(joystick, 0);
    if (SDL_JoystickNumAxes(joystick) > kStickAxisY) {
      state.stickX = SDL_JoystickGetAxis(joystick, kStickAxisX);
      state.stickY = SDL_JoystickGetAxis(joystick, kStickAxisY);
    }
    padArrows[i] = heldArrows(state);
  }
  SDL_JoystickEventState(SDL_ENABLE);
}

// The layer's joysticks stopped and started again, which looks for pads afresh; what the old ones held is let go.
static void reopenPads() {
  SDL_QuitSubSystem(SDL_INIT_JOYSTICK);
  for (int i = 0; i < kMaxPads; ++i) {
    pads[i] = GamepadState{};
    padArrows[i] = 0;
  }
  if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0) openPads();
}

void initEvents(QuitRequests requests) {
  quitRequests = requests;
  // Nothing in the game reads these. Mouse motion stays on for drags: the filter keeps only the motion with a
  // button held, and desktopPoll hands on a run of it as one event, so 100 motions a second never fill the queue
  // ahead of a tap.
  SDL_EventState(SDL_SYSWMEVENT, SDL_IGNORE);
  SDL_SetEventFilter(keepEvent);
  catchQuitSignals();
  // Pads plugged in at start-up, and later ones as they come; without any, or without joystick support, the game
  // plays on keys and taps.
  startControllerEvents();
  if (SDL_InitSubSystem(SDL_INIT_JOYSTICK) == 0) openPads();
  watchPadsComingAndGoing();
}

bool gameEventOf(const SDL_Event& event, GameEvent* out) {
  *out = GameEvent{};
  switch (event.type) {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      out->kind = event.type == SDL_KEYDOWN ? EventKind::KEY_PRESS : EventKind::KEY_RELEASE;
      out->key = event.key.keysym.sym;
      return true;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
      // Any button is the stylus. SDL's compatibility layer has already scaled the window's pixels to the screen.
      out->kind = event.type == SDL_MOUSEBUTTONDOWN ? EventKind::TAP : EventKind::TAP_UP;
      out->x = static_cast<int16_t>(event.button.x);
      out->y = static_cast<int16_t>(event.button.y);
      return true;
    case SDL_MOUSEMOTION:
      if (event.motion.state == 0) return false;
      // Held down, the mouse may leave the window and still report: kept on the screen's edge. SDL's numbers are
      // unsigned, so one left of or above the window comes as a large number: read back as the negative it was.
      out->kind = EventKind::DRAG;
      out->x = std::clamp(static_cast<int16_t>(event.motion.x), int16_t{0}, int16_t{kStylusWidth - 1});
      out->y = std::clamp(static_cast<int16_t>(event.motion.y), int16_t{0}, int16_t{kStylusHeight - 1});
      return true;
    case SDL_QUIT: out->kind = EventKind::QUIT; return true;
    case SDL_ACTIVEEVENT:
      if (!leavesWindow(event)) return false;
      out->kind = EventKind::LEAVE_WINDOW;
      return true;
    case SDL_VIDEOEXPOSE:
    case SDL_VIDEORESIZE: out->kind = EventKind::REDRAW; return true;
    default: return false;
  }
}

static GameEvent keyPress(int key) { return GameEvent{EventKind::KEY_PRESS, key, 0, 0}; }

// The keys a pad's events stand for, waiting to be taken: one SDL event may press or let go of several (a hat moved
// from up to left lets go of up and presses left), and each is handed on, as a keyboard would send them.
constexpr int kPadKeysWaiting = 16;
static GameEvent padKeys[kPadKeysWaiting];
static int padKeysFirst = 0, padKeysCount = 0;

static void queuePadKey(EventKind kind, int key) {
  if (padKeysCount == kPadKeysWaiting) return;  // more than a pad can change at once: never met
  padKeys[(padKeysFirst + padKeysCount++) % kPadKeysWaiting] = GameEvent{kind, key, 0, 0};
}

static bool takePadKey(GameEvent* event) {
  if (padKeysCount == 0) return false;
  *event = padKeys[padKeysFirst];
  padKeysFirst = (padKeysFirst + 1) % kPadKeysWaiting;
  --padKeysCount;
  return true;
}

// Notes what a pad's event changed, and queues the keys it presses and lets go of: a button's key (none for
// most), and the arrows newly held or no longer held. False for an event of no pad.
static bool readPadEvent(const SDL_Event& event) {
  int pad;
  switch (event.type) {
    case SDL_JOYAXISMOTION: pad = event.jaxis.which; break;
    case SDL_JOYHATMOTION: pad = event.jhat.which; break;
    case SDL_JOYBUTTONDOWN:
    case SDL_JOYBUTTONUP: pad = event.jbutton.which; break;
    default: return false;
  }
  if (pad < 0 || pad >= kMaxPads) return true;
  GamepadState& state = pads[pad];
  if (event.type == SDL_JOYAXISMOTION && event.jaxis.axis == kStickAxisX) state.stickX = event.jaxis.value;
  if (event.type == SDL_JOYAXISMOTION && event.jaxis.axis == kStickAxisY) state.stickY = event.jaxis.value;
  if (event.type == SDL_JOYHATMOTION && event.jhat.hat == 0) state.hat = event.jhat.value;
  if ((event.type == SDL_JOYBUTTONDOWN || event.type == SDL_JOYBUTTONUP) && event.jbutton.button < kGamepadButtons) {
    const bool down = event.type == SDL_JOYBUTTONDOWN;
    state.buttons[event.jbutton.button] = down;
    const int key = buttonKey(event.jbutton.button);
    if (key != KEY_NONE) queuePadKey(down ? EventKind::KEY_PRESS : EventKind::KEY_RELEASE, key);
  }
  const uint8_t arrows = heldArrows(state);
  for (int bit = 0; bit < 4; ++bit) {
    const bool held = (arrows & 1 << bit) != 0, heldBefore = (padArrows[pad] & 1 << bit) != 0;
    if (held != heldBefore) queuePadKey(held ? EventKind::KEY_PRESS : EventKind::KEY_RELEASE, arrowKey(bit));
  }
  padArrows[pad] = arrows;
  return true;
}

static const uint8_t* desktopKeyState() {
  static uint8_t keys[SDLK_LAST];
  int count = 0;
  const Uint8* sdlKeys = SDL_GetKeyState(&count);
  for (int i = 0; i < SDLK_LAST; ++i) keys[i] = i < count ? sdlKeys[i] : 0;
  for (const SteeringLetter& row : kSteeringLetters)
    if (keys[row.letter] != 0) keys[row.arrow] = 1;
  for (uint8_t arrows : padArrows)
    for (int bit = 0; bit < 4; ++bit)
      if ((arrows & 1 << bit) != 0) keys[arrowKey(bit)] = 1;
  return keys;
}

static bool leavingOnQuit = false;

bool leftOnQuitRequest() { return leavingOnQuit; }

static void quitIfRequested(const SDL_Event* event) {
  if (quitRequests != QuitRequests::LEAVE) return;
  if (quitSignalled != 0 || (event != nullptr && event->type == SDL_QUIT)) {
    leavingOnQuit = true;
    leave(0);
  }
}

// F11 and Alt+Return switch between full screen and a window wherever the game is; the press is used up here,
// so it never types into the name entry or ends a pause.
static bool togglesFullScreen(const SDL_Event& event) {
  if (event.type != SDL_KEYDOWN) return false;
  const SDLKey key = event.key.keysym.sym;
  return key == SDLK_F11 || (key == SDLK_RETURN && (event.key.keysym.mod & KMOD_ALT) != 0);
}

// Alt is the first half of Alt+Return: its press would end a pause or a wait for a tap before the Return that
// switches full screen came. Alt alone does nothing in the game, so neither its press nor its release is handed on.
static bool altKey(const SDL_Event& event) {
  if (event.type != SDL_KEYDOWN && event.type != SDL_KEYUP) return false;
  return event.key.keysym.sym == SDLK_LALT || event.key.keysym.sym == SDLK_RALT;
}

// A drag makes a motion event every few milliseconds, more than the game reads: of the motions queued one after
// the other, only the last is handed on, as only where the stylus is now matters. A motion behind another event
// keeps its place, so a drag never jumps over its release.
static void takeLaterMotion(SDL_Event* motion) {
  SDL_Event next;
  while (SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_ALLEVENTS) == 1 && next.type == SDL_MOUSEMOTION &&
         next.motion.state != 0)
    SDL_PeepEvents(motion, 1, SDL_GETEVENT, SDL_ALLEVENTS);
}

static bool desktopPoll(GameEvent* event) {
  quitIfRequested(nullptr);
  if (padsChanged.exchange(false)) reopenPads();
  SDL_Event sdlEvent;
  for (;;) {
    if (takePadKey(event)) return true;
    if (SDL_PollEvent(&sdlEvent) == 0) return false;
    quitIfRequested(&sdlEvent);
    if (togglesFullScreen(sdlEvent)) {
      toggleFullScreen();
      continue;
    }
    if (altKey(sdlEvent)) continue;
    if (sdlEvent.type == SDL_VIDEOEXPOSE || sdlEvent.type == SDL_VIDEORESIZE) showScreenAgain();
    if (sdlEvent.type == SDL_MOUSEMOTION) takeLaterMotion(&sdlEvent);
    // A pad's events come out as the keys they press and let go of, next time round; pushed focus events never met
    // the filter.
    if (readPadEvent(sdlEvent)) continue;
    if (gameEventOf(sdlEvent, event)) return true;
  }
}

static void desktopWait(GameEvent* event, uint32_t limitMs) {
  // SDL 1.2's own wait is this same poll every 10 ms; doing it here lets a signal be seen while waiting.
  // The menu and the waits for a press go on when the window is left: only play pauses.
  using Clock = std::chrono::steady_clock;
  const Clock::time_point end = Clock::now() + std::chrono::milliseconds(limitMs);
  do {
    while (!desktopPoll(event)) {
      if (limitMs != kWaitUnlimited && Clock::now() >= end) {
        *event = GameEvent{EventKind::REDRAW, 0, 0, 0};
        return;
      }
      SDL_Delay(10);
    }
  } while (event->kind == EventKind::LEAVE_WINDOW);
}

static void desktopDrop(int limit) {
  SDL_Event event;
  GameEvent padKey;
  SDL_PumpEvents();
  int n = 0;
  while ((limit < 0 || n < limit) && takePadKey(&padKey)) ++n;
  bool askedToShow = false;
  for (; limit < 0 || n < limit; ++n) {
    if (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_ALLEVENTS) <= 0) break;
    quitIfRequested(&event);
    // What a pad holds stays known (an arrow let go meanwhile no longer steers); the keys it pressed are dropped.
    if (readPadEvent(event)) padKeysCount = 0;
    askedToShow = askedToShow || event.type == SDL_VIDEOEXPOSE || event.type == SDL_VIDEORESIZE;
  }
  // The window's ask for its picture is no press, and is kept, once, for the next look at the queue: dropped with
  // the presses, the ask of a window put full screen just after the splash was drawn left the splash black until
  // the first tap.
  if (askedToShow) {
    SDL_Event expose{};
    expose.type = SDL_VIDEOEXPOSE;
    SDL_PushEvent(&expose);
  }
  quitIfRequested(nullptr);
}

// Whether an event queued now, as the game would take it, answers `ends`; nothing is taken. A pad's button pressed
// counts as the key it stands for (its Back and Start are the Menu and Pause keys).
static bool queuedEventAnswers(EventTest ends) {
  constexpr int kLookedAt = 64;  // more than a frame's worth of presses
  SDL_Event queued[kLookedAt];
  SDL_PumpEvents();
  const int count = SDL_PeepEvents(queued, kLookedAt, SDL_PEEKEVENT, SDL_ALLEVENTS);
  for (int i = 0; i < padKeysCount; ++i)
    if (ends(padKeys[(padKeysFirst + i) % kPadKeysWaiting])) return true;
  for (int i = 0; i < count; ++i) {
    GameEvent event;
    const SDL_Event& sdlEvent = queued[i];
    if (sdlEvent.type == SDL_JOYBUTTONDOWN) {
      const int key = buttonKey(sdlEvent.jbutton.button);
      if (key != KEY_NONE && ends(keyPress(key))) return true;
    } else if (gameEventOf(sdlEvent, &event) && ends(event)) {
      return true;
    }
  }
  return false;
}

void delayUnlessQueued(uint32_t ms, EventTest ends) {
  // SDL 1.2 cannot wait for an event and a time at once: the queue is looked at every few milliseconds. The end is
  // kept to the microsecond from now, as a single delay of `ms` would end, so the frame's pace stays as it was.
  using Clock = std::chrono::steady_clock;
  constexpr auto kLook = std::chrono::milliseconds(3);
  const Clock::time_point end = Clock::now() + std::chrono::milliseconds(ms);
  for (;;) {
    if (queuedEventAnswers(ends)) return;
    const Clock::duration left = end - Clock::now();
    if (left <= Clock::duration::zero()) return;
    std::this_thread::sleep_for(std::min<Clock::duration>(left, kLook));
  }
}

bool playedByTouch() { return false; }

void offerNameTyping(bool) {}

const EventSource liveEvents{desktopPoll, desktopWait, desktopKeyState, desktopDrop};

}  // namespace platform
