// The one way out of the game: the steps that must run when it ends, registered by the parts that own them as
// start-up stands them up, and run once, whichever way the game ends.
#pragma once

namespace platform {

using ExitStep = void (*)();

// Adds a step to run on the way out; a step added again keeps its first place. Steps run last added first, so
// what start-up stood up last is taken down first: the hall of fame goes into the store before the store is
// written, and SDL shuts down last. alsoAfterFatalError: whether it runs on the way out of a fatal error too.
// savesPlayerData: the step keeps what the player made (the records, the volumes), and saveNow runs it too.
// Called at start-up by the part that owns the step.
void atExit(ExitStep step, bool alsoAfterFatalError, bool savesPlayerData = false);
// Runs the steps that save the player's data, in their order, without leaving. For a platform that cannot count on
// a way out being taken (a browser tab may simply be closed): the web's event reader calls it after every change
// the menu may have made. Where the data folder is a copy of a shared storage (platform/storage.h), a save that
// changed the folder runs the steps again over the storage's copy as it is now and hands the folder back; a way
// out does so for its saving steps too.
void saveNow();
// Every ordinary way out: the exit button and quit requests (status 0), a lost display (1). Runs every step once,
// then ends the process with `status`. A way out taken while the steps run ends the process at once.
[[noreturn]] void leave(int status);
// Makes an ordinary way out end with `status` instead of the one it was taken with: for a step that finds the
// sitting went wrong (a demo played back out of step). Called by such a step.
void setExitStatus(int status);
// The status the way out under way ends with: the one it was taken with, or a step's setExitStatus. Called by the
// last step, SDL's shutdown, which bounds its own time with it.
int wayOutStatus();
// The way out of a fatal error, once its message has been shown: the steps marked for it, then status 1.
[[noreturn]] void leaveAfterFatalError();

}  // namespace platform
