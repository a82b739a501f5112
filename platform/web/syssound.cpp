// The system sound player and beep on the page's mixer: its own channels as on the desktop, the beep handed to the
// mixer as a wave file made in memory, since the page's mixer plays no raw samples.
#include <SDL.h>
#include <SDL_mixer.h>

#include <cstring>

#include "platform/platform.h"

namespace platform {

// Channel 0 belongs to the game's effects; the system player and the beep keep to their own channels and always
// play at full loudness, whatever the game's sound volume is.
constexpr int kSystemChannel = 1;
constexpr int kBeepChannel = 2;
// The beep's wave: the game's sound format, mono 16-bit at 11025 Hz, 45 ms long.
constexpr int kBeepRate = 11025;
constexpr int kBeepFrames = kBeepRate * 45 / 1000;
constexpr int kWaveHeaderBytes = 44;

static Mix_Chunk* systemChunk = nullptr;  // the wave the system player is playing, read at each play
static Mix_Chunk* beepChunk = nullptr;    // made once, on the first beep
static uint8_t beepWave[kWaveHeaderBytes + 2 * kBeepFrames];

void playWaveFile(const char* path) {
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

static void put16(uint8_t* at, uint32_t value) {
  at[0] = static_cast<uint8_t>(value);
  at[1] = static_cast<uint8_t>(value >> 8);
}
static void put32(uint8_t* at, uint32_t value) {
  put16(at, value & 0xffff);
  put16(at + 2, value >> 16);
}

// A RIFF wave of the beep: a soft two-partial tone with a quick fade in and out, a click rather than a buzz.
static void makeBeepWave() {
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
}

void beep() {
  if (beepChunk == nullptr) {
    makeBeepWave();
    beepChunk = Mix_LoadWAV_RW(SDL_RWFromConstMem(beepWave, sizeof beepWave), 1);
    if (beepChunk == nullptr) return;
  }
  Mix_Volume(kBeepChannel, MIX_MAX_VOLUME);
  Mix_PlayChannel(kBeepChannel, beepChunk, 0);
}

void shutdownSound() {
  Mix_HaltChannel(kSystemChannel);
  Mix_HaltChannel(kBeepChannel);
  if (systemChunk != nullptr) Mix_FreeChunk(systemChunk);
  if (beepChunk != nullptr) Mix_FreeChunk(beepChunk);
  systemChunk = beepChunk = nullptr;
}

}  // namespace platform
