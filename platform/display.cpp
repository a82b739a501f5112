// A display that goes away: Xlib's fatal I/O error taken over, and an exit path that cannot hang on it.
#include <dlfcn.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>

#include "platform/platform.h"

namespace platform {

static DisplayLostHandler displayLostHandler = nullptr;
static volatile sig_atomic_t displayGone = 0;

// Xlib's handler type, with the display pointer left opaque: the game never talks to Xlib itself.
using IOErrorHandler = int (*)(void*);
using SetIOErrorHandler = IOErrorHandler (*)(IOErrorHandler);

static int onDisplayIOError(void*) {
  // Xlib calls this again from every later request on the dead connection, SDL's shutdown among them.
  if (displayGone != 0) _exit(1);
  displayGone = 1;
  static const char kMessage[] = "Lost the connection to the display\n";
  [[maybe_unused]] const ssize_t written = write(STDERR_FILENO, kMessage, sizeof kMessage - 1);
  boundExit();
  if (displayLostHandler != nullptr) displayLostHandler();
  _exit(1);
}

void watchDisplay(DisplayLostHandler onLost) {
  displayLostHandler = onLost;
  // Only when SDL has loaded Xlib for its window; headless there is no display to lose.
  void* xlib = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
  if (xlib == nullptr) return;
  auto setHandler = reinterpret_cast<SetIOErrorHandler>(dlsym(xlib, "XSetIOErrorHandler"));
  if (setHandler != nullptr) setHandler(onDisplayIOError);
  dlclose(xlib);  // NOLOAD took one more reference; SDL's own keeps the library loaded
}

bool displayLost() { return displayGone != 0; }

static void onExitAlarm(int) { _exit(1); }

void boundExit() {
  struct sigaction action {};
  action.sa_handler = onExitAlarm;
  sigemptyset(&action.sa_mask);
  sigaction(SIGALRM, &action, nullptr);
  alarm(1);
}

}  // namespace platform
