// The system sound player and beep, built on mixer channels of their own so the game's channel 0 is never touched.
#include <SDL_mixer.h>

#include "platform/mixer.h"
#include "platform/platform.h"

namespace platform {

static Mix_Chunk* systemChunk = nullptr;  // the wave the system player is playing, read from disk at each play
static Mix_Chunk* beepChunk = nullptr;    // made once, on the first beep

void playWaveFile(const char* path) {
  if (!mixerReady()) return;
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
  if (!mixerReady()) return;
  if (beepChunk == nullptr) beepChunk = makeBeepChunk();
  if (beepChunk == nullptr) return;
  Mix_Volume(kBeepChannel, MIX_MAX_VOLUME);
  Mix_PlayChannel(kBeepChannel, beepChunk, 0);
}

void shutdownSound() {
  if (mixerReady()) {
    Mix_HaltChannel(kSystemChannel);
    Mix_HaltChannel(kBeepChannel);
  }
  if (systemChunk != nullptr) Mix_FreeChunk(systemChunk);
  if (beepChunk != nullptr) Mix_FreeChunk(beepChunk);
  systemChunk = beepChunk = nullptr;
}

}  // namespace platform
