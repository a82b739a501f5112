// The error display: standard error always, and a modal box from SDL 2's own message box where there is a display;
// a quit request closes the box as its OK button would.
#include <dirent.h>
#include <dlfcn.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <thread>

#include "platform/events.h"
#include "platform/platform.h"
#include "platform/window.h"

namespace platform {

// SDL 1.2 has no message box; the SDL 2 library under its compatibility layer has one, reached by name so that
// nothing here depends on SDL 2's headers.
using ShowSimpleMessageBox = int (*)(uint32_t flags, const char* title, const char* message, void* window);
constexpr uint32_t kMessageBoxError = 0x10;
// How often the waiting main thread looks for the box's end or a quit request, and how long it then gives the
// box to go.
constexpr useconds_t kWatchMicroseconds = 10000;
constexpr int kClosingLooks = 100;

// A box needs a display; with the dummy or offscreen driver, or none named at all, nobody could answer it.
static bool displayAvailable() {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (driver != nullptr && driver[0] != '\0' && std::strcmp(driver, "x11") != 0 && std::strcmp(driver, "wayland") != 0)
    return false;
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x != nullptr && x[0] != '\0') || (wayland != nullptr && wayland[0] != '\0');
}

// SDL 2 shows its box in a process of its own (forked for the X box, zenity under Wayland) and waits for it; that
// process is the game's only child. Ending it closes the box, and SDL's wait then returns as after OK. Its signal
// handlers are the game's, copied by the fork, so only SIGKILL is sure to end it.
static void endBoxProcesses() {
  DIR* processes = opendir("/proc");
  if (processes == nullptr) return;
  const pid_t self = getpid();
  while (const dirent* entry = readdir(processes)) {
    const int pid = std::atoi(entry->d_name);
    if (pid <= 0) continue;
    char path[64], status[512];
    std::snprintf(path, sizeof path, "/proc/%d/stat", pid);
    FILE* file = std::fopen(path, "r");
    if (file == nullptr) continue;
    const bool read = std::fgets(status, sizeof status, file) != nullptr;
    std::fclose(file);
    // "pid (name) state ppid ...": the name may hold spaces and brackets, so the fields are read after the last ')'.
    const char* fields = read ? std::strrchr(status, ')') : nullptr;
    char state;
    int parent;
    if (fields != nullptr && std::sscanf(fields + 1, " %c %d", &state, &parent) == 2 && parent == self)
      kill(pid, SIGKILL);
  }
  closedir(processes);
}

void messageBox(const char* title, const char* text) {
  std::fprintf(stderr, "%s: %s\n", title, text);
  std::fflush(stderr);
  if (!displayAvailable()) return;
  void* sdl2 = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
  if (sdl2 == nullptr) return;
  auto show = reinterpret_cast<ShowSimpleMessageBox>(dlsym(sdl2, "SDL_ShowSimpleMessageBox"));
  if (show == nullptr) {
    dlclose(sdl2);
    return;
  }
  // The box waits on a thread of its own, while this one watches for its end or a quit request: logging out
  // must still end the game. The game's window, when it is open, owns the box so that it shows above it.
  catchQuitSignals();
  static std::atomic<bool> closed;  // static: a box that outlives this call must not write into a gone frame
  closed = false;
  std::thread box([show, title, text, window = gameWindow()] {
    show(kMessageBoxError, title, text, window);  // a failure (no fonts on the X server, say) leaves standard error
    closed = true;
  });
  int closingLooks = -1;  // counts down once a quit request has ended the box's process
  while (!closed && closingLooks != 0) {
    if (closingLooks < 0 && quitRequested()) {
      endBoxProcesses();
      closingLooks = kClosingLooks;
    }
    usleep(kWatchMicroseconds);
    if (closingLooks > 0) --closingLooks;
  }
  if (closed) {
    box.join();
    dlclose(sdl2);
  } else {
    box.detach();  // a box that would not go: the process ends around it
  }
}

// The desktop's player reads the terminal: the line goes there alone.
void tell(FILE* stream, const char* format, ...) {
  va_list arguments;
  va_start(arguments, format);
  std::vfprintf(stream, format, arguments);
  va_end(arguments);
  std::fputc('\n', stream);
  std::fflush(stream);
}

void refuseDemo(const char* program, const char* file, const char* problem) {
  tell(stderr, "%s: %s: %s", program, file, problem);
}

}  // namespace platform
