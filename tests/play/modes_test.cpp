// The frightened timer's stages, and mode changes from the timer thread and the main thread at once.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <thread>
#include <vector>

#include "support/play_fixture.h"

namespace {

void expectModes(GhostMode a, GhostMode b, GhostMode c, GhostMode d, const char* when) {
  const GhostMode expected[] = {a, b, c, d};
  for (int i = 0; i < kGhostCount; ++i) EXPECT_EQ(ghostMode(i), expected[i]) << "ghost " << i << " " << when;
}

constexpr GhostMode N = GHOST_NORMAL, F = GHOST_FRIGHTENED, H = GHOST_FRIGHTENED_HIDDEN, R = GHOST_RETURNING;

TEST_F(FirstMaze, EightSecondsFrightenedThenFiftyBlinksThenNormal) {
  setGhostMode(3, R);
  startFrightened();
  expectModes(F, F, F, R, "at the energizer");
  platform::scripted::advance(7999);
  expectModes(F, F, F, R, "just before 8 s");
  platform::scripted::advance(1);
  expectModes(H, H, H, R, "at 8 s");
  for (int k = 1; k <= 50; ++k) {
    platform::scripted::advance(100);
    const GhostMode blink = k % 2 ? F : H;
    ASSERT_EQ(ghostMode(0), blink) << "after blink " << k;
    ASSERT_EQ(ghostMode(3), R);
  }
  expectModes(H, H, H, R, "after the 50th blink");
  EXPECT_EQ(platform::scripted::timerInterval(), 100u);
  platform::scripted::advance(100);
  expectModes(N, N, N, R, "8000 + 51 x 100 ms after the energizer");
  EXPECT_EQ(platform::scripted::timerInterval(), 0u) << "the timer has stopped";
}

TEST_F(FirstMaze, ASecondEnergizerWhileBlinkingRestartsBothStages) {
  startFrightened();
  platform::scripted::advance(8000 + 7 * 100);  // blinking, a ghost shown
  setGhostMode(1, N);                           // one that went back to normal somehow, one eaten
  setGhostMode(2, R);
  startFrightened();
  expectModes(F, F, R, F, "after the second energizer");
  platform::scripted::advance(7999);
  expectModes(F, F, R, F, "the next change is 8 s away");
  platform::scripted::advance(1);
  expectModes(H, H, R, H, "at 8 s after the second energizer");
}

TEST_F(FirstMaze, AnEatenGhostIsLeftAloneByTheStagesOnceHome) {
  startFrightened();
  platform::scripted::advance(3000);
  sendGhostHome(0);
  setGhostMode(0, N);  // as stepGhosts does on arrival
  platform::scripted::advance(5000 + 50 * 100);
  expectModes(N, H, H, H, "blinking is over, the others are hidden");
  platform::scripted::advance(100);
  expectModes(N, N, N, N, "all normal at the end");
}

// The blinking as drawn, plain and calm, sampled every 10 ms of the scripted clock from the energizer on: how often
// the look of a ghost changes in any one second, and where the stage ends. Calm changes only the look: the modes,
// which the rules read, are the same at every sample, and the ghost is its own self again at the same tick.
TEST_F(FirstMaze, CalmBlinkingChangesTheLookAtMostThreeTimesASecondAndEndsWhenThePlainOneDoes) {
  constexpr uint32_t kStepMs = 10, kUntilMs = 15000, kStageStartMs = 8000, kStageEndMs = 8000 + 51 * 100;
  struct Case {
    bool calm;
    int fewest, most;  // changes of the look in the one-second spans within the blinking stage; most in any
  };
  const Case cases[] = {{false, 10, 10}, {true, 2, 3}};
  std::vector<GhostMode> plainModes;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.calm ? "calm" : "plain");
    platform::scripted::reset();
    stopFrightenedTimer();
    startLevel(0);
    startFrightened();
    std::vector<uint32_t> changes;  // the times the look changed at
    std::vector<GhostMode> modes;
    GhostLook look = ghostLook(0, c.calm);
    EXPECT_EQ(look, GhostLook::FRIGHTENED);
    uint32_t ownAgainAt = 0;
    for (uint32_t t = kStepMs; t <= kUntilMs; t += kStepMs) {
      platform::scripted::advance(kStepMs);
      modes.push_back(ghostMode(0));
      const GhostLook now = ghostLook(0, c.calm);
      // Plain, the look is the mode's, as it ever was: a hidden ghost is not drawn.
      const GhostLook plain = modes.back() == H   ? GhostLook::NONE
                              : modes.back() == F ? GhostLook::FRIGHTENED
                                                  : GhostLook::OWN;
      if (!c.calm) {
        EXPECT_EQ(now, plain);
      }
      if (now == look) continue;
      changes.push_back(t);
      if (now == GhostLook::OWN && ownAgainAt == 0) ownAgainAt = t;
      look = now;
    }
    EXPECT_EQ(ownAgainAt, kStageEndMs) << "the frightened time ends where it always did";
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(changes.front(), kStageStartMs);
    int fewest = 1000, most = 0;
    for (uint32_t from = 0; from + 1000 <= kUntilMs; from += kStepMs) {
      int inSpan = 0;
      for (uint32_t at : changes) inSpan += at >= from && at < from + 1000 ? 1 : 0;
      most = std::max(most, inSpan);
      if (from >= kStageStartMs && from + 1000 <= kStageEndMs) fewest = std::min(fewest, inSpan);
    }
    EXPECT_EQ(fewest, c.fewest) << "it still blinks all through the stage";
    EXPECT_EQ(most, c.most);
    if (plainModes.empty()) plainModes = modes;
    EXPECT_EQ(modes, plainModes) << "the rules' modes are the same";
  }
}

TEST(FrightenedTick, OtherIntervalsStopTheTimerAndChangeNothing) {
  for (const uint32_t interval : {0u, 250u, 99u, 101u, 7999u, 8001u}) {
    ASSERT_EQ(frightenedTick(8000), 100u);  // in the blinking stage, with blinks still to come
    for (int i = 0; i < kGhostCount; ++i) setGhostMode(i, F);
    EXPECT_EQ(frightenedTick(interval), 0u) << interval;
    expectModes(F, F, F, F, "after an odd interval");
  }
}

TEST(FrightenedTick, ChangeGhostModeOnlySwapsFromTheExpectedMode) {
  setGhostMode(0, R);
  EXPECT_FALSE(changeGhostMode(0, F, H));
  EXPECT_EQ(ghostMode(0), R);
  EXPECT_TRUE(changeGhostMode(0, R, N));
  EXPECT_EQ(ghostMode(0), N);
}

// The timer thread ticks as fast as it can while the main thread keeps making ghosts frightened and eating
// them. Once the main thread has set Returning, the ticks must never take it away, whatever they had read
// before. Run it under ThreadSanitizer too: it must find no race.
TEST(FrightenedTick, TimerTicksNeverOverwriteAReturningGhost) {
  armWatchdog(kThreadRaceWatchdogSeconds);  // each round waits for the timer thread's ticks
  std::memset(mazeGrid, CELL_EMPTY, sizeof mazeGrid);
  for (GhostRecord& g : ghosts) {
    g.homeX = g.x = 10;
    g.homeY = g.y = 10;
    g.mode.store(F);
  }
  std::atomic<bool> done{false};
  std::atomic<uint32_t> ticks{0};
  std::thread timer([&] {
    uint32_t interval = 8000;
    while (!done.load()) {
      interval = frightenedTick(interval);
      if (interval == 0) interval = 8000;
      ticks.fetch_add(1);
    }
  });
  int lost = 0;
  for (int round = 0; round < 20000; ++round) {
    const int ghost = round % kGhostCount;
    setGhostMode(ghost, round % 3 ? F : H);
    sendGhostHome(ghost);
    // Let the timer run a few ticks over the eaten ghost before looking.
    const uint32_t seen = ticks.load();
    while (ticks.load() < seen + 3) std::this_thread::yield();
    if (ghostMode(ghost) != R) ++lost;
  }
  done.store(true);
  timer.join();
  EXPECT_EQ(lost, 0);
  EXPECT_GT(ticks.load(), 60000u);
}

}  // namespace
