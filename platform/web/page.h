// What the game's C++ asks of the page's own script (web/page.js): the calls across, in one place.
#pragma once
#include <cstdint>

// The page's input queue: the next event as kind, key, x, y (see platform/events.h); false when none is waiting.
bool takePageEvent(int* kind, int* key, int* x, int* y);
// The event at `index` in the page's input queue (0 the next to be taken), left there; false past the last.
bool peekPageEvent(int index, int* kind, int* key, int* x, int* y);
// Gives the browser its turn until more than `queued` events wait in the page's input queue or `ms` pass. Called by
// the waits for an event and the frame's wait.
void awaitPageEvent(uint32_t ms, int queued);
// Whether the page holds `key` down (a key, W A S D's place for its arrow, a gamepad's arrow, or a swipe not yet
// read). Called by keyState for each steering key.
bool pageHoldsKey(int key);
// Whether the data folder differs from the browser's storage's copy as this tab last read it or handed it over;
// never while the storage cannot be used. Called after each save.
bool pageDataUnsaved();
// Waits for the storage's lock, which one tab of the game holds at a time, then reads the data folder in as the
// storage holds it now, every file whatever its time. Called before a save that is handed back.
void fetchPageStorage();
// Hands the data folder to the storage, waits until it is kept, and gives up the lock. Called after that save.
void keepPageStorage();
// What the player asked of the records since the last call: 0 nothing, 1 "Save records" (the game writes the records
// file at `path` for the page to hand over), 2 "Load records" (the page has written the chosen file's bytes at
// `path`). Called by the storage's serveRecordsTransfer.
int takePageRecordsRequest(const char* path);
// Tells the page how the request went: done, or what was wrong (a line for the player). For a save done, the page
// hands the file at the request's path to the player.
void answerPageRecords(bool done, const char* problem);
// Notes the time and length of one of the game's delays, for the frame-pace figures the page can report. Called by
// SDL_Delay and the frame's wait.
void notePageWait(uint32_t ms);
// Notes a frame's wait ended early by a press. Called by the frame's wait.
void notePageWaitCut();
// Whether the page's on-screen controls show: the player plays by touch. Called by playedByTouch.
bool pagePlayedByTouch();
// Shows the page's name field while the name entry is open (on a touch screen), hides it when it closes. Called by
// offerNameTyping.
void offerPageNameField(bool open);
// Whether the browser asks for reduced motion (prefers-reduced-motion: reduce). Called by reducedMotionAsked.
bool pageAsksReducedMotion();
// Shows a fatal error on the page, in words.
void showPageError(const char* text);
// Writes a line on how the sitting went under the game (a demo's summary, a bad demo file). Called by tell.
void showPageLine(const char* text);
// Says under the game that the demo the page was asked for cannot be played (`problem`, in the reader's words), and
// offers the game without it. Called by refuseDemo.
void showPageDemoRefused(const char* problem);
// Shows the end of the game: a message and the control to play again. Called on the way out, once the data folder
// was handed to the storage.
void showPageEnded();
