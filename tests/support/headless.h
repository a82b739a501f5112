// The game without a window: SDL's dummy drivers with the game's screen, and the whole game's assets loaded on them.
// Shared by the play tests' fixture, the other drawing tests and the benchmarks.
#pragma once

// Opens SDL's dummy video (and timer) with the game's 240 x 320 x 16 screen and sets `screen`. Returns nullptr,
// or SDL's reason when it could not.
const char* startHeadlessScreen();
void stopHeadlessScreen();

// The mixer in the game's sound format (11025 Hz, signed 16-bit, mono) on the dummy audio driver, starting SDL's
// audio when it is not yet running, and marked open for the game's sound calls. Returns nullptr, or the reason.
const char* startHeadlessMixer();
// Stops every sound and closes the mixer.
void stopHeadlessMixer();

// The screen, the mixer in the game's sound format on the dummy audio driver, and the pictures, sounds, font and
// hall of fame loaded as start-up loads them (the preferences read afresh), from the game folder the path functions
// point at. Returns nullptr, or SDL's reason when it could not.
const char* startHeadlessGame();
// Stops every sound, frees the assets and closes the mixer and SDL.
void stopHeadlessGame();
