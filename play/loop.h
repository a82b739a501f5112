// The play loop and its 15 ms frame pace.
#pragma once
#include <cstdint>

#include "platform/events.h"

// Runs the game after start-up; never returns.
[[noreturn]] void playLoop();
// One pass of the real loop: polls at most one event and reads the keyboard state, then playPass.
void pollAndPass();
// One pass with the keys held (indexed by the game's key symbols, as platform::keyState gives them) and the
// event taken this pass, or none: input, the player's step every third pass, the ghosts, then runFrame.
void playPass(const uint8_t* keyState, const platform::GameEvent* event);
// The same pass without its frame: input, the mouth, the player's step and the ghosts. Used by playPass
// and by the benchmarks, which time the drawing apart from the flip.
void advancePlay(const uint8_t* keyState, const platform::GameEvent* event);
// Held direction keys set the wish; with several held the last row of the key table wins. The pass's event, when
// it is the press of a direction key no longer held, sets it too. Called by advancePlay.
void readDirectionKeys(const uint8_t* keyState, const platform::GameEvent* event, uint8_t* wanted);
// Draws one frame, flips it and waits out the rest of 15 ms from the frame's start, less when a press that
// endsFrameWait comes meanwhile; counts the frame.
void runFrame();
// Whether a press opens the menu or pauses play (or ends a pause by PAUSE): such a press ends the frame's wait, so
// that the next pass takes it at once and the menu or the pause shows without a frame's delay. A steering press
// does not: it changes nothing before the next pass anyway, and the game's pace stays even. Called through the
// clock by runFrame.
bool endsFrameWait(const platform::GameEvent& event);
// Whether a press opens the menu: a tap on the MENU spot, or the Menu or Escape key (a pad's Back comes as Menu).
// Called by the play loop and by the get-ready wait.
bool opensMenu(const platform::GameEvent& press);
// Opens the menu on its home page for that press, with the click, and returns when it closes. Called by the play
// loop and by the get-ready wait.
void openMenuFromPlay(const platform::GameEvent& press);
// How long a frame that began at tick `frameStart` still waits at tick `now` to fill its 15 ms; 0 once the
// deadline has passed. Called by runFrame.
uint32_t frameWaitMs(uint32_t frameStart, uint32_t now);
// Drops every queued input event. Called when a cleared maze hands over to the next one.
void dropPendingInput();
