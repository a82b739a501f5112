// The preferences file: its path in the data folder, the read into the store, the peek at the file as it is now, and
// the save that replaces it whole; and whether its folder lets a save land. The store itself is prefs.cpp's.
#include <errno.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

#include "common/paths.h"
#include "platform/replace.h"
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
  FILE* file = std::fopen(path, "r");
  if (file == nullptr) {
    *error = errno;
    // Not there, also when a folder on its way is missing or is a file: nothing to lose by a save.
    return errno == ENOENT || errno == ENOTDIR ? PrefFileState::READ_WHOLE : PrefFileState::UNREADABLE;
  }
  *length = std::fread(bytes, 1, kPrefReadLimit, file);
  PrefFileState state = PrefFileState::READ_WHOLE;
  if (std::ferror(file)) {
    *error = errno;
    *length = 0;
    state = PrefFileState::UNREADABLE;
  } else if (*length == kPrefReadLimit && std::fgetc(file) != EOF) {
    state = PrefFileState::TOO_LONG;
  }
  std::fclose(file);
  return state;
}

// Static: a megabyte on the stack is too much, and it is touched only as far as the file goes. The load and
// the peek use it in turn, both on the main thread.
char fileBytes[kPrefReadLimit];

}  // namespace

bool preferencesPath(char* path) {
  char folder[kPathCapacity];
  return dataFolderPath(folder, sizeof folder) && joinPath(path, kPathCapacity, folder, kPreferencesFile);
}

bool loadPreferences() {
  if (preferencesLoaded()) return true;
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

// Makes the data folder with whatever folders above it are missing, each private to the player (0700, as the
// desktop's convention asks of the folders it makes): the first save of an installed game goes to a folder in the
// player's home that nothing made before. False with errno telling why.
static bool makeDataFolder() {
  char folder[kPathCapacity];
  struct stat info;
  if (!dataFolderPath(folder, sizeof folder)) return false;
  if (stat(folder, &info) == 0) return true;  // what is there is for the save to judge
  for (char* at = folder + 1;; ++at) {
    if (*at != '/' && *at != '\0') continue;
    const char end = *at;
    *at = '\0';
    if (mkdir(folder, 0700) != 0 && errno != EEXIST) return false;
    if (end == '\0') return true;
    *at = end;
  }
}

bool savePreferences() {
  if (!preferencesLoaded() || prefAt(0) == nullptr || preferencesFileState() != PrefFileState::READ_WHOLE) return true;
  char path[kPathCapacity];
  if (!preferencesPath(path)) return true;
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

// Whether the first save could make `folder`, which is not there: the nearest folder above it that is there must
// let this process make folders in it. False with errno telling why.
static bool folderCanBeMade(const char* folder) {
  char above[kPathCapacity];
  std::memcpy(above, folder, std::strlen(folder) + 1);
  for (;;) {
    char* slash = std::strrchr(above, '/');
    if (slash == nullptr) {
      errno = ENOENT;
      return false;
    }
    slash[slash == above ? 1 : 0] = '\0';  // the root folder keeps its separator
    struct stat info;
    if (stat(above, &info) == 0) {
      if (!S_ISDIR(info.st_mode)) {
        errno = ENOTDIR;
        return false;
      }
      return access(above, W_OK | X_OK) == 0;
    }
    if ((errno != ENOENT && errno != ENOTDIR) || slash == above) return false;
  }
}

bool preferencesFolderWritable(char* folder, bool* missing) {
  if (missing != nullptr) *missing = false;
  char data[kPathCapacity], path[kPathCapacity];
  if (!dataFolderPath(data, sizeof data) || !preferencesPath(path)) return false;
  struct stat info;
  const bool there = stat(data, &info) == 0;
  if (!there && (errno == ENOENT || errno == ENOTDIR)) {
    if (folder != nullptr) std::memcpy(folder, data, std::strlen(data) + 1);
    if (missing != nullptr) *missing = true;
    return folderCanBeMade(data);
  }
  if (there && !S_ISDIR(info.st_mode)) {
    if (folder != nullptr) std::memcpy(folder, data, std::strlen(data) + 1);
    errno = ENOTDIR;
    return false;
  }
  if (!platform::followLinks(path)) return false;
  char* slash = std::strrchr(path, '/');
  if (slash != nullptr) *slash = '\0';
  if (folder != nullptr) std::memcpy(folder, path, std::strlen(path) + 1);
  return access(path, W_OK | X_OK) == 0;
}
