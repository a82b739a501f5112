// Fuzz target: the bytes of a preferences file, read from memory as the file reader hands them over. The store
// must hold exactly the records the line rules give, the getters must agree with it, the setters must change it
// as they promise, and what a save writes must load back to the same records.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz_checks.h"
#include "prefs/prefs.h"
#include "support/game_folder.h"
#include "support/lookups.h"

namespace {

constexpr size_t kSaveEvery = 16;

// A record as the store's 64-byte fields hold it.
struct Record {
  char key[kPrefFieldSize];
  char value[kPrefFieldSize];
};
bool operator==(const Record& a, const Record& b) {
  return std::strcmp(a.key, b.key) == 0 && std::strcmp(a.value, b.value) == 0;
}
// Records in order. Each list the target keeps lives from one input to the next, cleared and filled again: grown
// once, it allocates nothing more, and an input's time goes to the reader rather than to the target's bookkeeping.
using Records = std::vector<Record>;

// A key or value as its 64-byte field holds it: at most 63 bytes, and ended early by a zero byte.
void setField(char* field, const char* text, size_t length) {
  size_t used = 0;
  for (; used < length && used < kPrefFieldSize - 1 && text[used] != '\0'; ++used) field[used] = text[used];
  field[used] = '\0';
}

// The store's records in order, fetched one after another as the save fetches them: prefAt walks on from the
// record it fetched last, where counting them first would walk the whole list for every record.
void storeRecords(Records* records) {
  records->clear();
  uint32_t count = 0;
  for (const PreferenceRecord* record; (record = prefAt(count)) != nullptr; ++count) {
    // Both fields are terminated inside their 64 bytes.
    FUZZ_CHECK(std::memchr(record->key, '\0', kPrefFieldSize) != nullptr);
    FUZZ_CHECK(std::memchr(record->value, '\0', kPrefFieldSize) != nullptr);
    Record copy;
    std::memcpy(copy.key, record->key, kPrefFieldSize);
    std::memcpy(copy.value, record->value, kPrefFieldSize);
    records->push_back(copy);
  }
  // None from the count on, however far.
  FUZZ_CHECK(prefAt(count + 1) == nullptr && prefAt(UINT32_MAX) == nullptr);
}

// The records the line rules give: each line ended by a line feed (or by CR LF, the carriage return no part of
// it) is a key, '=' and a value, where every '=' restarts the value (a=b=c is a -> c); a line without '=' has an
// empty value; a line with an empty key, and a last line without its line feed, make no record.
void recordsOfLines(const char* bytes, size_t length, Records* records) {
  records->clear();
  if (length == 0) return;  // an empty input may come without bytes at all, and memchr takes no null
  const char* end;
  for (const char* start = bytes;
       (end = static_cast<const char*>(std::memchr(start, '\n', static_cast<size_t>(bytes + length - start)))) !=
       nullptr;
       start = end + 1) {
    size_t line = static_cast<size_t>(end - start);
    if (line > 0 && start[line - 1] == '\r') --line;
    const char* firstEquals = static_cast<const char*>(std::memchr(start, '=', line));
    Record record;
    setField(record.key, start, firstEquals == nullptr ? line : static_cast<size_t>(firstEquals - start));
    record.value[0] = '\0';
    if (firstEquals != nullptr) {
      const char* lastEquals = static_cast<const char*>(memrchr(start, '=', line));
      setField(record.value, lastEquals + 1, static_cast<size_t>(start + line - lastEquals - 1));
    }
    if (record.key[0] != '\0') records->push_back(record);
  }
}

// The first record with the key, as every getter must find it.
const char* firstValue(const Records& records, const char* key) {
  for (const Record& record : records)
    if (std::strcmp(record.key, key) == 0) return record.value;
  return nullptr;
}

// What a "%d" scan accepts at the start of a text: white space, an optional sign, then a digit.
bool startsWithNumber(const char* text) {
  while (*text == ' ' || (*text >= '\t' && *text <= '\r')) ++text;
  if (*text == '+' || *text == '-') ++text;
  return *text >= '0' && *text <= '9';
}

// A key or value the game could set, into `text` (length + 1 bytes): no terminator, line feed or '=' (which the
// file format cannot carry back).
void settableText(const uint8_t* data, size_t size, size_t from, size_t length, char* text) {
  size_t used = 0;
  for (size_t i = from; i < size && used < length; ++i)
    if (data[i] != '\0' && data[i] != '\n' && data[i] != '=') text[used++] = static_cast<char>(data[i]);
  text[used] = '\0';
}

// What prefSetText must make of the records: long keys and values are cut at 63 characters, the first record
// with the key takes the value, and a new key goes to the end.
void modelSet(Records* records, const char* key, const char* value) {
  Record set;
  setField(set.key, key, std::strlen(key));
  setField(set.value, value, std::strlen(value));
  for (Record& record : *records)
    if (std::strcmp(record.key, set.key) == 0) {
      std::memcpy(record.value, set.value, sizeof set.value);
      return;
    }
  records->push_back(set);
}

// The text a save writes: every record as key=value and a line feed, in order.
void savedText(const Records& records, std::string* text) {
  text->clear();
  for (const Record& record : records) {
    *text += record.key;
    *text += '=';
    *text += record.value;
    *text += '\n';
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string file = fuzzDataFolder() + "/" + kPreferencesFile;
  static const std::string beside = file + ".new";
  static Records records, model, reloaded;
  static std::string expectedFile;
  const char* bytes = reinterpret_cast<const char*>(data);

  readPreferences(bytes, size);
  FUZZ_CHECK(preferencesLoaded());
  storeRecords(&records);
  recordsOfLines(bytes, size, &model);
  FUZZ_CHECK(records == model);

  // Every lookup walks the list, so a long store is checked by an even sample of at most 16 keys.
  constexpr size_t kSampledKeys = 16;
  for (size_t i = 0; i < records.size(); i += (records.size() + kSampledKeys - 1) / kSampledKeys) {
    const char* key = records[i].key;
    char text[kPrefFieldSize];
    FUZZ_CHECK(prefGetText(key, text));
    FUZZ_CHECK(std::strcmp(text, firstValue(records, key)) == 0);
    // Found whether or not the value is a number; the outputs change only when it starts with one.
    const bool numeric = startsWithNumber(text);
    int32_t number = 12345;
    uint8_t byte = 77;
    FUZZ_CHECK(prefGetInt(key, &number));
    FUZZ_CHECK(prefGetByte(key, &byte));
    if (numeric) {
      FUZZ_CHECK(byte == (number < 0 ? 0 : number > 255 ? 255 : number));
    } else {
      FUZZ_CHECK(number == 12345 && byte == 77);
    }
  }
  char untouched[kPrefFieldSize] = "unchanged";
  if (firstValue(records, "Sound Volume") == nullptr) {
    int32_t volume = 30;
    FUZZ_CHECK(!prefGetInt("Sound Volume", &volume) && volume == 30);
    FUZZ_CHECK(!prefGetText("Sound Volume", untouched) && std::strcmp(untouched, "unchanged") == 0);
  }

  // The setters the game uses: the volumes by number, hall-of-fame texts, and one key made of the input.
  const int32_t number =
      size >= 4 ? static_cast<int32_t>(data[0] | data[1] << 8 | data[2] << 16 | uint32_t(data[3]) << 24) : -7;
  FUZZ_CHECK(prefSetInt("Sound Volume", number));
  char numberText[16];
  std::snprintf(numberText, sizeof numberText, "%d", number);
  modelSet(&records, "Sound Volume", numberText);
  char name[21], key[81], value[81];
  settableText(data, size, size / 2, 20, name);
  FUZZ_CHECK(prefSetText("hof-0-name", name));
  modelSet(&records, "hof-0-name", name);
  settableText(data, size, 0, 80, key);
  settableText(data, size, size / 3, 80, value);
  if (key[0] != '\0') {
    FUZZ_CHECK(prefSetText(key, value));
    modelSet(&records, key, value);
  }
  storeRecords(&model);
  FUZZ_CHECK(model == records);

  // What a save writes loads back to the same records, but for a value that ends in a carriage return: written
  // before its line feed, it reads back as a CR LF line end.
  savedText(records, &expectedFile);
  for (Record& record : records) {
    const size_t length = std::strlen(record.value);
    if (length > 0 && record.value[length - 1] == '\r') record.value[length - 1] = '\0';
  }
  readPreferences(expectedFile.data(), expectedFile.size());
  storeRecords(&model);
  FUZZ_CHECK(model == records);
  savedText(records, &expectedFile);

  // The save itself goes through the disk, which costs more than all of the above: one input in kSaveEvery
  // takes that way, picked by its length so that a replay does the same. It writes every record in order and
  // releases the store; the next load reads them all back.
  if (size % kSaveEvery != 0) {
    releasePreferences();
    return 0;
  }
  FUZZ_CHECK(savePreferences());
  FUZZ_CHECK(!preferencesLoaded());
  FUZZ_CHECK(readFile(file) == expectedFile);
  FUZZ_CHECK(!fileExists(beside));
  FUZZ_CHECK(loadPreferences());
  storeRecords(&reloaded);
  if (expectedFile.size() <= kPrefReadLimit) {
    FUZZ_CHECK(reloaded == records);
  } else {  // only from inputs near the cap: the file comes back cut after its last whole line within it
    recordsOfLines(expectedFile.data(), kPrefReadLimit, &model);
    FUZZ_CHECK(reloaded == model);
  }
  releasePreferences();
  return 0;
}
