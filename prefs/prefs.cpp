// The preferences store: a linked list of key=value records, the game's only heap data.
#include "prefs/prefs.h"

#include <errno.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "common/paths.h"
#include "common/types.h"
#include "platform/replace.h"

namespace {

struct PreferenceNode {
  PreferenceNode* next;
  PreferenceRecord record;
};

struct PreferenceStore {
  bool loaded;
  PreferenceNode* first;
  PreferenceNode* last;
  uint32_t count;
  // The record prefAt fetched last and its position: records are fetched one after another (the save does so),
  // and walking on from the last one keeps that linear in a long file.
  PreferenceNode* cursor;
  uint32_t cursorPosition;
  PrefFileState fileState;
  int readError;
};

PreferenceStore store;

PreferenceRecord* prefAppend(const char* key, const char* value) {
  PreferenceNode* node = new (std::nothrow) PreferenceNode{};
  if (node == nullptr) return nullptr;
  copyCut(node->record.key, kPrefFieldSize, key);
  copyCut(node->record.value, kPrefFieldSize, value);
  if (store.last != nullptr)
    store.last->next = node;
  else
    store.first = node;
  store.last = node;
  ++store.count;
  return &node->record;
}

// Keys are stored cut at 63 characters, so a longer key is looked up by its first 63: a getter then finds
// what the setter stored under the same long key.
PreferenceRecord* findRecord(const char* key) {
  for (PreferenceNode* node = store.first; node != nullptr; node = node->next)
    if (std::strncmp(node->record.key, key, kPrefFieldSize - 1) == 0) return &node->record;
  return nullptr;
}

// The next record of a file's bytes from *at on. '=' always restarts the value, so a=b=c reads as a -> c; a line
// with an empty key makes no record, nor does a line without a line feed (the last one, or one cut at the read
// limit). False when no record is left.
bool nextRecord(const char* bytes, size_t length, size_t* at, PreferenceRecord* record) {
  char* field = record->key;
  size_t used = 0;
  record->key[0] = record->value[0] = '\0';
  for (size_t i = *at; i < length; ++i) {
    const char c = bytes[i];
    if (c == '\n') {
      field[used] = '\0';
      if (record->key[0] != '\0') {
        *at = i + 1;
        return true;
      }
      record->value[0] = '\0';
      field = record->key;
      used = 0;
    } else if (c == '=') {
      field[used] = '\0';
      field = record->value;
      used = 0;
    } else if (used < kPrefFieldSize - 1) {
      field[used++] = c;  // bytes past 63 characters are dropped
    }
  }
  *at = length;
  return false;
}

void parsePreferences(const char* bytes, size_t length) {
  PreferenceRecord record;
  for (size_t at = 0; nextRecord(bytes, length, &at, &record);)
    if (prefAppend(record.key, record.value) == nullptr) return;  // out of memory: keep what we have
}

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

void readPreferences(const char* bytes, size_t length) {
  releasePreferences();
  store.loaded = true;
  parsePreferences(bytes, length);
}

bool loadPreferences() {
  if (store.loaded) return true;
  size_t length = 0;
  int error = 0;
  const PrefFileState state = readFileBytes(fileBytes, &length, &error);
  readPreferences(fileBytes, length);
  store.fileState = state;
  store.readError = error;
  return true;
}

PrefFileState preferencesFileState(int* error) {
  if (error != nullptr) *error = store.readError;
  return store.fileState;
}

bool prefPeekFile(PreferenceRecord* records, bool* found, uint32_t count) {
  size_t length = 0;
  int error = 0;
  if (readFileBytes(fileBytes, &length, &error) != PrefFileState::READ_WHOLE || error != 0) return false;
  for (uint32_t i = 0; i < count; ++i) found[i] = false;
  PreferenceRecord line;
  for (size_t at = 0; nextRecord(fileBytes, length, &at, &line);) {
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
  if (!store.loaded || store.count == 0 || store.fileState != PrefFileState::READ_WHOLE) return true;
  char path[kPathCapacity];
  if (!preferencesPath(path)) return true;
  static platform::FileReplacement replacement;
  if (!makeDataFolder() || !platform::beginReplacement(&replacement, path)) return false;
  for (uint32_t i = 0; i < store.count; ++i) {
    const PreferenceRecord* record = prefAt(i);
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

const PreferenceRecord* prefAt(uint32_t position) {
  if (position >= store.count) return nullptr;
  if (store.cursor == nullptr || position < store.cursorPosition) {
    store.cursor = store.first;
    store.cursorPosition = 0;
  }
  for (; store.cursorPosition < position; ++store.cursorPosition) store.cursor = store.cursor->next;
  return &store.cursor->record;
}

bool preferencesLoaded() { return store.loaded; }

void releasePreferences() {
  PreferenceNode* node = store.first;
  while (node != nullptr) {
    PreferenceNode* next = node->next;
    delete node;
    node = next;
  }
  store = PreferenceStore{};
}

bool prefGetText(const char* key, char* out) {
  loadPreferences();
  const PreferenceRecord* record = findRecord(key);
  if (record == nullptr) return false;
  std::memcpy(out, record->value, std::strlen(record->value) + 1);
  return true;
}

// Reads a number as a "%d" scan would: white space, a sign, digits. False when no digit starts the text.
// strtol stops at its type's ends, so a number too long for any type reads as the nearest end.
static bool scanLong(const char* text, long* out) {
  char* end = nullptr;
  const long number = std::strtol(text, &end, 10);
  if (end == text) return false;
  *out = number;
  return true;
}

bool prefParseInt(const char* text, int32_t* out) {
  long number;
  if (!scanLong(text, &number)) return false;
  *out = static_cast<int32_t>(static_cast<uint32_t>(number));
  return true;
}

// Found means the key exists, whether or not its value held a number.
bool prefGetIntInRange(const char* key, int32_t low, int32_t high, int32_t* out) {
  loadPreferences();
  const PreferenceRecord* record = findRecord(key);
  if (record == nullptr) return false;
  long number;
  if (scanLong(record->value, &number)) *out = static_cast<int32_t>(number < low ? low : number > high ? high : number);
  return true;
}

bool prefGetByte(const char* key, uint8_t* out) {
  loadPreferences();
  const PreferenceRecord* record = findRecord(key);
  if (record == nullptr) return false;
  int32_t number;
  if (prefParseInt(record->value, &number)) *out = static_cast<uint8_t>(number & 0xff);
  return true;
}

bool prefSetText(const char* key, const char* value) {
  loadPreferences();
  PreferenceRecord* record = findRecord(key);
  if (record == nullptr) return prefAppend(key, value) != nullptr;
  copyCut(record->value, kPrefFieldSize, value);
  return true;
}

bool prefSetInt(const char* key, int32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "%d", value);
  return prefSetText(key, text);
}
