// The storage the player's data folder is a copy of, where other copies of the game save into it too: on the page
// the folder is the tab's own copy of the browser's storage, which every tab of the game shares. On the desktop the
// folder on disk is the storage itself, and these do nothing (platform/storage.cpp; the page's are in
// platform/web/storage.cpp).
#pragma once

namespace platform {

// Whether the data folder holds what the storage does not have yet: the last save wrote something other than what
// was last read from it or handed to it. Never on the desktop. Called by saveNow after each save, so that a save
// with nothing new costs no round trip to the storage.
bool playerDataUnsaved();
// Waits until no other copy of the game is saving, then reads the data folder in as the storage holds it now, so
// that the saving steps merge with what other copies saved since this one last looked. Until handBackPlayerData,
// other copies' saves wait. Called by the exit registry before the saving steps it then hands back.
void fetchPlayerData();
// Hands the data folder to the storage, waits until it is kept there, and lets other copies save again. Called by
// the exit registry once the saving steps that followed fetchPlayerData have run.
void handBackPlayerData();

}  // namespace platform
