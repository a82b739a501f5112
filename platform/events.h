// The game's one way into SDL's event queue, where the desktop's quit requests are acted on wherever it waits.
#pragma once
#include <cstdint>

union SDL_Event;

namespace platform {

// What a quit request (the window's close button, SIGINT, SIGTERM, SIGHUP) does: the game leaves through the exit
// registry with status 0, as by its exit button; tests that drive parts of the game may have it passed on as an
// event like any other.
enum class QuitRequests : uint8_t { LEAVE, PASS_ON };

// Start-up, once SDL is up: motion events are never queued (a moving mouse would otherwise crowd out the
// presses), nor are the window's focus events other than those leavesWindow takes; quit requests are acted on at
// the next look at the queue as `requests` says.
void initEvents(QuitRequests requests);
// True for the event of the window losing the keyboard to another window, or being minimised: play pauses on it.
// Called by the play loop.
bool leavesWindow(const SDL_Event& event);
// From now on SIGINT, SIGTERM and SIGHUP only note a quit request, which quitRequested reports. Called by
// initEvents, and by the error box, which can come up before it.
void catchQuitSignals();
// True once one of those signals came. Read at every look at the queue, and by the error box, which closes on it.
bool quitRequested();
// Takes the next queued event; false when none is queued. F11 and Alt+Return are taken here: they switch between
// full screen and a window and are not handed on. A gamepad's presses come out as the keys they stand for
// (see gamepad.h). Called by the play loop and waitEvent.
bool pollEvent(SDL_Event* event);
// The keyboard state as SDL keeps it, with the arrows that a gamepad's d-pad or stick holds down added in.
// Called by the play loop, which steers by held keys.
const uint8_t* keyState();
// Waits until an event is queued and takes it; the window being left is passed over, as the menu and the waits
// for a press go on then. Called by the menu and by SDL's clock while it waits for a press.
void waitEvent(SDL_Event* event);
// Drops queued events, at most `limit` of them; a quit request among them is still acted on. Called where the
// game throws away input that came before a wait.
void dropEvents(int limit);

}  // namespace platform
