// Reading SDL's event queue, with quit requests from the window and from signals handed to the game's way out.
#include "platform/events.h"

#include <SDL.h>
#include <signal.h>

#include <initializer_list>

namespace platform {

static QuitHandler quitHandler = nullptr;
// Set by the signal handler, read by the main thread at every look at the queue.
static volatile sig_atomic_t quitSignalled = 0;

// A second request changes nothing: tools such as timeout signal the program and then its whole group at once.
static void onQuitSignal(int) { quitSignalled = 1; }

void initEvents(QuitHandler onQuit) {
  quitHandler = onQuit;
  // Nothing in the game reads these; left on, 100 mouse motions a second fill the queue ahead of a tap.
  SDL_EventState(SDL_MOUSEMOTION, SDL_IGNORE);
  SDL_EventState(SDL_ACTIVEEVENT, SDL_IGNORE);
  SDL_EventState(SDL_SYSWMEVENT, SDL_IGNORE);
  // Replaces SDL's own SIGINT and SIGTERM handlers, which only queue a quit event, and adds the hang-up
  // that logging out sends.
  struct sigaction action {};
  action.sa_handler = onQuitSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int signalNumber : {SIGINT, SIGTERM, SIGHUP}) sigaction(signalNumber, &action, nullptr);
}

static void quitIfRequested(const SDL_Event* event) {
  if (quitHandler == nullptr) return;
  if (quitSignalled != 0 || (event != nullptr && event->type == SDL_QUIT)) quitHandler();
}

// F11 and Alt+Return switch between full screen and a window wherever the game is; the press is used up here,
// so it never types into the name entry or ends a pause.
static bool togglesFullScreen(const SDL_Event& event) {
  if (event.type != SDL_KEYDOWN) return false;
  const SDLKey key = event.key.keysym.sym;
  return key == SDLK_F11 || (key == SDLK_RETURN && (event.key.keysym.mod & KMOD_ALT) != 0);
}

bool pollEvent(SDL_Event* event) {
  quitIfRequested(nullptr);
  for (;;) {
    if (SDL_PollEvent(event) == 0) return false;
    quitIfRequested(event);
    if (!togglesFullScreen(*event)) return true;
    SDL_WM_ToggleFullScreen(SDL_GetVideoSurface());
  }
}

void waitEvent(SDL_Event* event) {
  // SDL 1.2's own wait is this same poll every 10 ms; doing it here lets a signal be seen while waiting.
  while (!pollEvent(event)) SDL_Delay(10);
}

void dropEvents(int limit) {
  SDL_Event event;
  SDL_PumpEvents();
  for (int n = 0; limit < 0 || n < limit; ++n) {
    if (SDL_PeepEvents(&event, 1, SDL_GETEVENT, SDL_ALLEVENTS) <= 0) break;
    quitIfRequested(&event);
  }
  quitIfRequested(nullptr);
}

}  // namespace platform
