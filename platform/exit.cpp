// The exit registry: a fixed table of steps, run in reverse order of registration, once.
#include "platform/exit.h"

#include <cstdio>
#include <cstdlib>

#include "platform/platform.h"
#include "platform/storage.h"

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
int takenWithStatus = 0;  // the status of the way out under way

// Whether step i runs on this way out: every step on an ordinary one, the marked ones after a fatal error.
bool runsOnWayOut(int i, bool fatal) { return !fatal || steps[i].alsoAfterFatalError; }

[[noreturn]] void runSteps(int status, bool fatal) {
  // A second way out while the steps run (a fatal error inside one, a display lost during SDL's shutdown) must
  // not start them again: whatever is left of the first way is given up.
  if (leaving) std::_Exit(status);
  leaving = true;
  takenWithStatus = status;
  // The saving steps merge with the data folder as its storage holds it now, and the folder is handed back as soon
  // as the last of them has run, before anything else is taken down (on the page, where other tabs save too).
  int lastSave = -1;  // the saving step that runs last: the first added
  for (int i = stepCount - 1; i >= 0; --i)
    if (runsOnWayOut(i, fatal) && steps[i].savesPlayerData) lastSave = i;
  // Other copies' saves wait meanwhile, so that the merge with what they saved is not overtaken by one.
  if (lastSave >= 0) {
    holdPlayerData();
    fetchPlayerData();
  }
  for (int i = stepCount - 1; i >= 0; --i) {
    if (!runsOnWayOut(i, fatal)) continue;
    steps[i].step();
    if (i == lastSave) {
      handBackPlayerData();
      releasePlayerData();
    }
  }
  if (statusOverride >= 0) status = statusOverride;
  endProcess(status);
}

// The steps that keep the player's data, in the order a way out runs them.
void runSavingSteps() {
  holdPlayerData();
  for (int i = stepCount - 1; i >= 0; --i)
    if (steps[i].savesPlayerData) steps[i].step();
  releasePlayerData();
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
  runSavingSteps();
  // Where the data folder is a copy of a storage that other copies of the game save into too (a browser's tabs),
  // a save that changed it is made again over the storage's copy as it is now, the steps merging with it as they
  // merge with the file on disk; a save that changed nothing costs no round trip.
  if (!playerDataUnsaved()) return;
  fetchPlayerData();
  runSavingSteps();
  handBackPlayerData();
}

void setExitStatus(int status) { statusOverride = status; }

int wayOutStatus() { return statusOverride >= 0 ? statusOverride : takenWithStatus; }

void leave(int status) { runSteps(status, false); }

void leaveAfterFatalError() { runSteps(1, true); }

}  // namespace platform
