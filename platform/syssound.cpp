// The system sound player and beep, built on mixer channels of their own so the game's channel 0 is never touched.
#include "platform/platform.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <vector>

namespace platform {

// Channel 0 belongs to the game's effects; the system player and the beep keep to their own channels
// and always play at full loudness, whatever the game's sound volume is.
constexpr int kSystemChannel = 1;
constexpr int kBeepChannel = 2;

static Mix_Chunk* systemChunk = nullptr;  // the wave the system player is playing, read from disk at each play
static Mix_Chunk* beepChunk = nullptr;    // synthesized once, on the first beep
static std::vector<Sint16> beepSamples;

static bool mixerOpen(int* frequency, int* channels) {
  Uint16 format = 0;
  if (Mix_QuerySpec(frequency, &format, channels) == 0) return false;
  return format == AUDIO_S16SYS && Mix_AllocateChannels(-1) > kBeepChannel;
}

void playWaveFile(const char* path) {
  int frequency, channels;
  if (!mixerOpen(&frequency, &channels)) return;
  // Like the handheld's player, a new sound stops the one before it.
  Mix_HaltChannel(kSystemChannel);
  if (systemChunk != nullptr) {
    Mix_FreeChunk(systemChunk);
    systemChunk = nullptr;
  }
  systemChunk = Mix_LoadWAV(path);
  if (systemChunk == nullptr) return;  // a missing file plays nothing, silently
  Mix_Volume(kSystemChannel, MIX_MAX_VOLUME);
  Mix_PlayChannel(kSystemChannel, systemChunk, 0);
}

void beep() {
  int frequency, channels;
  if (!mixerOpen(&frequency, &channels)) return;
  if (beepChunk == nullptr) {
    const int frames = frequency * 45 / 1000;
    beepSamples.assign(static_cast<size_t>(frames * channels), 0);
    for (int i = 0; i < frames; ++i)
      for (int c = 0; c < channels; ++c)
        beepSamples[static_cast<size_t>(i * channels + c)] = beepSample(i, frames, frequency);
    beepChunk = Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(beepSamples.data()),
                                  static_cast<Uint32>(beepSamples.size() * sizeof(Sint16)));
    if (beepChunk == nullptr) return;
  }
  Mix_Volume(kBeepChannel, MIX_MAX_VOLUME);
  Mix_PlayChannel(kBeepChannel, beepChunk, 0);
}

void shutdownSound() {
  int frequency, channels;
  if (mixerOpen(&frequency, &channels)) {
    Mix_HaltChannel(kSystemChannel);
    Mix_HaltChannel(kBeepChannel);
  }
  if (systemChunk != nullptr) Mix_FreeChunk(systemChunk);
  if (beepChunk != nullptr) Mix_FreeChunk(beepChunk);
  systemChunk = beepChunk = nullptr;
}

}  // namespace platform
