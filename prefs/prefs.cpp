// The preferences store: a linked list of key=value records, the game's only heap data, and the line rules that
// make records of a file's bytes. The file itself (its path, read, peek and save) is prefs_file.cpp's.
#include "prefs/prefs.h"

#include <cctype>
#include <cstdio>
#include <cstring>
#include <new>

#include "common/types.h"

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

}  // namespace

// '=' always restarts the value, so a=b=c reads as a -> c; a line with an empty key makes no record, nor does a
// line without a line feed (the last one, or one cut at the read limit).
bool prefNextRecord(const char* bytes, size_t length, size_t* at, PreferenceRecord* record) {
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
    } else if (c == '\r' && i + 1 < length && bytes[i + 1] == '\n') {
      // A line ended by CR LF (the file edited on another system) reads as one ended by a line feed.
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

static void parsePreferences(const char* bytes, size_t length) {
  PreferenceRecord record;
  for (size_t at = 0; prefNextRecord(bytes, length, &at, &record);)
    if (prefAppend(record.key, record.value) == nullptr) return;  // out of memory: keep what we have
}

void readPreferences(const char* bytes, size_t length) {
  releasePreferences();
  store.loaded = true;
  parsePreferences(bytes, length);
}

void notePreferencesFileState(PrefFileState state, int error) {
  store.fileState = state;
  store.readError = error;
}

PrefFileState preferencesFileState(int* error) {
  if (error != nullptr) *error = store.readError;
  return store.fileState;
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

// The one reader of numbers in the store's values, the same on every build whatever the width of `long`: white
// space, a sign, decimal digits, up to the first other character. False when no digit starts the text. The
// number counts as the nearest of low..high when it lies outside, however many digits it has: the digits are
// summed only while the sum can still lie in range, as every range the game reads fits in 32 bits.
static bool readNumber(const char* text, int64_t low, int64_t high, int64_t* out) {
  while (std::isspace(static_cast<unsigned char>(*text)) != 0) ++text;
  const bool negative = *text == '-';
  if (*text == '-' || *text == '+') ++text;
  if (*text < '0' || *text > '9') return false;
  constexpr int64_t kBeyondAnyRange = int64_t{1} << 40;
  int64_t number = 0;
  for (; *text >= '0' && *text <= '9'; ++text)
    if (number < kBeyondAnyRange) number = number * 10 + (*text - '0');
  if (negative) number = -number;
  *out = number < low ? low : number > high ? high : number;
  return true;
}

bool prefParseNumber(const char* text, uint32_t low, uint32_t high, uint32_t* out) {
  int64_t number;
  if (!readNumber(text, low, high, &number)) return false;
  *out = static_cast<uint32_t>(number);
  return true;
}

// Found means the key exists, whether or not its value held a number.
bool prefGetIntInRange(const char* key, int32_t low, int32_t high, int32_t* out) {
  loadPreferences();
  const PreferenceRecord* record = findRecord(key);
  if (record == nullptr) return false;
  int64_t number;
  if (readNumber(record->value, low, high, &number)) *out = static_cast<int32_t>(number);
  return true;
}

bool prefGetByte(const char* key, uint8_t* out) {
  int32_t number = *out;
  const bool found = prefGetIntInRange(key, 0, 255, &number);
  *out = static_cast<uint8_t>(number);
  return found;
}

bool prefSetText(const char* key, const char* value) {
  loadPreferences();
  PreferenceRecord* record = findRecord(key);
  if (record == nullptr) return prefAppend(key, value) != nullptr;
  copyCut(record->value, kPrefFieldSize, value);
  return true;
}

bool prefSetInt(const char* key, int64_t value) {
  char text[24];
  std::snprintf(text, sizeof text, "%lld", static_cast<long long>(value));
  return prefSetText(key, text);
}
