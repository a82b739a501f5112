// The game's window: its scale, full screen and back, and the picture shown again after every switch.
#include "platform/window.h"

#include <SDL.h>
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>

namespace platform {

static uint8_t windowScale = 1;

void setWindowScale(uint8_t factor) {
  windowScale = factor;
  // The compatibility layer sizes the first window itself, and maps taps back onto the 240 x 320 screen.
  char text[8];
  std::snprintf(text, sizeof text, "%d", factor);
  setenv("SDL12COMPAT_WINDOW_SCALING", text, 1);
}

// The layer numbers its releases from 1.2.50 on; the classic library stopped at 1.2.15.
constexpr int kFirstLayerPatch = 50;

bool onCompatibilityLayer(char* name, size_t capacity) {
  const SDL_version* linked = SDL_Linked_Version();
  const bool layer = linked->patch >= kFirstLayerPatch;
  std::snprintf(name, capacity, "SDL %d.%d.%d, %s", linked->major, linked->minor, linked->patch,
                layer ? "the compatibility layer over SDL 2" : "the classic SDL 1.2 library");
  return layer;
}

void* sdl2Function(const char* name) {
  void* sdl2 = dlopen("libSDL2-2.0.so.0", RTLD_NOW | RTLD_NOLOAD);
  if (sdl2 == nullptr) return nullptr;
  void* function = dlsym(sdl2, name);
  dlclose(sdl2);  // NOLOAD took one more reference; the compatibility layer's own keeps the library loaded
  return function;
}

void* gameWindow() {
  auto window = reinterpret_cast<void* (*)()>(dlsym(RTLD_DEFAULT, "SDL12COMPAT_GetWindow"));
  return window != nullptr ? window() : nullptr;
}

// The desktop has no one setting for it that every window manager keeps; calm flashing is the player's to turn on.
bool reducedMotionAsked() { return false; }

// SDL 1.2 cannot size or place its window, and on leaving full screen SDL 2 goes back to the size the window was
// made with: 240 x 320 for a game started in full screen, placed where that small window was, so that the bigger
// one hung off the desktop's bottom with MENU and PAUSE out of sight. The SDL 2 library the compatibility layer
// runs on can, reached by name so that nothing here depends on SDL 2's headers: the window gets its size and is
// centred on its desktop, where it fits whole (its scale was chosen to fit). Without SDL 2 the window stays as SDL
// gave it.
static void resizeWindow(int width, int height) {
  constexpr int kCentred = 0x2FFF0000;  // SDL 2's SDL_WINDOWPOS_CENTERED
  void* window = gameWindow();
  if (window == nullptr) return;
  auto setSize = reinterpret_cast<void (*)(void*, int, int)>(sdl2Function("SDL_SetWindowSize"));
  auto setPosition = reinterpret_cast<void (*)(void*, int, int)>(sdl2Function("SDL_SetWindowPosition"));
  if (setSize != nullptr) setSize(window, width, height);
  if (setPosition != nullptr) setPosition(window, kCentred, kCentred);
}

// The layer draws the screen through an SDL 2 renderer given the screen's size as its logical size, which it fills
// by any factor; told to keep to whole factors, the renderer centres the picture on the black it clears to, and
// still maps taps back onto the 240 x 320 screen. Without SDL 2 full screen is as SDL gives it.
void keepWholePixels() {
  void* window = gameWindow();
  auto rendererOf = reinterpret_cast<void* (*)(void*)>(sdl2Function("SDL_GetRenderer"));
  auto setIntegerScale = reinterpret_cast<int (*)(void*, int)>(sdl2Function("SDL_RenderSetIntegerScale"));
  if (window == nullptr || rendererOf == nullptr || setIntegerScale == nullptr) return;
  void* renderer = rendererOf(window);
  if (renderer != nullptr) setIntegerScale(renderer, 1);
}

void toggleFullScreen() {
  SDL_Surface* surface = SDL_GetVideoSurface();
  if (surface == nullptr || SDL_WM_ToggleFullScreen(surface) == 0) return;
  keepWholePixels();  // should the layer have made its renderer anew
  if ((surface->flags & SDL_FULLSCREEN) == 0) {
    resizeWindow(surface->w * windowScale, surface->h * windowScale);
    SDL_WM_GrabInput(SDL_GRAB_OFF);  // a game started in full screen holds the mouse; a window lets it go
  }
  // The switch leaves the old picture, unscaled, among what the old window showed. The screen surface still
  // holds the last frame drawn, so showing it again serves every wait: the splash, a message, a paused frame,
  // a menu page.
  showScreenAgain();
}

void showScreenAgain() {
  SDL_Surface* surface = SDL_GetVideoSurface();
  if (surface != nullptr) SDL_Flip(surface);
}

}  // namespace platform
