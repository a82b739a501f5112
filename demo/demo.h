// Demos: a sitting recorded at the one seam where input and time enter the game (platform's event sources and
// clock), and played back through it. The game's rules know nothing of it; start-up sets it up.
//
// What a demo depends on. The game reads the world at five places, all through the platform's seam: a look at the
// queue (pollEvent), a wait for an event (waitEvent), the held keys (keyState), a drop of queued input
// (dropEvents), and the start of a pass (the clock's atPass); the clock's ticks are read at any time. A recording
// notes these reads in the order the game makes them: each pass start (with the milliseconds since the last), each
// event a look or a wait took, each change of the held steering keys, and every so many passes a digest of the play
// records; reads that found nothing leave no record but are counted, so the end says which read the sitting ended
// at. Playback answers the same reads in the same order from the file, and checks the digest. So the order of the
// reads is part of every demo: a rule of play that reads once more or once less (a look at the queue added to a
// wait, a key read moved before a pass start), or that makes other play records from the same reads, puts every
// recorded demo out of step. Such a change records the regression demos anew (scripts/record-demos.sh) and
// raises the game's version; a change to the file's bytes raises kDemoFormatVersion (demo_file.h).
#pragma once
#include <cstddef>
#include <cstdint>

#include "demo/demo_file.h"
#include "platform/clock.h"
#include "platform/events.h"

// What the game above lends the demos: a digest of its play records, and the figures its end is summed up by.
// And which levels play mazes of the player's own, which a demo only plays in step beside (nullptr: none do).
struct DemoHooks {
  uint32_t (*digest)();
  void (*figures)(DemoFigures* figures);
  bool (*ownMaze)(uint8_t level);
};

// Names the file a sitting is recorded into, after a try at writing beside it; false with errno set when it cannot
// be written. The file is replaced whole when the sitting ends, and an older one stays until then. Called by main
// (through prepareDemo) before start-up, so that a file that cannot be written is said at once.
bool openDemoFile(const char* path);
// From now on the game's input comes from `events` and its clock from `below`, and every event, held-key change
// and pass is noted down; the frightened timer runs at pass starts. The file is written by a step of every way
// out (a fatal error's too). `header` gives the seed, the level and the hall of fame; the rest is filled in here.
// Called by start-up once the splash is gone, just before the first get-ready message; by the demo maker with
// its scripted clock and input.
void startRecording(const DemoHeader& header, const platform::Clock& below, const platform::EventSource& events,
                    const DemoHooks& hooks);

// Reads and checks a demo file; false with one line saying what is wrong (the file's name not included).
// Called by main before start-up: a bad demo never opens a window.
bool loadDemo(const char* path, char* problem);
// The header of the demo loadDemo read: the seed, start level and hall of fame to set up before playing.
const DemoHeader& loadedDemo();

enum class DemoPace : uint8_t {
  GAME,     // as recorded: frames and waits take their time
  UNPACED,  // no waits at all; at the end the passes per second and the factor over real time are printed
};

// From now on the game's input and clock come from the loaded demo; the desktop's input (`desktop`) is looked at
// only for quit requests and the full-screen switch, and `below` does the waiting at the game's pace. At the
// demo's end a one-line summary goes to standard output and the game leaves with status 0; a digest that
// differs says "demo out of step at pass N" on standard error (and, where the demo reached mazes of the player's
// own, that their files must be beside it) and leaves with status 1. Called by start-up once
// the level is set up.
void startPlayback(DemoPace pace, const platform::Clock& below, const platform::EventSource& desktop,
                   const DemoHooks& hooks);
