// The game's one way into SDL's event queue, where the desktop's quit requests are acted on wherever it waits,
// and the game's own events it hands out: the play loop and the menu never see SDL's. platform/events.cpp reads
// the desktop's events (platform/web/events.cpp the page's), platform/event_source.cpp hands out whichever source
// is in use (pollEvent, waitEvent, keyState, dropEvents, useEventSource).
#pragma once
#include <cstdint>

#include "platform/keys.h"

namespace platform {

// What happened, in the game's terms. Presses and releases both come, as the menu redraws on each.
enum class EventKind : uint8_t {
  KEY_PRESS,     // a key pressed: `key` (named apart from the arrow keys KEY_UP and KEY_DOWN of keys.h)
  KEY_RELEASE,   // a key let go: `key`
  TAP,           // the stylus put down at (x, y), on the 240 x 320 screen whatever the window's size
  TAP_UP,        // the stylus lifted at (x, y)
  QUIT,          // the desktop asks the game to end; handed on only where quit requests pass on
  LEAVE_WINDOW,  // another window took the keyboard, or the window was minimised: play pauses
  REDRAW,        // the window was uncovered or resized and wants its picture again
  DRAG,          // the stylus moved while held down, now at (x, y); only the volume page reads it
};

// Taps and drags land on the game's 240 x 320 screen, whatever the window's size.
constexpr int16_t kStylusWidth = 240;
constexpr int16_t kStylusHeight = 320;

// One event the game takes. The record is plain and small on purpose: it is all a pass or the menu reads of
// the input, so a game is replayed from these alone.
struct GameEvent {
  EventKind kind;
  int key;    // KEY_PRESS, KEY_RELEASE: the key's symbol, a GameKey or a character (letters as lower-case); else 0
  int16_t x;  // TAP, TAP_UP, DRAG: the screen position; else 0
  int16_t y;
};

// What a quit request (the window's close button, SIGINT, SIGTERM, SIGHUP) does: the game leaves through the exit
// registry with status 0, as by its exit button; tests that drive parts of the game may have it passed on as an
// event like any other.
enum class QuitRequests : uint8_t { LEAVE, PASS_ON };

// Start-up, once SDL is up: motion events are queued only while a button is held (a moving mouse would otherwise
// crowd out the presses), and a run of them comes out as one DRAG, the last; the window's focus events other than
// those leavesWindow takes are never queued; quit requests are acted on at the next look at the queue as
// `requests` says.
void initEvents(QuitRequests requests);
// From now on SIGINT, SIGTERM and SIGHUP only note a quit request, which quitRequested reports. Called by
// initEvents, and by the error box, which can come up before it.
void catchQuitSignals();
// True once one of those signals came. Read at every look at the queue, and by the error box, which closes on it.
bool quitRequested();
// Takes the next queued event the game takes, as the game's event; false when none is queued. F11 and Alt+Return
// are taken here: they switch between full screen and a window and are not handed on, nor is Alt on its own. A
// gamepad's presses and releases come out as those of the keys they stand for (see gamepad.h), one at a time; what
// else SDL queues (a pad's other events, the mouse's coming and going) is passed over. Called by the play loop and
// waitEvent.
bool pollEvent(GameEvent* event);
// The keys held down, indexed by the game's key symbols (SDL's own numbers), with the arrows that W A S D or a
// gamepad's d-pad or stick hold down added in. Called by the play loop, which steers by held keys.
const uint8_t* keyState();
// Waits until an event is queued and takes it; the window being left is passed over, as the menu and the waits
// for a press go on then. Called by the menu and by SDL's clock while it waits for a press.
void waitEvent(GameEvent* event);
// A wait for no event at all: waitEvent's own.
constexpr uint32_t kWaitUnlimited = 0xFFFFFFFFu;
// Waits as waitEvent does, but for `limitMs` milliseconds at most: when nothing came by then, it hands back a REDRAW,
// as a window uncovered does, so that what has run out of time on the screen is drawn anew. Called by the menu
// while a question of its own is shown for a time.
void waitEventFor(GameEvent* event, uint32_t limitMs);
// Whether the player plays by touch now: on the page, while its on-screen controls show (a touch screen, until a
// key or a pad is used); never on the desktop. The menu's words then speak of taps, not keys. Called by the pages.
bool playedByTouch();
// The name entry opens (`open`) or closes: on the page, a player on a touch screen is then also offered the phone's
// own keyboard, in a text field whose typing comes to the game as key presses; nothing on the desktop. Called by the
// menu's loop.
void offerNameTyping(bool open);
// Drops queued events, at most `limit` of them; a quit request among them is still acted on. Called where the
// game throws away input that came before a wait.
void dropEvents(int limit);

// A question put to an event (does it end the wait?), for the frame's wait below.
using EventTest = bool (*)(const GameEvent& event);
// Waits `ms` as SDL's delay does, or less: the wait ends as soon as the player's live input holds an event that
// `ends` answers, which is left queued for the next look. The desktop looks every few milliseconds; the page wakes
// as its script queues an event. Called by SDL's clock for the frame's wait.
void delayUnlessQueued(uint32_t ms, EventTest ends);

// Where pollEvent, waitEvent, keyState and dropEvents take their input from: the player's live input, or a
// demo being recorded (the live input, noted down) or played back (the demo's input, the live input passed
// over).
struct EventSource {
  bool (*poll)(GameEvent* event);
  void (*wait)(GameEvent* event, uint32_t limitMs);  // limitMs: kWaitUnlimited, or a REDRAW once it has passed
  const uint8_t* (*keys)();
  void (*drop)(int limit);
};
// The player's input as it comes in, as described above: SDL's queue and keyboard on the desktop, the page's
// script in a browser. Defined beside the rest of each build's event reading.
extern const EventSource liveEvents;
// Takes input from `source` from now on; it must outlive its use. Called by the demos and their tests.
void useEventSource(const EventSource& source);
// True once a quit request made the game leave; the demo's way out then knows playback was cut short on purpose.
bool leftOnQuitRequest();

}  // namespace platform
