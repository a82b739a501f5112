// The preferences store: key=value lines of "preferences.ini" in the data folder, read on first use. The store and
// its line rules are prefs.cpp's; the file (path, read, peek, save, its folder) is prefs_file.cpp's.
#pragma once
#include <cstddef>
#include <cstdint>

constexpr int kPrefFieldSize = 64;  // keys and values hold at most 63 characters; longer ones are cut
// The file is read whole up to this cap, so lines added by hand ahead of the game's own never push them out.
// A longer file is read as far as the cap and never written back.
constexpr size_t kPrefReadLimit = size_t{1} << 20;
constexpr const char* kPreferencesFile = "preferences.ini";

struct PreferenceRecord {
  char key[kPrefFieldSize];
  char value[kPrefFieldSize];
};

// The file's path in the data folder (kPathCapacity bytes); false when it does not fit. Also for messages.
bool preferencesPath(char* path);
// Reads the file into the store unless it is loaded already; a missing or unreadable file gives an empty store.
bool loadPreferences();
// How the store's load found the file. Only a file read whole (or one not there at all) is ever written back:
// a save over one that was longer than the read limit, or that could not be read, would delete what was not
// read.
enum class PrefFileState : uint8_t { READ_WHOLE, TOO_LONG, UNREADABLE };
// The state of the last load; for UNREADABLE, *error (when given) gets the system's reason. Start-up asks, to say
// why the settings of this sitting will not be saved.
PrefFileState preferencesFileState(int* error = nullptr);
// Makes the store hold the records of a preferences file's bytes (whatever it held before is dropped) and marks
// it loaded, as from a file read whole. loadPreferences hands it the file's contents; the fuzz target hands it
// bytes in memory.
void readPreferences(const char* bytes, size_t length);
// Records how the load that just filled the store found the file, for preferencesFileState and the save; the next
// readPreferences or releasePreferences forgets it. Called by loadPreferences.
void notePreferencesFileState(PrefFileState state, int error);
// The next record of a preferences file's bytes from *at on, *at moved past it; false when no record is left. The
// store's read and the peek at the file both read lines with it.
bool prefNextRecord(const char* bytes, size_t length, size_t* at, PreferenceRecord* record);
// Writes every record as "key=value\n" and releases the store, first making the data folder (and the folders
// above it) when it is not there. The file is replaced whole (written beside it, then renamed over it), so a
// failed write keeps the old file and the store and returns false with errno telling why. When the file is a
// symbolic link, its target is replaced and the link stays; the file keeps its permission bits. A file that was
// not read whole is left untouched (true; the store stays); without a path that fits, nothing is written (false,
// ENAMETOOLONG).
bool savePreferences();
// Whether a save could replace the file now: the folder it lands in (past symbolic links) lets this process
// make files, as access(2) tells, which answers for root too. A data folder that is not there yet (the player's
// own, which the first save makes) counts when the nearest folder above it lets this process make folders; then
// *missing (when given) is set. False with errno telling why; `folder` (when given, kPathCapacity bytes) gets
// the folder concerned. Called by start-up and --help.
bool preferencesFolderWritable(char* folder = nullptr, bool* missing = nullptr);
// The file as it is on disk now, the store left alone: each of `records` (keys filled in by the caller) whose key
// a line holds gets the value of the first such line and its `found` flag set. False, nothing filled in, when the
// file is missing or cannot be read whole. A save calls it to keep what another copy of the game wrote meanwhile.
bool prefPeekFile(PreferenceRecord* records, bool* found, uint32_t count);

// Getters report whether the key exists; a number getter leaves out untouched when the value holds no number.
// Every number is read by one rule: white space, a sign, decimal digits; a number out of range counts as the
// nearest in range, however many digits it has.
bool prefGetText(const char* key, char* out);     // out: at least 64 bytes
bool prefGetByte(const char* key, uint8_t* out);  // the number taken to the nearest of 0..255
// The number taken to the nearest of low..high. Start-up reads the volumes with it.
bool prefGetIntInRange(const char* key, int32_t low, int32_t high, int32_t* out);
// Reads a number from a value's text as the getters do, taken to the nearest of low..high; false, out untouched,
// when no digit starts it. The hall of fame reads its levels and scores with it, from the store and from values
// fetched by prefPeekFile.
bool prefParseNumber(const char* text, uint32_t low, uint32_t high, uint32_t* out);
// Setters change the first record with the key in place, or add one at the end.
bool prefSetText(const char* key, const char* value);
bool prefSetInt(const char* key, int64_t value);  // its decimal digits, a sign when below 0

// The record at a 0-based position, or none past the last one. The save walks the store with it, and so do the tests.
const PreferenceRecord* prefAt(uint32_t position);
// Whether the store holds a file's records. Only the tests ask; it stays here because the store is private to its
// file.
bool preferencesLoaded();
// Drops every record and marks the store not loaded. Called by the save and by readPreferences; tests start afresh
// with it.
void releasePreferences();
