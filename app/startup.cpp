// The start-up sequence, the exit handler, fatal errors, the splash and the wait for a tap.
#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdarg>
#include <cstdio>
#include <cstdlib>

#include "app/app.h"
#include "assets/registry.h"
#include "assets/sound.h"
#include "maze/draw.h"
#include "maze/level.h"
#include "menu/hof.h"
#include "menu/menu.h"
#include "platform/platform.h"
#include "play/loop.h"
#include "play/playfield.h"
#include "play/records.h"
#include "prefs/prefs.h"

SDL_Surface* screen = nullptr;
bool tapWaitsSkipped = false;

// The exit handler writes the preferences only when start-up got as far as reading them, so a failure
// to open SDL or the screen leaves a stored setting alone.
static bool preferencesRead = false;
// fatalError shuts SDL down before the exit handlers run; SDL's objects are not touched after that.
static bool sdlRunning = false;

constexpr int kAudioRate = 11025;
constexpr int kAudioChunkBytes = 2048;
constexpr int kFatalMessageCapacity = 512;  // 511 characters and the terminator

void fatalError(const char* format, ...) {
  char message[kFatalMessageCapacity];
  va_list arguments;
  va_start(arguments, format);
  std::vsnprintf(message, sizeof message, format, arguments);  // longer messages are cut at 511 characters
  va_end(arguments);
  platform::messageBox("Error", message);
  if (sdlRunning) {
    platform::shutdownSound();
    sdlRunning = false;
    SDL_Quit();
  }
  std::exit(1);
}

void exitCleanup() {
  if (sdlRunning) {
    platform::shutdownSound();
    freeRegistries();
  }
  if (preferencesRead) {
    prefSetInt("Sound Volume", soundVolume);
    prefSetInt("Music Volume", musicVolume);
    savePreferences();
  }
  if (sdlRunning) {
    sdlRunning = false;
    SDL_Quit();
  }
}

void initPlatform() {
  platform::seedRandom(platform::ticks());
  screen = nullptr;
  if (SDL_Init(SDL_INIT_TIMER | SDL_INIT_AUDIO | SDL_INIT_VIDEO) < 0) fatalError("Initializing SDL");
  sdlRunning = true;
  std::atexit(exitCleanup);
  screen = SDL_SetVideoMode(kScreenWidth, kScreenHeight, kScreenBits, SDL_FULLSCREEN);
  if (screen == nullptr) fatalError("error setting 16bpp mode:%s\n", SDL_GetError());
  clearRegistries();
  loadPreferences();
  readVolumePreferences();
  preferencesRead = true;
  // A device that does not open is not reported here: the first wave load fails, fatally.
  audioOpen = Mix_OpenAudio(kAudioRate, AUDIO_S16LSB, 1, kAudioChunkBytes) >= 0;
  if (audioOpen) {
    Mix_Volume(-1, soundVolume);
    Mix_VolumeMusic(musicVolume);
  }
}

// Drops up to 32 events that are already queued.
static void dropQueuedEvents() {
  SDL_Event events[32];
  SDL_PumpEvents();
  SDL_PeepEvents(events, 32, SDL_GETEVENT, SDL_ALLEVENTS);
}

void waitForTap() {
  dropQueuedEvents();
  if (!tapWaitsSkipped) {
    SDL_Event event;
    for (;;) {
      if (SDL_WaitEvent(&event) == 0) continue;
      if (event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_KEYDOWN) break;
    }
  }
  dropQueuedEvents();
}

void showSplash() {
  SDL_Surface* splash = loadImage("splash.png", true, true);
  SDL_BlitSurface(splash, nullptr, screen, nullptr);
  SDL_Flip(screen);
  waitForTap();
  SDL_FreeSurface(splash);
  clickSound();
}

void loadGameAssets() {
  loadMenuAssets();
  loadHallOfFame();
  loadPlayAssets();
  loadMazeImages();
}

int runNibbex() {
  initPlatform();
  SDL_WM_SetCaption("Nibbex", nullptr);
  loadGameAssets();
  uint8_t level = 0;
  prefGetByte("Last Level", &level);
  startLevel(level);
  showSplash();
  redrawAndWait();
  playLoop();
  return 0;
}
