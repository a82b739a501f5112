// The hall of fame's rules: built-in entries, reading and writing the 21 preference keys, qualifying and inserting,
// and the records file that carries them to another copy of the game.
#include "menu/hof.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "common/settings.h"
#include "common/types.h"
#include "menu/buttons.h"
#include "platform/exit.h"
#include "platform/replace.h"
#include "platform/storage.h"
#include "prefs/prefs.h"

constexpr HallOfFameTable kBuiltInEntries = {{
    {"VERKO", 1, 5000},
    {"BIMSA", 1, 4500},
    {"TANDRUM", 1, 4400},
    {"FLOBIX", 1, 4300},
    {"DELK", 1, 4200},
    {"MORVINE", 1, 4100},
    {"PEZA", 1, 4000},
}};

HallOfFameTable hallOfFame = kBuiltInEntries;

// The record of a game just over, while the player types its name.
struct WaitingRecord {
  bool waiting;
  uint8_t level;
  uint32_t score;
};
static WaitingRecord waitingRecord = {false, 0, 0};

// What the saves during a name entry wrote for the waiting record, as its name stood then, the latest first: a
// later save takes them out of the file it merges with, or the file would keep an earlier spelling beside the new
// one, as if another copy had saved it. A file holds at most the last two: on the page a save writes the tab's
// folder first, then fetches the browser's storage again, which still holds what the save before handed it.
struct ProvisionalRecords {
  HallOfFameEntry written[2];
  int count;
};
static ProvisionalRecords provisionalRecords = {};

// Names are cut to 15 characters; the preferences can hold up to 63.
static void copyName(char* field, const char* name) { copyCut(field, kHofNameSize, name); }

bool hofSameEntry(const HallOfFameEntry& a, const HallOfFameEntry& b) {
  return a.score == b.score && a.level == b.level && std::strncmp(a.name, b.name, kHofNameSize) == 0;
}

constexpr int kStoredKeys = kHallOfFameSize * kHofFields;

static void tableKeys(PreferenceRecord* records) {
  for (int i = 0; i < kStoredKeys; ++i) {
    std::snprintf(records[i].key, kPrefFieldSize, kHofKeyFormat, i / kHofFields, kHofFieldKeys[i % kHofFields]);
    records[i].value[0] = '\0';
  }
}

// The table stored values describe: the built-in entries, each field replaced where its key was found and, for
// the numbers, holds one, then put in order of score. A number out of range counts as the nearest in range: the
// level 0 to 255, the score 0 to 4294967295.
static HallOfFameTable tableFrom(const PreferenceRecord* records, const bool* found) {
  HallOfFameTable table = kBuiltInEntries;
  for (int i = 0; i < kStoredKeys; ++i) {
    if (!found[i]) continue;
    HallOfFameEntry& entry = table[i / kHofFields];
    uint32_t number;
    switch (i % kHofFields) {
      case HOF_NAME: copyName(entry.name, records[i].value); break;
      case HOF_LEVEL:
        if (prefParseNumber(records[i].value, 0, 255, &number)) entry.level = static_cast<uint8_t>(number);
        break;
      default:
        if (prefParseNumber(records[i].value, 0, UINT32_MAX, &number)) entry.score = number;
        break;
    }
  }
  // A file edited by hand may list the scores in any order; the insertion, the merge and the medals of the
  // records page all count on the best one first. Stable, so equal scores keep the file's order.
  std::stable_sort(table.begin(), table.end(),
                   [](const HallOfFameEntry& a, const HallOfFameEntry& b) { return a.score > b.score; });
  return table;
}

// A way out taken during the name entry (a quit request) keeps the record under the name typed so far.
static void keepRecordBeingNamed() { hofEndEntry(menuState.typedText); }

// The table the preferences store holds now, as start-up reads it.
static HallOfFameTable storedTable() {
  PreferenceRecord records[kStoredKeys];
  bool found[kStoredKeys];
  tableKeys(records);
  for (int i = 0; i < kStoredKeys; ++i) found[i] = prefGetText(records[i].key, records[i].value);
  return tableFrom(records, found);
}

void loadHallOfFame() {
  hallOfFame = storedTable();
  // The page's "Save records" and "Load records" reach the records file through the storage.
  platform::offerRecordsTransfer(hofExportRecords, hofImportRecords);
  // Into the store before the store is written: the settings' step was added earlier, so it runs later. A fatal
  // error may strike with the table half made, so it keeps the file's records as they are. The record being
  // named goes into the table first, so its step comes after.
  platform::atExit(saveHallOfFame, false, true);
  platform::atExit(keepRecordBeingNamed, false);
}

// First entry of `table` from the top with a lower score, or kHallOfFameSize.
static int firstLowerEntry(const HallOfFameTable& table, uint32_t score) {
  for (int i = 0; i < kHallOfFameSize; ++i) {
    if (table[i].score < score) return i;
  }
  return kHallOfFameSize;
}

// hofInsert into any table: the one in play, or the save's copy of it. Returns the record's place, or
// kHallOfFameSize when it has none.
static int insertRecord(HallOfFameTable& table, const char* name, uint8_t level, uint32_t score) {
  const int position = firstLowerEntry(table, score);
  if (position == kHallOfFameSize) return position;
  for (int i = kHallOfFameSize - 1; i > position; --i) table[i] = table[i - 1];
  HallOfFameEntry& entry = table[position];
  copyName(entry.name, name);
  entry.level = level;
  entry.score = score;
  return position;
}

// hofMerge over the first theirCount entries of `theirs`: the save leaves out what it wrote for a record being named.
static HallOfFameTable mergeTables(const HallOfFameTable& ours, const HallOfFameTable& theirs, int theirCount) {
  // The entries only theirs holds, in their order; one of ours matches at most one of theirs, so an entry
  // both tables hold twice stays twice.
  HallOfFameEntry extra[kHallOfFameSize];
  int extras = 0;
  bool matched[kHallOfFameSize] = {};
  for (int t = 0; t < theirCount; ++t) {
    const HallOfFameEntry& entry = theirs[t];
    int i = 0;
    while (i < kHallOfFameSize && (matched[i] || !hofSameEntry(ours[i], entry))) ++i;
    if (i < kHallOfFameSize) {
      matched[i] = true;
    } else {
      extra[extras++] = entry;
    }
  }
  HallOfFameTable merged;
  int o = 0, e = 0;
  for (HallOfFameEntry& place : merged) place = e < extras && extra[e].score > ours[o].score ? extra[e++] : ours[o++];
  return merged;
}

HallOfFameTable hofMerge(const HallOfFameTable& ours, const HallOfFameTable& theirs) {
  return mergeTables(ours, theirs, kHallOfFameSize);
}

// The table to store: the one in play, with the record whose name is still being typed put in as it would be kept
// now, so that a tab closed during the entry keeps it. Remembers what it wrote for that record.
static HallOfFameTable tableToKeep() {
  HallOfFameTable kept = hallOfFame;
  if (!waitingRecord.waiting) return kept;
  const char* name = menuState.typedText[0] != '\0' ? menuState.typedText : kUnnamedRecord;
  const int position = insertRecord(kept, name, waitingRecord.level, waitingRecord.score);
  ProvisionalRecords& p = provisionalRecords;
  if (position < kHallOfFameSize && (p.count == 0 || !hofSameEntry(p.written[0], kept[position]))) {
    p.written[1] = p.written[0];
    p.written[0] = kept[position];
    p.count = std::min(p.count + 1, 2);
  }
  return kept;
}

// Takes out of `table` the entries this copy wrote for a record being named, once each; returns how many are left,
// in their order at the front.
static int withoutProvisionalRecords(HallOfFameTable& table) {
  int left = kHallOfFameSize;
  for (int k = 0; k < provisionalRecords.count; ++k) {
    int i = 0;
    while (i < left && !hofSameEntry(table[i], provisionalRecords.written[k])) ++i;
    if (i == left) continue;
    for (--left; i < left; ++i) table[i] = table[i + 1];
  }
  return left;
}

void saveHallOfFame() {
  PreferenceRecord records[kStoredKeys];
  bool found[kStoredKeys];
  tableKeys(records);
  const HallOfFameTable kept = tableToKeep();
  // Another copy of the game may have saved its records since this one read the file.
  HallOfFameTable saved = kept;
  if (prefPeekFile(records, found, kStoredKeys)) {
    HallOfFameTable theirs = tableFrom(records, found);
    const int theirCount = withoutProvisionalRecords(theirs);
    saved = mergeTables(kept, theirs, theirCount);
  }
  for (int d = 0; d < kHallOfFameSize; ++d) {
    const HallOfFameEntry& entry = saved[d];
    const PreferenceRecord* keys = &records[d * kHofFields];
    prefSetText(keys[HOF_NAME].key, entry.name);
    prefSetInt(keys[HOF_LEVEL].key, entry.level);
    prefSetInt(keys[HOF_SCORE].key, entry.score);
  }
}

bool hofQualifies(uint32_t score) { return firstLowerEntry(hallOfFame, score) < kHallOfFameSize; }

void hofInsert(const char* name, uint8_t level, uint32_t score) { insertRecord(hallOfFame, name, level, score); }

void hofBeginEntry(uint8_t level, uint32_t score) {
  waitingRecord = {true, level, score};
  provisionalRecords.count = 0;  // the saves of an earlier entry have all been merged away since
}

void hofEndEntry(const char* name) {
  if (!waitingRecord.waiting) return;
  waitingRecord.waiting = false;
  hofInsert(name[0] != '\0' ? name : kUnnamedRecord, waitingRecord.level, waitingRecord.score);
}

unsigned hofMazeNumber(const HallOfFameEntry& entry) {
  for (const HallOfFameEntry& builtIn : kBuiltInEntries)
    if (hofSameEntry(entry, builtIn)) return entry.level;
  return entry.level + 1u;
}

int16_t recordsScoreX(uint16_t pictureWidth, uint16_t scoreTextWidth) {
  return static_cast<int16_t>(kPageX + pictureWidth - kRecordsScoreInset - scoreTextWidth);
}

bool hofWriteRecords(FILE* out) {
  const HallOfFameTable table = storedTable();
  bool written = std::fprintf(out, "%s%u\n", kRecordsHeading, kRecordsVersion) > 0;
  for (int d = 0; d < kHallOfFameSize && written; ++d) {
    const HallOfFameEntry& entry = table[d];
    written = std::fprintf(out, "hof-%d-name=%s\nhof-%d-level=%u\nhof-%d-score=%u\n", d, entry.name, d,
                           unsigned{entry.level}, d, unsigned{entry.score}) > 0;
  }
  return written;
}

bool hofExportRecords(const char* path) {
  static platform::FileReplacement replacement;
  if (!platform::beginReplacement(&replacement, path)) return false;
  if (!hofWriteRecords(replacement.file)) {
    const int error = errno;
    platform::abandonReplacement(&replacement);
    errno = error;
    return false;
  }
  return platform::finishReplacement(&replacement);
}

// A number the export writes: decimal digits only, no sign or space, at most `highest`.
static bool recordsNumber(const char* text, uint32_t highest, uint32_t* out) {
  if (*text == '\0') return false;
  uint64_t number = 0;
  for (; *text != '\0'; ++text) {
    if (*text < '0' || *text > '9') return false;
    number = number * 10 + static_cast<uint64_t>(*text - '0');
    if (number > highest) return false;
  }
  *out = static_cast<uint32_t>(number);
  return true;
}

// Fills `problem` and returns false: the reader's one way to refuse a file.
static bool refuse(char* problem, const char* format, int line, const char* text = "") {
  std::snprintf(problem, kRecordsProblemSize, format, line, text);
  return false;
}

bool hofReadRecords(const char* bytes, size_t length, HallOfFameTable* table, char* problem) {
  char heading[32];
  std::snprintf(heading, sizeof heading, "%s%u\n", kRecordsHeading, kRecordsVersion);
  const size_t stem = std::strlen(kRecordsHeading);
  if (length < stem || std::memcmp(bytes, kRecordsHeading, stem) != 0) {
    std::snprintf(problem, kRecordsProblemSize, "not a file of Nibbex records (its first line is not \"%s%u\")",
                  kRecordsHeading, kRecordsVersion);
    return false;
  }
  // Lines may end with CR LF too, as a records file carried through another system may.
  const size_t headingText = std::strlen(heading) - 1;  // without its line feed
  size_t headingLength = headingText + 1;
  if (length > headingText && bytes[headingText] == '\r') ++headingLength;
  if (length < headingLength || std::memcmp(bytes, heading, headingText) != 0 || bytes[headingLength - 1] != '\n') {
    const size_t end = std::min(length, stem + 10);
    char version[16] = "";
    for (size_t i = stem, n = 0; i < end && bytes[i] != '\n' && bytes[i] != '\r'; ++i)
      version[n++] = bytes[i] >= ' ' ? bytes[i] : '?';
    std::snprintf(problem, kRecordsProblemSize, "records of version '%s', and this game reads version %u", version,
                  kRecordsVersion);
    return false;
  }
  PreferenceRecord keys[kStoredKeys];
  bool found[kStoredKeys] = {};
  tableKeys(keys);
  int line = 1;
  for (size_t at = headingLength; at < length;) {
    ++line;
    const char* start = bytes + at;
    const char* end = static_cast<const char*>(std::memchr(start, '\n', length - at));
    if (end == nullptr) return refuse(problem, "damaged: line %d has no line end", line);
    at = static_cast<size_t>(end - bytes) + 1;
    if (end > start && end[-1] == '\r') --end;
    const char* equals = static_cast<const char*>(std::memchr(start, '=', static_cast<size_t>(end - start)));
    const size_t keyLength = equals == nullptr ? 0 : static_cast<size_t>(equals - start);
    int i = 0;
    while (i < kStoredKeys &&
           (std::strlen(keys[i].key) != keyLength || std::memcmp(keys[i].key, start, keyLength) != 0))
      ++i;
    if (equals == nullptr || i == kStoredKeys)
      return refuse(problem, "damaged: line %d holds no key of the records", line);
    if (found[i]) return refuse(problem, "damaged: line %d gives %s a second time", line, keys[i].key);
    const size_t valueLength = static_cast<size_t>(end - equals - 1);
    const bool name = i % kHofFields == HOF_NAME;
    if (valueLength > (name ? kHofNameSize - 1 : 10) || std::memchr(equals + 1, '=', valueLength) != nullptr ||
        std::memchr(equals + 1, '\0', valueLength) != nullptr)
      return refuse(problem, "damaged: line %d, %s, is too long or holds '=' or a zero byte", line, keys[i].key);
    std::memcpy(keys[i].value, equals + 1, valueLength);
    keys[i].value[valueLength] = '\0';
    uint32_t number = 0;
    if (!name && !recordsNumber(keys[i].value, i % kHofFields == HOF_LEVEL ? 255 : UINT32_MAX, &number))
      return refuse(problem, "damaged: line %d, %s, is not a whole number in its range", line, keys[i].key);
    found[i] = true;
  }
  for (int i = 0; i < kStoredKeys; ++i)
    if (!found[i]) return refuse(problem, "damaged: its %d lines lack %s", line, keys[i].key);
  // Checked, the numbers read as the preferences' reading takes them: the same entries.
  *table = tableFrom(keys, found);
  return true;
}

bool hofImportRecords(const char* bytes, size_t length, char* problem) {
  HallOfFameTable theirs;
  if (!hofReadRecords(bytes, length, &theirs, problem)) return false;
  hallOfFame = hofMerge(hallOfFame, theirs);
  return true;
}
