// The page's mixer for the system player and the beep: the browser SDL layer's mixer, which has every channel
// asked of it and no query of its spec, and plays no raw samples at a rate of their own, so the beep is handed to
// it as a wave file made in memory.
#include "platform/mixer.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <cstring>

namespace platform {

// The beep's wave: the game's sound format, mono 16-bit at 11025 Hz, 45 ms long.
constexpr int kBeepRate = 11025;
constexpr int kBeepFrames = kBeepRate * 45 / 1000;
constexpr int kWaveHeaderBytes = 44;
static uint8_t beepWave[kWaveHeaderBytes + 2 * kBeepFrames];

bool mixerReady() { return true; }

static void put16(uint8_t* at, uint32_t value) {
  at[0] = static_cast<uint8_t>(value);
  at[1] = static_cast<uint8_t>(value >> 8);
}
static void put32(uint8_t* at, uint32_t value) {
  put16(at, value & 0xffff);
  put16(at + 2, value >> 16);
}

// A RIFF wave of the beep.
Mix_Chunk* makeBeepChunk() {
  constexpr uint32_t dataBytes = 2 * kBeepFrames;
  std::memcpy(beepWave, "RIFF", 4);
  put32(beepWave + 4, 36 + dataBytes);
  std::memcpy(beepWave + 8, "WAVEfmt ", 8);
  put32(beepWave + 16, 16);  // the format block's size
  put16(beepWave + 20, 1);   // PCM
  put16(beepWave + 22, 1);   // mono
  put32(beepWave + 24, kBeepRate);
  put32(beepWave + 28, kBeepRate * 2);  // bytes a second
  put16(beepWave + 32, 2);              // bytes a frame
  put16(beepWave + 34, 16);             // bits a sample
  std::memcpy(beepWave + 36, "data", 4);
  put32(beepWave + 40, dataBytes);
  for (int i = 0; i < kBeepFrames; ++i)
    put16(beepWave + kWaveHeaderBytes + 2 * i, static_cast<uint16_t>(beepSample(i, kBeepFrames, kBeepRate)));
  return Mix_LoadWAV_RW(SDL_RWFromConstMem(beepWave, sizeof beepWave), 1);
}

}  // namespace platform
