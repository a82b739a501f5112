// What the system sound player and the beep (platform/syssound.cpp) need of each build's mixer: whether it is
// open with channels for them, and the beep made once in the form that mixer takes. platform/mixer.cpp on the
// desktop, platform/web/mixer.cpp on the page; the beep's tone, the same on both, in platform/beep_tone.cpp.
#pragma once
#include <cstdint>

struct Mix_Chunk;

namespace platform {

// Channel 0 belongs to the game's effects; the system player and the beep keep to their own channels and always
// play at full loudness, whatever the game's sound volume is.
constexpr int kSystemChannel = 1;
constexpr int kBeepChannel = 2;

// Whether the mixer is open with the system player's and the beep's channels. Called before each play and at
// shutdown.
bool mixerReady();
// The beep as a chunk of the mixer's, or nothing when the mixer cannot take it. Called by beep, once.
Mix_Chunk* makeBeepChunk();
// One sample of the beep, `frames` long at `rate` frames a second: 45 ms of a soft two-partial tone with a quick
// fade in and out, a click rather than a buzz (platform/beep_tone.cpp). Called by each build's makeBeepChunk.
int16_t beepSample(int frame, int frames, int rate);

}  // namespace platform
