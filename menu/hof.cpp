// The hall of fame's rules: built-in entries, reading and writing the 21 preference keys, qualifying and inserting.
#include "menu/hof.h"

#include <cstdio>

#include "common/types.h"
#include "prefs/prefs.h"

constexpr std::array<HallOfFameEntry, kHallOfFameSize> kBuiltInEntries = {{
    {"VERKO", 1, 5000},
    {"BIMSA", 1, 4500},
    {"TANDRUM", 1, 4400},
    {"FLOBIX", 1, 4300},
    {"DELK", 1, 4200},
    {"MORVINE", 1, 4100},
    {"PEZA", 1, 4000},
}};

std::array<HallOfFameEntry, kHallOfFameSize> hallOfFame = kBuiltInEntries;

// Names are cut to 15 characters; the preferences can hold up to 63.
static void copyName(char* field, const char* name) { copyCut(field, kHofNameSize, name); }

static void entryKey(char* key, int entry, const char* field) {
  std::snprintf(key, kPrefFieldSize, "hof-%d-%s", entry, field);
}

void loadHallOfFame() {
  hallOfFame = kBuiltInEntries;
  for (int d = 0; d < kHallOfFameSize; ++d) {
    HallOfFameEntry& entry = hallOfFame[d];
    char key[kPrefFieldSize];
    char name[kPrefFieldSize];
    entryKey(key, d, "name");
    if (prefGetText(key, name)) copyName(entry.name, name);
    entryKey(key, d, "level");
    prefGetByte(key, &entry.level);
    entryKey(key, d, "score");
    // The store speaks signed 32-bit; the bits round-trip with saveHallOfFame for any unsigned score.
    int32_t score = static_cast<int32_t>(entry.score);
    prefGetInt(key, &score);
    entry.score = static_cast<uint32_t>(score);
  }
}

void saveHallOfFame() {
  for (int d = 0; d < kHallOfFameSize; ++d) {
    const HallOfFameEntry& entry = hallOfFame[d];
    char key[kPrefFieldSize];
    entryKey(key, d, "name");
    prefSetText(key, entry.name);
    entryKey(key, d, "level");
    prefSetInt(key, entry.level);
    entryKey(key, d, "score");
    prefSetInt(key, static_cast<int32_t>(entry.score));
  }
}

// First entry from the top with a lower score, or kHallOfFameSize; stored tables out of order are taken as
// they are.
static int firstLowerEntry(uint32_t score) {
  for (int i = 0; i < kHallOfFameSize; ++i) {
    if (hallOfFame[i].score < score) return i;
  }
  return kHallOfFameSize;
}

bool hofQualifies(uint32_t score) { return firstLowerEntry(score) < kHallOfFameSize; }

void hofInsert(const char* name, uint8_t level, uint32_t score) {
  const int position = firstLowerEntry(score);
  if (position == kHallOfFameSize) return;
  for (int i = kHallOfFameSize - 1; i > position; --i) hallOfFame[i] = hallOfFame[i - 1];
  HallOfFameEntry& entry = hallOfFame[position];
  copyName(entry.name, name);
  entry.level = level;
  entry.score = score;
}

int16_t recordsScoreX(uint16_t pictureWidth, uint16_t scoreTextWidth) {
  return static_cast<int16_t>(6 + pictureWidth - 20 - scoreTextWidth);
}
