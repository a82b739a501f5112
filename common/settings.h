// Every setting the preferences file keeps: its key, who reads and writes it, its default and its range.
// The readers and writers take keys and limits from here, so a setting is named in one place. Constants only.
#pragma once
#include <cstdint>

enum Setting : uint8_t {
  SETTING_SOUND_VOLUME,
  SETTING_MUSIC_VOLUME,
  SETTING_LAST_LEVEL,
  SETTING_CALM_FLASHING,
  kSettingCount
};

struct SettingRow {
  const char* key;           // as it stands in preferences.ini
  const char* use;           // who reads it and who writes it: for the reader of this table, no code reads it
  int32_t fallback;          // when the key is missing or holds no number
  int32_t minimum, maximum;  // the range the game keeps it in
};

constexpr SettingRow kSettings[kSettingCount] = {
    // A number out of range is read as the nearest one in it.
    {"Sound Volume", "read at start-up, set on the volume page, written at exit", 30, 0, 130},
    // The mixer's full loudness is 128; the game plays no music, the volume is only applied and kept.
    {"Music Volume", "read at start-up and applied to the mixer, written at exit", 128, 0, 128},
    // The level index play begins on, a number out of range the nearest in it as for every setting; something to
    // set by hand, never written.
    {"Last Level", "read at start-up by the level start", 0, 0, 255},
    // 1 draws the frightened ghosts' blinking calmer, 0 as ever; only what is drawn changes. Unlike the numbers
    // above, anything but 0 or 1 is no choice and keeps the default: the page's is the browser's reduced motion.
    // Written only once the player chose on the options page, so that the page's default keeps following it.
    {"Calm Flashing", "read at start-up, set on the options page, written at exit once set there", 0, 0, 1},
};

constexpr const SettingRow& setting(Setting s) { return kSettings[s]; }

// The hall of fame: for each entry d, 0 to 6 from the top, the keys "hof-<d>-name", "hof-<d>-level" and
// "hof-<d>-score"; read at start-up and written at exit by the hall of fame, whose built-in entries are the
// defaults (menu/hof.cpp).
constexpr const char* kHofKeyFormat = "hof-%d-%s";
enum HofField : uint8_t { HOF_NAME, HOF_LEVEL, HOF_SCORE, kHofFields };
constexpr const char* kHofFieldKeys[kHofFields] = {"name", "level", "score"};
