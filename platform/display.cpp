// A display that is not there or goes away: no game on an unseen screen, Xlib's fatal I/O error taken over, and
// an exit path that cannot hang on it.
#include <SDL.h>
#include <dlfcn.h>
#include <signal.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/exit.h"
#include "platform/platform.h"

namespace platform {

// Set in the environment, or nullptr.
static const char* setting(const char* name) {
  const char* value = std::getenv(name);
  return value != nullptr && value[0] != '\0' ? value : nullptr;
}

bool noDisplay(char* why, size_t capacity) {
  if (setting("SDL_VIDEODRIVER") != nullptr) return false;
  // Without a display SDL falls back on its off-screen driver (or a dummy one), which draws into memory nobody sees.
  char driver[32];
  if (SDL_VideoDriverName(driver, sizeof driver) == nullptr) return false;
  if (std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0) return false;
  if (setting("DISPLAY") != nullptr) {
    std::snprintf(why, capacity, "cannot open the X display %s", setting("DISPLAY"));
  } else if (setting("WAYLAND_DISPLAY") != nullptr) {
    std::snprintf(why, capacity, "cannot open the Wayland display %s", setting("WAYLAND_DISPLAY"));
  } else {
    std::snprintf(why, capacity, "DISPLAY is not set");
  }
  return true;
}

// Whether a connection to the display `name` opens, tried with the display's own library, loaded for the try as
// SDL would load it. SDL itself is not started for it: a failed start of its video leaves the compatibility layer
// half up, and the game's own start then finds no video at all.
static bool connects(const char* library, const char* connect, const char* disconnect, const char* name) {
  void* handle = dlopen(library, RTLD_NOW | RTLD_LOCAL);
  if (handle == nullptr) return false;
  auto open = reinterpret_cast<void* (*)(const char*)>(dlsym(handle, connect));
  void* close = dlsym(handle, disconnect);
  void* connection = open != nullptr && close != nullptr ? open(name) : nullptr;
  // XCloseDisplay returns a number and wl_display_disconnect nothing; either is called for its effect alone.
  if (connection != nullptr) reinterpret_cast<void (*)(void*)>(close)(connection);
  dlclose(handle);
  return connection != nullptr;
}

bool displayOpens() {
  const char* x = setting("DISPLAY");
  const char* wayland = setting("WAYLAND_DISPLAY");
  return (x != nullptr && connects("libX11.so.6", "XOpenDisplay", "XCloseDisplay", x)) ||
         (wayland != nullptr &&
          connects("libwayland-client.so.0", "wl_display_connect", "wl_display_disconnect", wayland));
}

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
  boundExit(1);
  leave(1);
}

void watchDisplay() {
  // Only when SDL has loaded Xlib for its window; headless there is no display to lose.
  void* xlib = dlopen("libX11.so.6", RTLD_NOW | RTLD_NOLOAD);
  if (xlib == nullptr) return;
  auto setHandler = reinterpret_cast<SetIOErrorHandler>(dlsym(xlib, "XSetIOErrorHandler"));
  if (setHandler != nullptr) setHandler(onDisplayIOError);
  dlclose(xlib);  // NOLOAD took one more reference; SDL's own keeps the library loaded
}

bool displayLost() { return displayGone != 0; }

void endProcess(int status) {
  // With the display gone, the libraries' own teardown at exit would still talk to it, from SDL's threads too,
  // and may crash on the dead connection: everything of the game's is written, so the process just ends.
  if (displayLost()) {
    std::fflush(nullptr);
    std::_Exit(status);
  }
  std::exit(status);
}

static volatile sig_atomic_t boundedStatus = 1;

static void onExitAlarm(int) { _exit(boundedStatus); }

void boundExit(int status) {
  boundedStatus = status;
  struct sigaction action {};
  action.sa_handler = onExitAlarm;
  sigemptyset(&action.sa_mask);
  sigaction(SIGALRM, &action, nullptr);
  alarm(1);
}

}  // namespace platform
