// The preferences store: a doubly linked list of key=value records, the game's only heap data.
#include "prefs/prefs.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

#include "common/paths.h"
#include "common/types.h"

namespace {

struct PreferenceNode {
  PreferenceNode* previous;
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
};

PreferenceStore store;

PreferenceRecord* prefAppend(const char* key, const char* value) {
  PreferenceNode* node = new (std::nothrow) PreferenceNode{};
  if (node == nullptr) return nullptr;
  copyCut(node->record.key, kPrefFieldSize, key);
  copyCut(node->record.value, kPrefFieldSize, value);
  node->previous = store.last;
  if (store.last != nullptr) store.last->next = node; else store.first = node;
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

bool preferencesPath(char* path) {
  char folder[kPathCapacity];
  return dataFolderPath(folder, sizeof folder) && joinPath(path, kPathCapacity, folder, kPreferencesFile);
}

// Turns the bytes of the file into records. '=' always restarts the value, so a=b=c reads as a -> c;
// a line without a line feed (the last one, or one cut at the read limit) makes no record.
void parsePreferences(const char* bytes, size_t length) {
  char key[kPrefFieldSize] = "", value[kPrefFieldSize] = "";
  char* field = key;
  size_t at = 0;
  for (size_t i = 0; i < length; ++i) {
    const char c = bytes[i];
    if (c == '\n') {
      field[at] = '\0';
      if (key[0] != '\0' && prefAppend(key, value) == nullptr) return;  // out of memory: keep what we have
      key[0] = value[0] = '\0';
      field = key;
      at = 0;
    } else if (c == '=') {
      field[at] = '\0';
      field = value;
      at = 0;
    } else if (at < kPrefFieldSize - 1) {
      field[at++] = c;  // bytes past 63 characters are dropped
    }
  }
}

}  // namespace

void readPreferences(const char* bytes, size_t length) {
  releasePreferences();
  store.loaded = true;
  parsePreferences(bytes, length);
}

bool loadPreferences() {
  if (store.loaded) return true;
  // Static: a megabyte on the stack is too much, and it is touched only as far as the file goes.
  static char bytes[kPrefReadLimit];
  size_t length = 0;
  char path[kPathCapacity];
  if (preferencesPath(path)) {
    if (FILE* file = std::fopen(path, "r")) {
      length = std::fread(bytes, 1, sizeof bytes, file);
      std::fclose(file);
    }
  }
  readPreferences(bytes, length);
  return true;
}

// Where the save must put the file: the path itself, or the file at the end of its chain of symbolic links,
// so that a link the player made (to a folder that is backed up, say) stays a link. False when the chain
// loops, is too long, or a name does not fit.
static bool resolveLinks(char* path) {
  constexpr int kMaxLinks = 16;  // as far as the system itself follows a chain
  for (int hop = 0; hop < kMaxLinks; ++hop) {
    struct stat info;
    if (lstat(path, &info) != 0 || !S_ISLNK(info.st_mode)) return true;  // a missing file is made where named
    char target[kPathCapacity];
    const ssize_t length = readlink(path, target, sizeof target);
    if (length <= 0 || length >= static_cast<ssize_t>(sizeof target)) return false;
    target[length] = '\0';
    if (target[0] == '/') {
      std::memcpy(path, target, static_cast<size_t>(length) + 1);
      continue;
    }
    // A relative target is relative to the folder that holds the link.
    char* slash = std::strrchr(path, '/');
    const size_t folderLength = slash == nullptr ? 0 : static_cast<size_t>(slash - path + 1);
    if (folderLength + static_cast<size_t>(length) >= kPathCapacity) return false;
    std::memcpy(path + folderLength, target, static_cast<size_t>(length) + 1);
  }
  return false;
}

// Opens the file written beside the old one for writing, with the old file's permission bits where there is
// one (the creation mask would narrow them, hence fchmod), else as a new file would get.
static FILE* openBeside(const char* temporary, const char* path) {
  struct stat info;
  const bool exists = stat(path, &info) == 0;
  const mode_t mode = exists ? (info.st_mode & 07777) : 0666;
  const int descriptor = open(temporary, O_WRONLY | O_CREAT | O_TRUNC, mode);
  if (descriptor < 0) return nullptr;
  FILE* file = nullptr;
  if (!exists || fchmod(descriptor, mode) == 0) file = fdopen(descriptor, "w");
  if (file == nullptr) {
    close(descriptor);
    std::remove(temporary);
  }
  return file;
}

bool savePreferences() {
  if (!store.loaded || store.count == 0) return true;
  char path[kPathCapacity], temporary[kPathCapacity + 4];
  if (!preferencesPath(path)) return true;
  if (!resolveLinks(path)) return false;
  std::snprintf(temporary, sizeof temporary, "%s.new", path);
  FILE* file = openBeside(temporary, path);
  if (file == nullptr) return false;
  bool written = true;
  for (uint32_t i = 0; i < store.count; ++i) {
    const PreferenceRecord* record = prefAt(i);
    if (std::fprintf(file, "%s=%s\n", record->key, record->value) < 0) written = false;
  }
  if (std::fflush(file) != 0 || fsync(fileno(file)) != 0) written = false;
  if (std::fclose(file) != 0) written = false;
  if (!written || std::rename(temporary, path) != 0) {
    std::remove(temporary);
    return false;
  }
  releasePreferences();
  return true;
}

const PreferenceRecord* prefFind(const char* key) { return findRecord(key); }

const PreferenceRecord* prefAt(uint32_t position) {
  if (position >= store.count) return nullptr;
  if (store.cursor == nullptr || position < store.cursorPosition) {
    store.cursor = store.first;
    store.cursorPosition = 0;
  }
  for (; store.cursorPosition < position; ++store.cursorPosition) store.cursor = store.cursor->next;
  return &store.cursor->record;
}

uint32_t prefCount() { return store.count; }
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
static bool scanNumber(const char* text, int32_t* out) {
  char* end = nullptr;
  const long number = std::strtol(text, &end, 10);
  if (end == text) return false;
  *out = static_cast<int32_t>(static_cast<uint32_t>(number));
  return true;
}

// Found means the key exists, whether or not its value held a number.
bool prefGetInt(const char* key, int32_t* out) {
  loadPreferences();
  const PreferenceRecord* record = findRecord(key);
  if (record == nullptr) return false;
  scanNumber(record->value, out);
  return true;
}

bool prefGetByte(const char* key, uint8_t* out) {
  loadPreferences();
  const PreferenceRecord* record = findRecord(key);
  if (record == nullptr) return false;
  int32_t number;
  if (scanNumber(record->value, &number)) *out = static_cast<uint8_t>(number & 0xff);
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
