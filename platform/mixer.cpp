// The desktop's mixer for the system player and the beep: SDL_mixer as the game opened it, the beep synthesized
// as raw samples at the mixer's own rate.
#include "platform/mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <vector>

namespace platform {

static std::vector<Sint16> beepSamples;  // the beep's chunk plays from here

bool mixerReady() {
  int frequency, channels;
  Uint16 format = 0;
  return Mix_QuerySpec(&frequency, &format, &channels) != 0 && Mix_AllocateChannels(-1) > kBeepChannel;
}

Mix_Chunk* makeBeepChunk() {
  int frequency, channels;
  Uint16 format = 0;
  if (Mix_QuerySpec(&frequency, &format, &channels) == 0 || format != AUDIO_S16SYS) return nullptr;
  const int frames = frequency * 45 / 1000;
  beepSamples.assign(static_cast<size_t>(frames * channels), 0);
  for (int i = 0; i < frames; ++i)
    for (int c = 0; c < channels; ++c)
      beepSamples[static_cast<size_t>(i * channels + c)] = beepSample(i, frames, frequency);
  return Mix_QuickLoad_RAW(reinterpret_cast<Uint8*>(beepSamples.data()),
                           static_cast<Uint32>(beepSamples.size() * sizeof(Sint16)));
}

}  // namespace platform
