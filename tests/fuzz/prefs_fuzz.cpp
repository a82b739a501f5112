// Fuzz target: the bytes of a preferences file, read from memory as the file reader hands them over. The store
// must hold exactly the records the line rules give, the getters must agree with it, the setters must change it
// as they promise, and what a save writes must load back to the same records.
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "fuzz_checks.h"
#include "prefs/prefs.h"
#include "support/game_folder.h"
#include "support/lookups.h"

namespace {

constexpr size_t kSaveEvery = 16;

using Records = std::vector<std::pair<std::string, std::string>>;

Records storeRecords() {
  Records records;
  records.reserve(prefCount());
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

// A key or value as its 64-byte field holds it: at most 63 bytes, and ended early by a zero byte.
std::string field(const std::string& text) { return std::string(text.substr(0, kPrefFieldSize - 1).c_str()); }

// The records the line rules give: each line ended by a line feed is a key, '=' and a value, where every '='
// restarts the value (a=b=c is a -> c); a line without '=' has an empty value; a line with an empty key, and a
// last line without its line feed, make no record.
Records recordsOfLines(const std::string& bytes) {
  Records records;
  size_t end;
  for (size_t start = 0; (end = bytes.find('\n', start)) != std::string::npos; start = end + 1) {
    const std::string line = bytes.substr(start, end - start);
    const size_t firstEquals = line.find('=');
    const std::string key = field(line.substr(0, firstEquals));
    const std::string value = firstEquals == std::string::npos ? "" : field(line.substr(line.rfind('=') + 1));
    if (!key.empty()) records.emplace_back(key, value);
  }
  return records;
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
  const std::string cutKey = field(key), cutValue = field(value);
  for (auto& record : *records)
    if (record.first == cutKey) {
      record.second = cutValue;
      return;
    }
  records->emplace_back(cutKey, cutValue);
}

// The text a save writes: every record as key=value and a line feed, in order.
std::string savedText(const Records& records) {
  std::string text;
  for (const auto& [key, value] : records) text += key + "=" + value + "\n";
  return text;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const std::string file = fuzzDataFolder() + "/" + kPreferencesFile;
  const std::string bytes(reinterpret_cast<const char*>(data), size);

  readPreferences(bytes.data(), bytes.size());
  FUZZ_CHECK(preferencesLoaded());
  Records records = storeRecords();
  FUZZ_CHECK(records == recordsOfLines(bytes));

  // Every lookup walks the list, so a long store is checked by an even sample of at most 16 keys.
  constexpr size_t kSampledKeys = 16;
  for (size_t i = 0; i < records.size(); i += (records.size() + kSampledKeys - 1) / kSampledKeys) {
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
  const int32_t number =
      size >= 4 ? static_cast<int32_t>(data[0] | data[1] << 8 | data[2] << 16 | uint32_t(data[3]) << 24) : -7;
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

  // What a save writes loads back to the same records.
  const std::string expectedFile = savedText(records);
  readPreferences(expectedFile.data(), expectedFile.size());
  FUZZ_CHECK(storeRecords() == records);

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
  FUZZ_CHECK(!fileExists(file + ".new"));
  FUZZ_CHECK(loadPreferences());
  const Records reloaded = storeRecords();
  if (expectedFile.size() <= kPrefReadLimit) {
    FUZZ_CHECK(reloaded == records);
  } else {  // only from inputs near the cap: the file comes back cut after its last whole line within it
    FUZZ_CHECK(reloaded == recordsOfLines(expectedFile.substr(0, kPrefReadLimit)));
  }
  releasePreferences();
  return 0;
}
