// Fuzz target: the bytes of the preferences file. They are loaded as data/preferences.ini of a scratch game;
// the store must hold only well-formed records, the getters must agree with it, and after a few setters a save
// and a fresh load must give back exactly the records that were saved.
#include <algorithm>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "fuzz_checks.h"
#include "prefs/prefs.h"
#include "support/game_folder.h"

namespace {

using Records = std::vector<std::pair<std::string, std::string>>;

Records storeRecords() {
  Records records;
  for (uint32_t i = 0; i < prefCount(); ++i) {
    const PreferenceRecord* record = prefAt(i);
    FUZZ_CHECK(record != nullptr);
    // Both fields are terminated inside their 64 bytes.
    FUZZ_CHECK(std::memchr(record->key, '\0', kPrefFieldSize) != nullptr);
    FUZZ_CHECK(std::memchr(record->value, '\0', kPrefFieldSize) != nullptr);
    records.emplace_back(record->key, record->value);
  }
  FUZZ_CHECK(prefAt(prefCount()) == nullptr);
  return records;
}

// A loaded record never holds the line feed or '=' that delimit it, and never has an empty key.
void checkWellFormed(const Records& records) {
  for (const auto& [key, value] : records) {
    FUZZ_CHECK(!key.empty());
    FUZZ_CHECK(key.find_first_of("\n=") == std::string::npos);
    FUZZ_CHECK(value.find_first_of("\n=") == std::string::npos);
  }
}

// The first record with the key, as every getter must find it.
const std::string* firstValue(const Records& records, const std::string& key) {
  for (const auto& record : records)
    if (record.first == key) return &record.second;
  return nullptr;
}

// What a "%d" scan accepts at the start of a text: white space, an optional sign, then a digit.
bool startsWithNumber(const char* text) {
  while (*text == ' ' || (*text >= '\t' && *text <= '\r')) ++text;
  if (*text == '+' || *text == '-') ++text;
  return *text >= '0' && *text <= '9';
}

// A key or value the game could set: no terminator, line feed or '=' (which the file format cannot carry back).
std::string settableText(const uint8_t* data, size_t size, size_t from, size_t length) {
  std::string text;
  for (size_t i = from; i < size && text.size() < length; ++i)
    if (data[i] != '\0' && data[i] != '\n' && data[i] != '=') text.push_back(static_cast<char>(data[i]));
  return text;
}

// What prefSetText must make of the records: long keys and values are cut at 63 characters, the first record
// with the key takes the value, and a new key goes to the end.
void modelSet(Records* records, const std::string& key, const std::string& value) {
  const std::string cutKey = key.substr(0, kPrefFieldSize - 1), cutValue = value.substr(0, kPrefFieldSize - 1);
  for (auto& record : *records)
    if (record.first == cutKey) {
      record.second = cutValue;
      return;
    }
  records->emplace_back(cutKey, cutValue);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string file = fuzzDataFolder() + "/" + kPreferencesFile;
  const std::string bytes(reinterpret_cast<const char*>(data), size);

  releasePreferences();
  writeFile(file, bytes);
  FUZZ_CHECK(loadPreferences());
  FUZZ_CHECK(preferencesLoaded());
  Records records = storeRecords();
  checkWellFormed(records);
  // Only line feeds within the first 4096 bytes can end a record.
  const std::string head = bytes.substr(0, kPrefReadLimit);
  FUZZ_CHECK(records.size() <= static_cast<size_t>(std::count(head.begin(), head.end(), '\n')));

  // Every lookup walks the list, so a store of thousands of one-character lines is checked by a sample.
  for (size_t i = 0; i < records.size(); i += records.size() > 64 ? 37 : 1) {
    const std::string& key = records[i].first;
    char text[kPrefFieldSize];
    FUZZ_CHECK(prefGetText(key.c_str(), text));
    FUZZ_CHECK(text == *firstValue(records, key));
    // Found whether or not the value is a number; the outputs change only when it starts with one.
    const bool numeric = startsWithNumber(text);
    int32_t number = 12345;
    uint8_t byte = 77;
    FUZZ_CHECK(prefGetInt(key.c_str(), &number));
    FUZZ_CHECK(prefGetByte(key.c_str(), &byte));
    if (numeric) {
      FUZZ_CHECK(byte == static_cast<uint8_t>(number & 0xff));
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
  const int32_t number = size >= 4 ? static_cast<int32_t>(data[0] | data[1] << 8 | data[2] << 16 | uint32_t(data[3]) << 24) : -7;
  FUZZ_CHECK(prefSetInt("Sound Volume", number));
  modelSet(&records, "Sound Volume", std::to_string(number));
  const std::string name = settableText(data, size, size / 2, 20);
  FUZZ_CHECK(prefSetText("hof-0-name", name.c_str()));
  modelSet(&records, "hof-0-name", name);
  const std::string key = settableText(data, size, 0, 80), value = settableText(data, size, size / 3, 80);
  if (!key.empty()) {
    FUZZ_CHECK(prefSetText(key.c_str(), value.c_str()));
    modelSet(&records, key, value);
  }
  FUZZ_CHECK(storeRecords() == records);

  // Save writes every record in order and releases the store; the next load reads them back.
  FUZZ_CHECK(savePreferences());
  FUZZ_CHECK(!preferencesLoaded());
  std::string expectedFile;
  for (const auto& [k, v] : records) expectedFile += k + "=" + v + "\n";
  FUZZ_CHECK(readFile(file) == expectedFile);
  FUZZ_CHECK(!fileExists(file + ".new"));
  FUZZ_CHECK(loadPreferences());
  const Records reloaded = storeRecords();
  if (expectedFile.size() <= static_cast<size_t>(kPrefReadLimit)) {
    FUZZ_CHECK(reloaded == records);
  } else {
    // A store grown past 4096 bytes of text comes back cut after the last whole line within them.
    FUZZ_CHECK(reloaded.size() <= records.size());
    FUZZ_CHECK(std::equal(reloaded.begin(), reloaded.end(), records.begin()));
  }
  releasePreferences();
  return 0;
}
