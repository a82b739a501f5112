// The system sound player and beep, built on mixer channels of their own so the game's channel 0 is never touched;
// the waves it plays are read once and held.
#include <SDL_mixer.h>
#include <limits.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "platform/mixer.h"
#include "platform/platform.h"
#include "platform/replace.h"

namespace platform {

// The waves the system player plays, each read from disk once, at its first play, and held until shutdown: a sound
// played at every energizer is not read again each time. A file that cannot be played (missing, no regular file,
// too large, no wave) is remembered too, and plays nothing.
struct HeldWave {
  char path[PATH_MAX];
  Mix_Chunk* chunk;
};
constexpr int kHeldWaves = 8;  // the game plays one; a few more cost nothing
static HeldWave heldWaves[kHeldWaves];
static int heldCount = 0;
// A wave the game plays lasts a second or two; this is minutes of it at the mixer's rate.
constexpr size_t kWaveFileLimit = size_t{16} << 20;
static Mix_Chunk* beepChunk = nullptr;  // made once, on the first beep

// The wave of `path` as first read, read now if it never was; null when it cannot be played.
static Mix_Chunk* heldWave(const char* path) {
  for (int i = 0; i < heldCount; ++i)
    if (std::strcmp(heldWaves[i].path, path) == 0) return heldWaves[i].chunk;
  size_t length = 0;
  char* bytes = readWholeFile(path, kWaveFileLimit, &length);
  Mix_Chunk* chunk = nullptr;
  if (bytes != nullptr) {
    chunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes, static_cast<int>(length)), 1);  // the chunk holds its own copy
    std::free(bytes);
  } else if (errno != ENOENT) {
    // A missing file plays nothing, silently; one there but refused is named once.
    std::fprintf(stderr, "%s cannot be played (%s%s)\n", path, fileError(errno), errno == EFBIG ? ", over 16 MiB" : "");
  }
  if (heldCount < kHeldWaves && std::strlen(path) < sizeof heldWaves[0].path) {
    std::memcpy(heldWaves[heldCount].path, path, std::strlen(path) + 1);
    heldWaves[heldCount++].chunk = chunk;
  }
  return chunk;
}

void playWaveFile(const char* path) {
  if (!mixerReady()) return;
  // Like the handheld's player, a new sound stops the one before it.
  Mix_HaltChannel(kSystemChannel);
  Mix_Chunk* chunk = heldWave(path);
  if (chunk == nullptr) return;
  Mix_Volume(kSystemChannel, MIX_MAX_VOLUME);
  Mix_PlayChannel(kSystemChannel, chunk, 0);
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
  for (int i = 0; i < heldCount; ++i)
    if (heldWaves[i].chunk != nullptr) Mix_FreeChunk(heldWaves[i].chunk);
  heldCount = 0;
  if (beepChunk != nullptr) Mix_FreeChunk(beepChunk);
  beepChunk = nullptr;
}

}  // namespace platform
