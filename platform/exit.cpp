// The exit registry: a fixed table of steps, run in reverse order of registration, once.
#include "platform/exit.h"

#include <cstdio>
#include <cstdlib>

#include "platform/platform.h"

namespace platform {

namespace {

struct ExitEntry {
  ExitStep step;
  bool alsoAfterFatalError;
  bool savesPlayerData;
};

// The game registers six steps: SDL's shutdown, the pictures and sounds, the settings, the audio, the records and
// the record whose name is being typed.
constexpr int kMaxExitSteps = 16;
ExitEntry steps[kMaxExitSteps];
int stepCount = 0;
bool leaving = false;
int statusOverride = -1;  // set by a step that finds the sitting went wrong

[[noreturn]] void runSteps(int status, bool fatal) {
  // A second way out while the steps run (a fatal error inside one, a display lost during SDL's shutdown) must
  // not start them again: whatever is left of the first way is given up.
  if (leaving) std::_Exit(status);
  leaving = true;
  for (int i = stepCount - 1; i >= 0; --i)
    if (!fatal || steps[i].alsoAfterFatalError) steps[i].step();
  if (statusOverride >= 0) status = statusOverride;
  endProcess(status);
}

}  // namespace

void atExit(ExitStep step, bool alsoAfterFatalError, bool savesPlayerData) {
  for (int i = 0; i < stepCount; ++i)
    if (steps[i].step == step) return;
  if (stepCount == kMaxExitSteps) std::abort();  // a step added at every level start, say: a fault, not a limit
  steps[stepCount++] = {step, alsoAfterFatalError, savesPlayerData};
}

void saveNow() {
  if (leaving) return;  // the way out is saving already
  for (int i = stepCount - 1; i >= 0; --i)
    if (steps[i].savesPlayerData) steps[i].step();
}

void setExitStatus(int status) { statusOverride = status; }

void leave(int status) { runSteps(status, false); }

void leaveAfterFatalError() { runSteps(1, true); }

}  // namespace platform
