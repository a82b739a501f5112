// The storage the player's data folder is a copy of, where other copies of the game save into it too: on the page
// the folder is the tab's own copy of the browser's storage, which every tab of the game shares. On the desktop the
// folder on disk is the storage itself, and these do nothing (platform/storage.cpp; the page's are in
// platform/web/storage.cpp).
#pragma once
#include <cstddef>

namespace platform {

// Whether the data folder holds what the storage does not have yet: the last save wrote something other than what
// was last read from it or handed to it. Never on the desktop. Called by saveNow after each save, so that a save
// with nothing new costs no round trip to the storage.
bool playerDataUnsaved();
// The folder other copies of the game save into too: on the desktop the data folder on disk, which every copy on
// the machine shares; the page's storage needs no name. Called by the preferences store's first read.
void usePlayerDataFolder(const char* folder);
// Waits until no other copy of the game is saving into the data folder (for a second at most: a lock some other
// program keeps for ever never holds the game), then keeps the others' saves waiting until releasePlayerData, so
// that a save's read of the file, its merge and its write are one step. On the desktop a lock on the folder, made
// first when missing; on the page nothing (fetchPlayerData waits there). Called by the exit registry around its
// saving steps and by the command line's import of records.
void holdPlayerData();
// Lets other copies save again. Called after each holdPlayerData.
void releasePlayerData();
// Waits until no other copy of the game is saving, then reads the data folder in as the storage holds it now, so
// that the saving steps merge with what other copies saved since this one last looked. Until handBackPlayerData,
// other copies' saves wait. Called by the exit registry before the saving steps it then hands back.
void fetchPlayerData();
// Hands the data folder to the storage, waits until it is kept there, and lets other copies save again. Called by
// the exit registry once the saving steps that followed fetchPlayerData have run.
void handBackPlayerData();

// A records file is a few hundred bytes: the readers take at most this many, and a longer file is no records file.
constexpr size_t kRecordsFileLimit = 4096;
constexpr int kRecordsProblemSize = 160;
// The hall of fame's records file, written to a path or taken in from its bytes (false with errno, or with what is
// wrong in `problem`, kRecordsProblemSize bytes).
using RecordsExport = bool (*)(const char* path);
using RecordsImport = bool (*)(const char* bytes, size_t length, char* problem);
// Where the player moves records by hand through the storage (the page's "Save records" and "Load records"), these
// write and take in the records file; the desktop's command line calls the hall of fame itself, and nothing keeps
// them there. Called by the hall of fame's start-up read.
void offerRecordsTransfer(RecordsExport exportTo, RecordsImport importFrom);
// Serves the records file the player asked for since the last call, if any: saved first and then written for the
// player to keep, or taken in, merged and saved. True when records came in: the event reader then hands the game a
// REDRAW, so that a records page on the screen shows them. Nothing on the desktop. Called by the page's event
// reader before each look at its queue.
bool serveRecordsTransfer();

}  // namespace platform
