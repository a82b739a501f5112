// The game on SDL's dummy drivers, for tests and benchmarks.
#include "support/headless.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdlib>

#include "app/app.h"
#include "assets/registry.h"
#include "assets/sound.h"
#include "common/system.h"
#include "common/types.h"
#include "prefs/prefs.h"

const char* startHeadlessScreen() {
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_TIMER) != 0) return SDL_GetError();
  screen = SDL_SetVideoMode(kScreenWidth, kScreenHeight, kScreenBits, 0);
  return screen != nullptr ? nullptr : SDL_GetError();
}

void stopHeadlessScreen() {
  SDL_Quit();
  screen = nullptr;
}

const char* startHeadlessMixer() {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  if (Mix_OpenAudio(11025, AUDIO_S16LSB, 1, 2048) != 0) return Mix_GetError();
  audioOpen = true;
  return nullptr;
}

void stopHeadlessMixer() {
  Mix_HaltChannel(-1);
  Mix_CloseAudio();
  audioOpen = false;
}

const char* startHeadlessGame() {
  if (const char* failure = startHeadlessScreen()) return failure;
  if (const char* failure = startHeadlessMixer()) return failure;
  clearRegistries();
  // The preferences as start-up finds them, read from the file: a record an earlier test saved into the store
  // (the game saves one as soon as it is entered) goes with that test.
  releasePreferences();
  loadGameAssets();
  return nullptr;
}

void stopHeadlessGame() {
  Mix_HaltChannel(-1);
  freeRegistries();
  stopHeadlessMixer();
  stopHeadlessScreen();
}
