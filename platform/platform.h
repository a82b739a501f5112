// Stand-ins for the handheld's OS services: ticks, random numbers, the program's path, message box, sound player, beep.
#pragma once
#include <cstddef>
#include <cstdint>

namespace platform {

// Milliseconds since the machine started (monotonic); seeds the random generator at start-up.
uint32_t ticks();

// The platform's pseudo-random generator: a fixed linear congruential sequence, so a seed replays exactly.
void seedRandom(uint32_t seed);
int random();  // 0 .. 32767

// Writes the program's own full file name into buf; false when it does not fit (buf is then empty).
bool programFile(char* buf, size_t capacity);
// Tests point the game at a folder of their own by naming a program file there; nullptr restores /proc/self/exe.
void overrideProgramFile(const char* path);

// Modal error display: title and text go to standard error; never waits for an answer.
void messageBox(const char* title, const char* text);

// The system sound player: plays a wave file asynchronously beside the game's own effects, at full loudness.
// A new sound replaces the one still playing. Called by playSystemSound.
void playWaveFile(const char* path);
// The system's short notification beep. Called by clickSound.
void beep();
// Releases what the sound player holds; called before the mixer closes.
void shutdownSound();

}  // namespace platform
