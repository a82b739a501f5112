// Demos: a sitting recorded at the one seam where input and time enter the game, and played back through it.
// While recording or playing, the game reads its events, held keys and clock from here; its rules know nothing
// of it.
#pragma once
#include <cstddef>
#include <cstdint>

#include "platform/clock.h"
#include "platform/demo_file.h"
#include "platform/events.h"

namespace platform {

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
void startRecording(const DemoHeader& header, const Clock& below, const EventSource& events, const DemoHooks& hooks);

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
void startPlayback(DemoPace pace, const Clock& below, const EventSource& desktop, const DemoHooks& hooks);

}  // namespace platform
