// The start-up sequence, the exit handler and the splash.
#include <SDL.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "app/app.h"
#include "app/options.h"
#include "assets/registry.h"
#include "assets/sound.h"
#include "common/paths.h"
#include "common/settings.h"
#include "common/system.h"
#include "maze/draw.h"
#include "menu/hof.h"
#include "menu/menu.h"
#include "menu/options.h"
#include "platform/clock.h"
#include "platform/events.h"
#include "platform/exit.h"
#include "platform/platform.h"
#include "platform/replace.h"
#include "platform/window.h"
#include "play/level.h"
#include "play/loop.h"
#include "play/media.h"
#include "play/playfield.h"
#include "prefs/prefs.h"

// The last step of every way out: SDL's own shutdown, bounded, so that should it hang on a display that went
// away the process still ends, with the way out's own status; after the display was lost it is not tried at all,
// as it would wait forever.
static void quitSdl() {
  if (platform::displayLost()) return;
  platform::boundExit(platform::wayOutStatus());
  SDL_Quit();
}

// A stored volume taken to the nearest within its range; a value that holds no number keeps the default.
static uint8_t storedVolume(Setting volume) {
  const SettingRow& row = setting(volume);
  int32_t value = row.fallback;
  prefGetIntInRange(row.key, row.minimum, row.maximum, &value);
  return static_cast<uint8_t>(value);
}

void readVolumePreferences() {
  soundVolume = storedVolume(SETTING_SOUND_VOLUME);
  musicVolume = storedVolume(SETTING_MUSIC_VOLUME);
}

void readCalmFlashingPreference() {
  const SettingRow& row = setting(SETTING_CALM_FLASHING);
  // Read over the whole range of numbers, so that one out of 0..1 is told from them and keeps the default.
  int32_t value = -1;
  prefGetIntInRange(row.key, INT32_MIN, INT32_MAX, &value);
  calmFlashing = value >= row.minimum && value <= row.maximum ? value != 0 : platform::reducedMotionAsked();
  calmFlashingChosen = false;
}

// Once at start-up, when the exit will not keep what this sitting changes: the player hears it before playing.
static void sayWhenNothingWillBeSaved() {
  char path[kPathCapacity] = "", folder[kPathCapacity] = "";
  preferencesPath(path);
  int error = 0;
  switch (preferencesFileState(&error)) {
    case PrefFileState::TOO_LONG:
      std::fprintf(stderr,
                   "%s is over %zu MiB, more than the game reads: it is left untouched, and the volumes and "
                   "records of this sitting will not be saved\n",
                   path, kPrefReadLimit >> 20);
      return;
    case PrefFileState::UNREADABLE:
      std::fprintf(stderr,
                   "%s cannot be read (%s): it is left untouched, and the volumes and records of this "
                   "sitting will not be saved\n",
                   path, platform::fileError(error));
      return;
    case PrefFileState::READ_WHOLE: break;
  }
  bool missing = false;  // the player's own folder, which the first save makes
  if (!preferencesFolderWritable(folder, &missing)) {
    // Without a home to keep them in (no HOME, no account) there is no folder to name at all.
    const char* named = folder[0] != '\0' ? folder : path[0] != '\0' ? path : "The player's data folder";
    std::fprintf(stderr, "%s cannot be %s (%s): the volumes and records of this sitting will not be saved\n", named,
                 missing || path[0] == '\0' ? "created" : "written", platform::fileError(errno));
  }
}

// A step of every way out, a fatal error's too, once the preferences were read: the volumes into the store, and
// the store into the file. Never before the read, so that a failure to start leaves a stored setting alone.
static void saveSettings() {
  prefSetInt(setting(SETTING_SOUND_VOLUME).key, soundVolume);
  prefSetInt(setting(SETTING_MUSIC_VOLUME).key, musicVolume);
  // Only the options page's choice: a stored one stays as it is, and a default or --calm-flashing is not kept.
  if (calmFlashingChosen) prefSetInt(setting(SETTING_CALM_FLASHING).key, calmFlashing ? 1 : 0);
  if (!savePreferences()) {
    const int error = errno;
    char path[kPathCapacity] = "";
    preferencesPath(path);
    std::fprintf(stderr,
                 "%s could not be saved (%s): it is left as it was, and the volumes and records of this "
                 "sitting are lost\n",
                 path, platform::fileError(error));
  }
}

// The window's icon, when its picture is there; without it the window manager shows its own.
static void setWindowIcon() {
  SDL_Surface* icon = loadOptionalImage("icon.png");
  if (icon == nullptr) return;
  SDL_WM_SetIcon(icon, nullptr);
  SDL_FreeSurface(icon);
}

// Once at start-up, on a classic SDL 1.2 (a hand-made install, another system's package): the game plays on it as
// well as it can, and the player learns what is missing and what brings it.
static void sayWhenNotOnTheCompatibilityLayer() {
  char name[96];
  if (platform::onCompatibilityLayer(name, sizeof name)) return;
  std::fprintf(stderr,
               "Nibbex runs on %s, not on SDL 1.2's compatibility layer over SDL 2: the window is not scaled to the "
               "desktop, pixels are not kept crisp, gamepads are not read in the standard layout and an error may "
               "show in no box. Install the compatibility layer (on Debian, the package libsdl1.2-compat-shim) to "
               "have them.\n",
               name);
}

void initPlatform(const LaunchOptions& options) {
  sayWhenNotOnTheCompatibilityLayer();
  platform::seedRandom(platform::ticks());
  // A demo played back is someone else's sitting: it keeps nothing of its own, and says nothing about saving.
  const bool keepsSettings = sittingIsLive(options.demo);
  screen = nullptr;
  // Game controllers then report their buttons and sticks in one standard layout (see the gamepad table).
  setenv("SDL12COMPAT_USE_GAME_CONTROLLERS", "1", 0);
  // Whole pixels when the screen is scaled, in a window and in full screen; a player's own choice stays.
  setenv("SDL12COMPAT_SCALE_METHOD", "nearest", 0);
  // The video on its own: started together with the timer, a video failure loses SDL's reason.
  if (SDL_Init(SDL_INIT_TIMER) < 0 || SDL_InitSubSystem(SDL_INIT_VIDEO) < 0)
    fatalError("Initializing SDL: %s", SDL_GetError());
  char why[128];
  if (platform::noDisplay(why, sizeof why)) fatalError("No display to show the game on: %s", why);
  platform::atExit(quitSdl, true);
  platform::initEvents(platform::QuitRequests::LEAVE);
  setWindowIcon();
  // The window's factor, also the one F11 goes back to from full screen.
  const SDL_VideoInfo* desktop = SDL_GetVideoInfo();
  const uint8_t scale = fitScale(options.scale, desktop->current_w, desktop->current_h);
  if (scale < options.scale)
    std::fprintf(stderr, "--scale %d: a %d x %d window does not fit the %d x %d desktop; using --scale %d\n",
                 options.scale, kScreenWidth * options.scale, kScreenHeight * options.scale, desktop->current_w,
                 desktop->current_h, scale);
  platform::setWindowScale(scale);
  screen = SDL_SetVideoMode(kScreenWidth, kScreenHeight, kScreenBits, options.fullscreen ? SDL_FULLSCREEN : 0);
  if (screen == nullptr) fatalError("error setting 16bpp mode:%s\n", SDL_GetError());
  platform::keepWholePixels();
  platform::watchDisplay();
  clearRegistries();
  loadPreferences();
  if (keepsSettings) sayWhenNothingWillBeSaved();
  readVolumePreferences();
  readCalmFlashingPreference();
  if (options.calmFlashing) calmFlashing = true;
  if (keepsSettings) platform::atExit(saveSettings, true, true);
  // Audio on its own, so that a machine without a usable sound device still plays (openAudioDevice stands in), and
  // only now, with the mixer opened at once after it: SDL's ALSA driver starts a thread with the audio that looks
  // for devices 5 s later, and alsa-lib's configuration is not safe from two threads at once. Started before the
  // window, which a busy window manager may take tens of seconds to show, that thread met the mixer's opening and
  // the game crashed.
  char audioFailure[256] = "";
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) < 0) copyCut(audioFailure, sizeof audioFailure, SDL_GetError());
  openAudioDevice(audioFailure[0] != '\0' ? audioFailure : nullptr);
}

void showSplash() {
  SDL_Surface* splash = loadImage("splash.png", true, true);
  SDL_BlitSurface(splash, nullptr, screen, nullptr);
  SDL_Flip(screen);
  waitForTap(0);
  SDL_FreeSurface(splash);
  clickSound();
}

void loadGameAssets() {
  loadMenuAssets();
  loadHallOfFame();
  loadPlayAssets();
  loadMazeImages();
}

int runNibbex(const LaunchOptions& options) {
  initPlatform(options);
  SDL_WM_SetCaption("Nibbex", nullptr);
  loadGameAssets();
  uint8_t level = static_cast<uint8_t>(setting(SETTING_LAST_LEVEL).fallback);
  prefGetByte(setting(SETTING_LAST_LEVEL).key, &level);
  // A recorded sitting begins with its own seed, so that it can be told; ordinary play keeps start-up's.
  const uint32_t seed = platform::ticks();
  if (options.demo == DemoUse::RECORD) platform::seedRandom(seed);
  level = seedDemo(options, level);
  startLevel(level);
  // A demo begins at the first GET READY: playback has no splash to wait at.
  if (sittingIsLive(options.demo)) showSplash();
  // A demo played back at the game's pace says so on the screen; unpaced, nobody is meant to watch.
  if (options.demo == DemoUse::PLAY) setStatusMark("DEMO");
  startDemo(options, seed, level);
  redrawAndWait(0);
  playLoop();
  return 0;
}
