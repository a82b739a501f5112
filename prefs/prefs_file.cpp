// The preferences file: its path in the data folder, the read into the store, the peek at the file as it is now, and
// the save that replaces it whole; and whether its folder lets a save land. The store itself is prefs.cpp's.
#include <errno.h>

#include <cstdio>
#include <cstring>

#include "common/paths.h"
#include "platform/replace.h"
#include "platform/storage.h"
#include "prefs/prefs.h"

namespace {

// Reads the file into `bytes` (kPrefReadLimit of them): a missing file reads as empty and whole (*error ENOENT,
// or ENOTDIR); one longer than the limit gives its first kPrefReadLimit bytes; one that cannot be read gives
// nothing and the system's reason.
PrefFileState readFileBytes(char* bytes, size_t* length, int* error) {
  *length = 0;
  *error = 0;
  char path[kPathCapacity];
  if (!preferencesPath(path)) {
    *error = ENAMETOOLONG;  // nothing to read; nor will a save write anything
    return PrefFileState::READ_WHOLE;
  }
  // A byte more than the limit, so that a longer file shows; something other than a regular file (a FIFO, a
  // device) is never waited on, and is unreadable.
  if (!platform::readFileStart(path, bytes, kPrefReadLimit + 1, length)) {
    *error = errno;
    *length = 0;
    // Not there, also when a folder on its way is missing or is a file: nothing to lose by a save.
    return errno == ENOENT || errno == ENOTDIR ? PrefFileState::READ_WHOLE : PrefFileState::UNREADABLE;
  }
  if (*length <= kPrefReadLimit) return PrefFileState::READ_WHOLE;
  *length = kPrefReadLimit;
  return PrefFileState::TOO_LONG;
}

// Static: a megabyte on the stack is too much, and it is touched only as far as the file goes. The load and
// the peek use it in turn, both on the main thread.
char fileBytes[kPrefReadLimit + 1];

}  // namespace

bool preferencesPath(char* path) {
  char folder[kPathCapacity];
  return dataFolderPath(folder, sizeof folder) && joinPath(path, kPathCapacity, folder, kPreferencesFile);
}

bool loadPreferences() {
  if (preferencesLoaded()) return true;
  // The folder every copy of the game saves into: a save holds it while it reads, merges and writes.
  char folder[kPathCapacity];
  if (dataFolderPath(folder, sizeof folder)) platform::usePlayerDataFolder(folder);
  size_t length = 0;
  int error = 0;
  const PrefFileState state = readFileBytes(fileBytes, &length, &error);
  readPreferences(fileBytes, length);
  notePreferencesFileState(state, error);
  return true;
}

bool prefPeekFile(PreferenceRecord* records, bool* found, uint32_t count) {
  size_t length = 0;
  int error = 0;
  if (readFileBytes(fileBytes, &length, &error) != PrefFileState::READ_WHOLE || error != 0) return false;
  for (uint32_t i = 0; i < count; ++i) found[i] = false;
  PreferenceRecord line;
  for (size_t at = 0; prefNextRecord(fileBytes, length, &at, &line);) {
    for (uint32_t i = 0; i < count; ++i) {
      if (found[i] || std::strncmp(records[i].key, line.key, kPrefFieldSize - 1) != 0) continue;
      std::memcpy(records[i].value, line.value, sizeof line.value);
      found[i] = true;
    }
  }
  return true;
}

// The data folder, made with whatever folders above it are missing: the first save of an installed game goes to a
// folder in the player's home that nothing made before. False with errno telling why.
static bool makeDataFolder() {
  char folder[kPathCapacity];
  return dataFolderPath(folder, sizeof folder) && platform::makeFolders(folder);
}

bool savePreferences() {
  if (!preferencesLoaded() || prefAt(0) == nullptr || preferencesFileState() != PrefFileState::READ_WHOLE) return true;
  char path[kPathCapacity];
  if (!preferencesPath(path)) return false;  // errno: ENAMETOOLONG, or why no folder is known
  static platform::FileReplacement replacement;
  if (!makeDataFolder() || !platform::beginReplacement(&replacement, path)) return false;
  for (uint32_t i = 0; const PreferenceRecord* record = prefAt(i); ++i) {
    if (std::fprintf(replacement.file, "%s=%s\n", record->key, record->value) < 0) {
      platform::abandonReplacement(&replacement);
      return false;
    }
  }
  if (!platform::finishReplacement(&replacement)) return false;
  releasePreferences();
  return true;
}

bool preferencesFolderWritable(char* folder, bool* missing) {
  if (missing != nullptr) *missing = false;
  char data[kPathCapacity], path[kPathCapacity];
  if (!dataFolderPath(data, sizeof data) || !preferencesPath(path)) return false;
  return platform::mayWriteIn(data, path, folder, missing);
}
