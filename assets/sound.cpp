// Sound effects and volume.
#include "assets/sound.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstdio>
#include <cstdlib>

#include "assets/registry.h"
#include "common/paths.h"
#include "platform/exit.h"
#include "platform/platform.h"

uint8_t soundVolume = kDefaultSoundVolume;
uint8_t musicVolume = kDefaultMusicVolume;
bool audioOpen = false;
static_assert(kMaxMusicVolume == MIX_MAX_VOLUME, "the stored music volume is clamped to the mixer's range");

constexpr int kAudioRate = 11025;
constexpr int kAudioChunkBytes = 2048;

static bool openMixer() {
  if (Mix_OpenAudio(kAudioRate, AUDIO_S16LSB, 1, kAudioChunkBytes) < 0) return false;
  Mix_Volume(-1, soundVolume);
  Mix_VolumeMusic(musicVolume);
  return true;
}

void openAudioDevice(const char* audioStartFailure) {
  // The system sound player lets go of its wave on every way out, a fatal error's too.
  platform::atExit(platform::shutdownSound, true);
  char reason[256];
  if (audioStartFailure == nullptr) {
    audioOpen = openMixer();
    if (audioOpen) return;
    copyCut(reason, sizeof reason, Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  } else {
    copyCut(reason, sizeof reason, audioStartFailure);
  }
  // Without a device the mixer could load no wave, and the first one would be blamed for it.
  std::fprintf(stderr, "No audio device (%s): playing without sound\n", reason);
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  audioOpen = SDL_InitSubSystem(SDL_INIT_AUDIO) >= 0 && openMixer();
}

// Effects share channel 0 on purpose: a new dot's crunch cuts the last one off.
void playSound(SoundHandle handle) {
  if (audioOpen) Mix_PlayChannelTimed(0, chunkOf(handle), 0, -1);
}

void playSystemSound(const char* name) {
  if (soundVolume == 0) return;
  char folder[kPathCapacity], path[kPathCapacity];
  if (!folderPath(folder, sizeof folder, kSoundsFolder) || !joinPath(path, sizeof path, folder, name)) return;
  platform::playWaveFile(path);
}

void clickSound() {
  if (soundVolume > 0) platform::beep();
}

void setSoundVolume(uint8_t volume) {
  soundVolume = volume;
  if (audioOpen) Mix_Volume(-1, volume);  // the mixer plays anything above 128 at 128
}
