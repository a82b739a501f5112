// SDL's events turned into the game's: the one translation, kept inside the platform layer and its tests.
// Implemented in platform/events.cpp beside the desktop's event reader that uses it.
#pragma once
#include <SDL.h>

#include "platform/events.h"

namespace platform {

// True for the event of the window losing the keyboard to another window, or being minimised: play pauses on it.
// Called by the event filter and by gameEventOf.
bool leavesWindow(const SDL_Event& event);
// Puts an SDL keyboard, mouse button, mouse motion with a button held, quit, window or expose event in the game's
// terms; false for any event the game does not take. No state is kept: a pad's events, which are, come out
// through pollEvent. Called by pollEvent, and by tests that hand a pass an SDL event without the queue.
bool gameEventOf(const SDL_Event& event, GameEvent* out);

}  // namespace platform
