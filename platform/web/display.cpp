// The page always has its canvas, and it cannot be lost under the game; the game's end leaves the page standing.
#include <emscripten.h>

#include "platform/platform.h"

namespace platform {

bool noDisplay(char*, size_t) { return false; }

bool displayOpens() { return true; }

void watchDisplay() {}

bool displayLost() { return false; }

void boundExit(int) {}

// A page has no process to end: the game's code stops here for good, and the page shows what the exit steps put
// on it (the end's message or the error).
void endProcess(int) {
  for (;;) emscripten_sleep(60 * 60 * 1000);
}

}  // namespace platform
