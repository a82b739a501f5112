// The screen, the fatal error entry and the wait for a tap: what every part of the game shares beyond its types.
#pragma once

struct SDL_Surface;

// The 240 x 320 x 16 display surface; every drawing targets it and a frame shows when it is flipped.
extern SDL_Surface* screen;

// Shows the message in the error display titled "Error" and ends the program with status 1.
[[noreturn]] void fatalError(const char* format, ...) __attribute__((format(printf, 1, 2)));
// What fatalError runs between the message and the exit: start-up's SDL shutdown, set once SDL is up. Passed in,
// as it belongs to the start-up that sits above everything that can fail.
void setFatalShutdown(void (*shutdown)());

// Drops pending input, waits for a stylus press or key press, drops pending input again.
// Called by the splash, the get-ready wait and the game-over sequence.
void waitForTap();
