// The preferences store: key=value lines of "preferences.ini" in the data folder, read on first use.
#pragma once
#include <cstddef>
#include <cstdint>

constexpr int kPrefFieldSize = 64;  // keys and values hold at most 63 characters; longer ones are cut
// The file is read whole up to this cap, so lines added by hand ahead of the game's own never push them out.
constexpr size_t kPrefReadLimit = size_t{1} << 20;
constexpr const char* kPreferencesFile = "preferences.ini";

struct PreferenceRecord {
  char key[kPrefFieldSize];
  char value[kPrefFieldSize];
};

// Reads the file into the store unless it is loaded already; a missing or unreadable file gives an empty store.
bool loadPreferences();
// Makes the store hold the records of a preferences file's bytes (whatever it held before is dropped) and marks
// it loaded. loadPreferences hands it the file's contents; the fuzz target hands it bytes in memory.
void readPreferences(const char* bytes, size_t length);
// Writes every record as "key=value\n" and releases the store. The file is replaced whole (written beside it,
// then renamed over it), so a failed write keeps the old file and the store and returns false. When the file is
// a symbolic link, its target is replaced and the link stays; the file keeps its permission bits.
bool savePreferences();

// Getters report whether the key exists; prefGetInt leaves out untouched when the value holds no number.
bool prefGetText(const char* key, char* out);  // out: at least 64 bytes
bool prefGetInt(const char* key, int32_t* out);
bool prefGetByte(const char* key, uint8_t* out);  // low 8 bits of the number
// Setters change the first record with the key in place, or add one at the end.
bool prefSetText(const char* key, const char* value);
bool prefSetInt(const char* key, int32_t value);

// Inside the store, open to tests.
const PreferenceRecord* prefFind(const char* key);
const PreferenceRecord* prefAt(uint32_t position);
uint32_t prefCount();
bool preferencesLoaded();
void releasePreferences();
