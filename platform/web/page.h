// What the game's C++ asks of the page's own script (web/page.js): the calls across, in one place.
#pragma once
#include <cstdint>

// The page's input queue: the next event as kind, key, x, y (see platform/events.h); false when none is waiting.
bool takePageEvent(int* kind, int* key, int* x, int* y);
// Whether the page holds `key` down (a key, or a swipe not yet read). Called by keyState for each steering key.
bool pageHoldsKey(int key);
// Hands the page's storage whatever the game wrote into its data folder. Called after every save.
void keepPageStorage();
// Notes the time and length of one of the game's delays, for the frame-pace figures the page can report. Called by
// SDL_Delay.
void notePageWait(uint32_t ms);
// Shows a fatal error on the page, in words.
void showPageError(const char* text);
// Shows the end of the game: the data kept, a message and the control to play again. Called on the way out.
void showPageEnded();
