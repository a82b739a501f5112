// The screen, the fatal error entry and the wait for a tap: what every part of the game shares beyond its types.
#pragma once
#include <cstdint>

#include "platform/events.h"

struct SDL_Surface;

// The 240 x 320 x 16 display surface; every drawing targets it and a frame shows when it is flipped.
extern SDL_Surface* screen;

// Shows the message in the error display titled "Error", then leaves through the exit registry's steps for a
// fatal error with status 1.
[[noreturn]] void fatalError(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Drops pending input, waits for a stylus press or key press, drops pending input again; returns that press.
// Presses in the wait's first `deafMs` are passed over: keys still being pressed for play must not skip a message
// that just came up. Called by the splash, the get-ready wait (which opens the menu on MENU) and game over.
platform::GameEvent waitForTap(uint32_t deafMs);
