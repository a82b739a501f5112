// Headless play against the real frightened timer: SDL's timer thread changes the ghosts' modes while the
// main thread plays at the real 15 ms frame pace, eats ghosts and draws them by their modes. Built in every
// build; the ThreadSanitizer run of `make test` runs it to find any race between the two threads.
#include <gtest/gtest.h>

#include <cstdint>

#include "platform/platform.h"
#include "platform/scripted/clock.h"
#include "support/play_fixture.h"

namespace {

class RealTimer : public PlayScreen {
 protected:
  void SetUp() override {
    PlayScreen::SetUp();
    // SDL's periodic timer on its own thread and the real frame pace, so that the ticks fall between and into
    // frames; only the waits for a tap still return at once.
    platform::useClock(platform::scripted::realTimeClock);
  }
  void TearDown() override {
    stopFrightenedTimer();
    platform::useClock(platform::scripted::clock);
    PlayScreen::TearDown();
  }
  // Plays passes for `ms` of real time; every mode seen on the way must be one of the four.
  void playFor(uint32_t ms, bool steer) {
    static constexpr SDLKey kWays[] = {SDLK_LEFT, SDLK_UP, SDLK_RIGHT, SDLK_DOWN};
    const uint32_t end = SDL_GetTicks() + ms;
    for (uint32_t n = 0; SDL_GetTicks() < end; ++n) {
      const SDLKey key = kWays[(n / 40) % 4];
      if (steer) keys[key] = 1;
      pass();
      keys[key] = 0;
      for (int i = 0; i < kGhostCount; ++i) ASSERT_LE(ghostMode(i), GHOST_RETURNING) << "ghost " << i;
    }
  }
};

constexpr uint32_t kStageMs = 8000, kBlinkMs = 51 * 100;

TEST_F(RealTimer, TheStagesRunOutWhilePlayGoesOnAndEveryGhostEndsNormalOrHome) {
  armWatchdog(240);  // plays for real seconds, many more under ThreadSanitizer
  for (HallOfFameEntry& entry : hallOfFame) entry.score = UINT32_MAX;  // a game over needs no name
  platform::seedRandom(2024);
  startLevel(0);
  // An energizer's worth of frightened ghosts, then play on through the end of the first stage into the
  // blinking, where the player may eat ghosts (the main thread sets Returning) while the timer swaps modes.
  startFrightened();
  playFor(kStageMs + 1500, true);
  // A second energizer in the middle of the blinking restarts the stages from the main thread.
  startFrightened();
  // Paused, the figures stand still and the frames go on drawing the ghosts by their modes, so no further
  // energizer can be eaten while the restarted stages run out.
  gameState.paused = 1;
  playFor(kStageMs + kBlinkMs + 600, false);
  // SDL's timer thread runs late on a busy machine (seen on two cores under a load of 36: still frightened 600 ms
  // after the stages' end), and its ticks come late with it: play on until the stages have run out, for at most
  // 30 s more, as the test is about how the two threads meet, not about the timer's punctuality.
  const auto ranOut = [] {
    for (int i = 0; i < kGhostCount; ++i)
      if (ghostMode(i) != GHOST_NORMAL && ghostMode(i) != GHOST_RETURNING) return false;
    return true;
  };
  for (int more = 0; more < 300 && !ranOut(); ++more) playFor(100, false);
  for (int i = 0; i < kGhostCount; ++i) {
    const GhostMode mode = ghostMode(i);
    EXPECT_TRUE(mode == GHOST_NORMAL || mode == GHOST_RETURNING) << "ghost " << i << " is still in mode " << int(mode);
  }
}

}  // namespace
