// Volumes from the preferences, and which sounds play where and when.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include "app/app.h"
#include "assets/registry.h"
#include "assets/sound.h"
#include "platform/platform.h"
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

// The mixer opened on the dummy audio driver with the game's format and the game's waves loaded.
class Mixer : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
    ASSERT_EQ(Mix_OpenAudio(11025, AUDIO_S16LSB, 1, 2048), 0) << Mix_GetError();
    audioOpen = true;
    eat = registerSound("eat.wav");
  }
  void TearDown() override {
    Mix_HaltChannel(-1);
    platform::shutdownSound();
    freeRegistries();
    Mix_CloseAudio();
    audioOpen = false;
    soundVolume = kDefaultSoundVolume;
    SDL_Quit();
  }
  ScratchGame game;
  SoundHandle eat = kNoHandle;
};

TEST_F(Mixer, EffectsUseChannelZeroTheSystemPlayerAndClickOthersAtFullLoudness) {
  setSoundVolume(10);
  playSound(eat);
  EXPECT_TRUE(Mix_Playing(0));
  playSystemSound("energizer.wav");
  clickSound();
  EXPECT_TRUE(Mix_Playing(1));
  EXPECT_TRUE(Mix_Playing(2));
  EXPECT_EQ(Mix_GetChunk(0), chunkOf(eat)) << "the system player never takes channel 0";
  EXPECT_EQ(Mix_Volume(0, -1), 10);
  EXPECT_EQ(Mix_Volume(1, -1), MIX_MAX_VOLUME);
  EXPECT_EQ(Mix_Volume(2, -1), MIX_MAX_VOLUME);
}

TEST_F(Mixer, VolumeZeroSilencesTheSystemPlayerAndTheClickButStartsEffects) {
  setSoundVolume(0);
  playSystemSound("energizer.wav");
  clickSound();
  playSound(eat);
  EXPECT_FALSE(Mix_Playing(1));
  EXPECT_FALSE(Mix_Playing(2));
  EXPECT_TRUE(Mix_Playing(0));
  EXPECT_EQ(Mix_Volume(0, -1), 0);
}

TEST_F(Mixer, VolumesAbove128AreStoredAsGiven) {
  setSoundVolume(130);
  EXPECT_EQ(soundVolume, 130);
  EXPECT_EQ(Mix_Volume(0, -1), MIX_MAX_VOLUME);
}

TEST_F(Mixer, AMissingSystemWaveIsSilentAndRepeatedPlaysKeepOneChunk) {
  playSystemSound("no-such.wav");
  EXPECT_FALSE(Mix_Playing(1));
  // Each play replaces the last; a leak here shows in the sanitizer builds' leak check.
  for (int i = 0; i < 2000; ++i) playSystemSound("energizer.wav");
  EXPECT_TRUE(Mix_Playing(1));
}

}  // namespace
