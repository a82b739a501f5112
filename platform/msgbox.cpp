// The error display: standard error always, and a modal box from SDL 2's own message box where there is a display.
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/platform.h"

namespace platform {

// SDL 1.2 has no message box; the SDL 2 library under its compatibility layer has one, reached by name so that
// nothing here depends on SDL 2's headers.
using ShowSimpleMessageBox = int (*)(uint32_t flags, const char* title, const char* message, void* window);
constexpr uint32_t kMessageBoxError = 0x10;

// A box needs a display; with the dummy or offscreen driver, or none named at all, nobody could answer it.
static bool displayAvailable() {
  const char* driver = std::getenv("SDL_VIDEODRIVER");
  if (driver != nullptr && driver[0] != '\0' && std::strcmp(driver, "x11") != 0 && std::strcmp(driver, "wayland") != 0)
    return false;
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  return (x != nullptr && x[0] != '\0') || (wayland != nullptr && wayland[0] != '\0');
}

// The game's window, when it is open, owns the box so that it shows above it; the compatibility layer hands out
// the SDL 2 window it draws the 1.2 screen in.
static void* gameWindow() {
  auto window = reinterpret_cast<void* (*)()>(dlsym(RTLD_DEFAULT, "SDL12COMPAT_GetWindow"));
  return window != nullptr ? window() : nullptr;
}

void messageBox(const char* title, const char* text) {
  std::fprintf(stderr, "%s: %s\n", title, text);
  std::fflush(stderr);
  if (!displayAvailable()) return;
  void* sdl2 = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_LOCAL);
  if (sdl2 == nullptr) return;
  auto show = reinterpret_cast<ShowSimpleMessageBox>(dlsym(sdl2, "SDL_ShowSimpleMessageBox"));
  // A failure (no fonts on the X server, say) leaves standard error to tell it.
  if (show != nullptr) show(kMessageBoxError, title, text, gameWindow());
  dlclose(sdl2);
}

}  // namespace platform
