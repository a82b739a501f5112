// Which sounds play where and when, on which mixer channel and how loud.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include "assets/registry.h"
#include "assets/sound.h"
#include "platform/platform.h"
#include "support/game_folder.h"
#include "support/headless.h"

namespace {

// The mixer opened on the dummy audio driver with the game's format and the game's waves loaded.
class Mixer : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_Init(SDL_INIT_AUDIO), 0) << SDL_GetError();
    const char* failure = startHeadlessMixer();
    ASSERT_EQ(failure, nullptr) << failure;
    eat = registerSound("eat.wav");
  }
  void TearDown() override {
    Mix_HaltChannel(-1);
    platform::shutdownSound();
    freeRegistries();
    stopHeadlessMixer();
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
