// The page's one way to wait, shared by the game's delays (SDL_Delay, in sdl_gaps.cpp) and the event reader.
#pragma once
#include <cstdint>

// Gives the page its turn for `ms` (ASYNCIFY unwinds to the browser and comes back) and runs the periodic timer's
// stages due on either side of it: the page has no other thread to run them on.
void sleepOnPage(uint32_t ms);
// The same, but back as soon as the page queues an event: a wait for a tap or key answers within the frame.
void sleepOnPageUntilInput(uint32_t ms);
