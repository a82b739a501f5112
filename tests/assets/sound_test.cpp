// Which sounds play where and when, on which mixer channel and how loud.
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <string>

#include "assets/registry.h"
#include "assets/sound.h"
#include "platform/platform.h"
#include "support/game_folder.h"
#include "support/headless.h"
#include "support/hostile.h"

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

// The system player reads each wave once and holds it: a sound played at every energizer is not read from disk
// again (a file gone since plays on). A device, a FIFO, a socket or a link to one in place of a wave is never
// waited on: it plays nothing and is named once on standard error.
TEST_F(Mixer, TheSystemPlayerReadsEachWaveOnceAndNeverWaitsOnAFileThatIsNoRegularOne) {
  // A sounds folder of the test's own in place of the link to the built one, which nothing may be planted in.
  const std::string sounds = game.root + "/sounds";
  ASSERT_EQ(std::remove(sounds.c_str()), 0);
  ASSERT_EQ(mkdir(sounds.c_str(), 0755), 0);
  writeFile(sounds + "/energizer.wav", readFile(NIBBEX_GAME_DIR "/sounds/energizer.wav"));
  playSystemSound("energizer.wav");
  EXPECT_TRUE(Mix_Playing(1));
  ASSERT_EQ(std::remove((sounds + "/energizer.wav").c_str()), 0);
  Mix_HaltChannel(1);
  playSystemSound("energizer.wav");
  EXPECT_TRUE(Mix_Playing(1)) << "the wave was read again, and was gone";
  for (const Hostile kind : kHostileKinds) {
    SCOPED_TRACE(hostileName(kind));
    const std::string name = std::string("hostile-") + std::to_string(static_cast<int>(kind)) + ".wav";
    if (!plantHostile(kind, sounds + "/" + name)) continue;
    testing::internal::CaptureStderr();
    playSystemSound(name.c_str());
    playSystemSound(name.c_str());
    EXPECT_EQ(testing::internal::GetCapturedStderr(),
              sounds + "/" + name + " cannot be played (" + hostileSaid(kind) + ")\n");
    EXPECT_FALSE(Mix_Playing(1));
  }
}

}  // namespace
