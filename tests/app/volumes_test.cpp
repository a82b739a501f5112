// The volumes and calm flashing start-up reads from the preferences file, each taken into its range or kept.
#include <gtest/gtest.h>

#include "app/app.h"
#include "assets/sound.h"
#include "menu/options.h"
#include "prefs/prefs.h"
#include "support/game_folder.h"

namespace {

// A volume out of range is taken as the nearest one in range: sound 0..130 (the volume page's), music 0..128
// (the mixer's), however far out the number is.
TEST(Volumes, StoredValuesAreTakenToTheNearestVolumeInRangeOrKeepTheDefaults) {
  struct Case {
    const char* file;
    uint8_t sound, music;
  };
  const Case cases[] = {
      {"", 30, 128},
      {"Sound Volume=abc\nMusic Volume=\n", 30, 128},
      {"Sound Volume=0\nMusic Volume=64\n", 0, 64},
      {"Sound Volume=130\nMusic Volume=128\n", 130, 128},
      {"Sound Volume=131\nMusic Volume=129\n", 130, 128},
      {"Sound Volume=300\nMusic Volume=256\n", 130, 128},               // not the low 8 bits (44 and 0)
      {"Sound Volume=-50\nMusic Volume=-1\n", 0, 0},                    // not 206 and 255
      {"Sound Volume=4294967336\nMusic Volume=-4294967295\n", 130, 0},  // beyond 32 bits: not 40 and 1
      {"Sound Volume=99999999999999999999999\nMusic Volume= 77x\n", 130, 77},
  };
  ScratchGame game;
  for (const Case& c : cases) {
    writeFile(game.data() + "/preferences.ini", c.file);
    releasePreferences();
    soundVolume = musicVolume = 1;
    readVolumePreferences();
    EXPECT_EQ(soundVolume, c.sound) << c.file;
    EXPECT_EQ(musicVolume, c.music) << c.file;
  }
  releasePreferences();
}

// Calm flashing is 0 or 1; anything else is no choice at all and keeps the default (the desktop's is off), and
// what is read is never taken for a choice of this sitting's, which the exit would write.
TEST(CalmFlashingSetting, OnlyZeroOrOneIsAChoiceAnythingElseKeepsTheDefault) {
  struct Case {
    const char* file;
    bool calm;
  };
  const Case cases[] = {
      {"", false},
      {"Calm Flashing=1\n", true},
      {"Calm Flashing=0\n", false},
      {"Calm Flashing= 1\n", true},  // read as the other numbers are
      {"Calm Flashing=1\r\n", true},
      {"Calm Flashing=2\n", false},  // not the nearest in range, as the volumes are
      {"Calm Flashing=-1\n", false},
      {"Calm Flashing=4294967297\n", false},  // beyond 32 bits: not 1
      {"Calm Flashing=yes\n", false},
      {"Calm Flashing=\n", false},
      {"calm flashing=1\n", false},  // keys are case for case
  };
  ScratchGame game;
  for (const Case& c : cases) {
    writeFile(game.data() + "/preferences.ini", c.file);
    releasePreferences();
    calmFlashing = !c.calm;
    calmFlashingChosen = true;
    readCalmFlashingPreference();
    EXPECT_EQ(calmFlashing, c.calm) << c.file;
    EXPECT_FALSE(calmFlashingChosen) << c.file;
  }
  releasePreferences();
  calmFlashing = false;
}

}  // namespace
